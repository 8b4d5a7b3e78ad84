#include "gui_host.h"

#include <chrono>
#include <future>
#include <memory>

#include <QDateTime>
#include <QLocale>
#include <QThread>
#include <QWidget>

#include "left_out_text.h"
#include "warning_text.h"
#include "message_boxes.h"
#include "text_codec.h"

namespace solvane::ui {
namespace {

// Locale texts reach the core as Windows-1252; a character without a byte
// (a month name in another script) becomes "?".
std::string ToCore(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const EncodedText encoded = ToWindows1252(QString(c));
    bytes += encoded.failure ? std::string("?") : encoded.bytes;
  }
  return bytes;
}

// Qt's long time format ends in the time zone ("HH:mm:ss t"); the report
// has no place for it.
QString WithoutTimeZone(QString format) {
  bool quoted = false;
  QString result;
  for (const QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    result += c;
  }
  return result.trimmed();
}

// The first character of `format` that is neither a pattern letter nor quoted.
std::string SeparatorIn(const QString& format, const char* fallback) {
  for (const QChar c : format) {
    if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace()) return ToCore(QString(c));
  }
  return fallback;
}

}  // namespace

bool GuiHost::OnInterfaceThread(std::function<bool()> ask, bool cancelled) {
  if (window_ == nullptr || QThread::currentThread() == window_->thread()) return ask();
  auto answer = std::make_shared<std::promise<bool>>();
  std::future<bool> answered = answer->get_future();
  QMetaObject::invokeMethod(window_, [answer, ask = std::move(ask)]() { answer->set_value(ask()); },
                            Qt::QueuedConnection);
  // A window that closes while its run waits for an answer asks the run to
  // stop, and must not wait for a box that will never be answered.
  while (answered.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    if (cancel_) return cancelled;
  }
  return answered.get();
}

// The core's only message is the one about an input file of unknown format.
void GuiHost::ShowMessage(const std::string& text) {
  OnInterfaceThread([this, text]() {
    boxes_.Alert(window_, text);
    return true;
  }, true);
}

void GuiHost::ShowWarning(const std::string& text) {
  const std::lock_guard lock(warningsLock_);
  warnings_.push_back(text);
}

void GuiHost::ShowLeftOutItems(const LeftOutItems& items, const std::string& text) {
  ShowWarning(texts_ != nullptr ? LeftOutItemsText(*texts_, items) : text);
}

void GuiHost::ShowCoreWarning(const CoreWarning& warning) {
  ShowWarning(texts_ != nullptr ? CoreWarningText(*texts_, warning) : warning.text);
}

void GuiHost::ShowWarnings() {
  std::vector<std::string> warnings;
  {
    const std::lock_guard lock(warningsLock_);
    warnings.swap(warnings_);
  }
  const std::string title = texts_ != nullptr ? texts_->Text("msg11") : std::string("Warning");
  for (const std::string& text : warnings) boxes_.Warning(window_, text, title);
}

bool GuiHost::AskYesNo(const std::string& text) {
  return OnInterfaceThread([this, text]() { return boxes_.Question(window_, text); }, false);
}

void GuiHost::BeginProgress(std::uint64_t total) {
  done_ = 0;
  total_ = total;
}

void GuiHost::Advance(std::uint64_t units) { done_ += units; }

bool GuiHost::CancelRequested() { return cancel_; }

void GuiHost::ResetRun() {
  done_ = 0;
  total_ = 0;
  cancel_ = false;
}

void GuiHost::RequestCancel() { cancel_ = true; }

GuiHost::Progress GuiHost::progress() const { return {done_, total_}; }

LocalDateTime GuiHost::Now() {
  if (clock) return clock();
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

std::string GuiHost::AbbreviatedMonthName(int month) {
  return ToCore(QLocale().monthName(month, QLocale::ShortFormat));
}

std::string GuiHost::DateSeparator() { return SeparatorIn(QLocale().dateFormat(QLocale::ShortFormat), "/"); }

std::string GuiHost::TimeSeparator() { return SeparatorIn(QLocale().timeFormat(QLocale::LongFormat), ":"); }

std::string GuiHost::ShortDateFormat() { return ToCore(QLocale().dateFormat(QLocale::ShortFormat)); }

std::string GuiHost::LongTimeFormat() {
  return ToCore(WithoutTimeZone(QLocale().timeFormat(QLocale::LongFormat)));
}

}  // namespace solvane::ui

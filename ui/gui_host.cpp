#include "gui_host.h"

#include <QDateTime>
#include <QLocale>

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

// The core's only message is the one about an input file of unknown format.
void GuiHost::ShowMessage(const std::string& text) { boxes_.Alert(window_, text); }

void GuiHost::ShowWarning(const std::string& text) { warnings_.push_back(text); }

void GuiHost::ShowWarnings() {
  std::vector<std::string> warnings;
  warnings.swap(warnings_);
  for (const std::string& text : warnings) boxes_.Warning(window_, text);
}

bool GuiHost::AskYesNo(const std::string& text) { return boxes_.Question(window_, text); }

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

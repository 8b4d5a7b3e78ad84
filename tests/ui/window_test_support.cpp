/*
 * Implements the helpers the window tests share. RecordingBoxes stands in for message boxes: it
 * records each one and answers questions from a queue. WindowTest builds the main window on first
 * use, on a settings file in a fresh per-test folder and with a fixed clock. ExamplesWindowTest
 * also runs each test from the scratch working folder and restores the previous folder afterwards.
 */
#include "window_test_support.h"

#include <fstream>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "golden.h"
#include "scratch_folder.h"
#include "text_codec.h"
#include "text_view.h"

namespace solvane::ui::testing {

QMessageBox::StandardButton RecordingBoxes::Show(QWidget*, QMessageBox::Icon icon, const QString& title,
                                                 const QString& text, const QString& details,
                                                 QMessageBox::StandardButtons buttons) {
  shown.push_back({icon, title, text, details, buttons});
  if (whenShown) whenShown();
  // A box without a Yes button is not a question: it returns Ok and leaves `answers` untouched.
  if (!(buttons & QMessageBox::Yes)) return QMessageBox::Ok;
  // An empty queue answers No; for example, answers {true} gives Yes to the first question and No
  // to every later one.
  const bool yes = !answers.empty() && answers.front();
  if (!answers.empty()) answers.pop_front();
  return yes ? QMessageBox::Yes : QMessageBox::No;
}

void RecordingBoxes::ShowAndGoOn(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) {
  shown.push_back({icon, title, text, {}, QMessageBox::Ok, false});
  if (whenShown) whenShown();
}

void WindowTest::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Named after the suite and the test, so no two tests share a folder.
  dir_ = solvane::testing::MakeTempDir(std::string("ui_") + info->test_suite_name() + "_" + info->name());
  settingsPath_ = dir_ / "solvane.ini";
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

MainWindow& WindowTest::Window() {
  if (!window_) {
    window_ = std::make_unique<MainWindow>(settingsPath_.string(), boxes_);
    // Replaced right after construction, before any run can read the clock.
    window_->host().clock = []() { return LocalDateTime{2026, 12, 7, 14, 30, 15, 250}; };
  }
  return *window_;
}

QString WindowTest::Text(const QString& name) { return Find<QLineEdit>(name)->text(); }

void WindowTest::SetField(const QString& name, const QString& text) { Find<QLineEdit>(name)->setText(text); }

void WindowTest::Leave(const QString& name) {
  MainWindow& window = Window();
  // Focus only moves within an active window, so the window is shown and activated first.
  if (!window.isVisible()) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QLineEdit* field = Find<QLineEdit>(name);
  field->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(field->hasFocus()) << name.toStdString();
  QWidget* next = field->nextInFocusChain();
  // Skips the field itself and any hidden or non-Tab widget, as a Tab press would.
  while (next == field || !(next->focusPolicy() & Qt::TabFocus) || !next->isVisible()) {
    next = next->nextInFocusChain();
  }
  next->setFocus(Qt::TabFocusReason);
  ASSERT_FALSE(field->hasFocus()) << name.toStdString();
}

void WindowTest::WaitForRun() {
  // Polls for up to two minutes; a run still going after that fails the expectation instead of
  // hanging the test.
  EXPECT_TRUE(QTest::qWaitFor([this]() { return !Window().running(); }, 120000));
}

void ExamplesWindowTest::SetUp() {
  WindowTest::SetUp();
  previous_ = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(solvane::testing::ScratchWorkingDir()));
}

void ExamplesWindowTest::TearDown() { QDir::setCurrent(previous_); }

QStringList WindowTest::ViewLines(const QString& name) { return Find<TextView>(name)->Lines(); }

QStringList LinesOf(const OutputLineList& list) {
  QStringList lines;
  for (const std::string& line : list.lines()) lines << FromWindows1252(line);
  return lines;
}

std::string ReadFile(const std::filesystem::path& path) { return solvane::testing::ReadBytes(path); }

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode keeps "\r\n" as written; an existing file is truncated.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace solvane::ui::testing

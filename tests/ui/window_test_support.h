#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "main_window.h"
#include "message_boxes.h"

namespace solvane::ui::testing {

// One message box as the window asked for it.
struct ShownBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QString details;
  QMessageBox::StandardButtons buttons;
  bool waits = true;  // false: shown without waiting for the OK (ShowAndGoOn)
};

// Records every box instead of showing it; questions are answered from
// `answers` (No when it runs out). `whenShown`, when set, runs as each box
// is shown, so a test can look at the window at that moment.
class RecordingBoxes : public MessageBoxes {
 public:
  std::vector<ShownBox> shown;
  std::deque<bool> answers;
  std::function<void()> whenShown;

 protected:
  QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                   const QString& details, QMessageBox::StandardButtons buttons) override;
  void ShowAndGoOn(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) override;
};

// A main window on a settings file in a fresh temporary directory, with the
// tests' clock (7 Dec 2026) and English month names.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Creates the window (after the test has written a settings file, if any).
  MainWindow& Window();

  template <typename Widget>
  Widget* Find(const QString& name) {
    auto* widget = Window().findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  QString Text(const QString& name);  // of a QLineEdit
  // Types into a field as the file dialog or the user would fill it.
  void SetField(const QString& name, const QString& text);
  // Moves the keyboard focus from the field to the next one.
  void Leave(const QString& name);
  // The lines of a text view.
  QStringList ViewLines(const QString& name);
  // Runs the event loop until the window's "Converter" or "Salvar" is over.
  void WaitForRun();

  std::filesystem::path dir_;
  std::filesystem::path settingsPath_;
  RecordingBoxes boxes_;
  std::unique_ptr<MainWindow> window_;
};

// A WindowTest run from the scratch folder that links to the examples: the
// examples' expected files name the input relative to the source tree, and
// the tests name them from there.
class ExamplesWindowTest : public WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  QString previous_;
};

// The lines of a list, as Unicode.
QStringList LinesOf(const OutputLineList& list);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace solvane::ui::testing

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "conversion_host.h"

class QWidget;

namespace solvane::ui {

class MessageBoxes;

// What the core asks of the person in front of the window, answered with
// message boxes; the clock and the locale (QLocale's default, which is the
// system's unless set otherwise) from the system.
class GuiHost : public ConversionHost {
 public:
  explicit GuiHost(MessageBoxes& boxes) : boxes_(boxes) {}

  // The window the boxes belong to.
  void SetWindow(QWidget* window) { window_ = window; }

  // The local date and time; the system clock unless a test fixes it.
  std::function<LocalDateTime()> clock;

  void ShowMessage(const std::string& text) override;
  // Kept until the run is over (ShowWarnings): a box in the middle of the
  // run would hold it up with its views half filled.
  void ShowWarning(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  LocalDateTime Now() override;
  std::string AbbreviatedMonthName(int month) override;
  std::string DateSeparator() override;
  std::string TimeSeparator() override;
  std::string ShortDateFormat() override;
  std::string LongTimeFormat() override;

  // Shows the warnings kept since the last call, each in a box that does
  // not wait for its OK, and forgets them.
  void ShowWarnings();

 private:
  MessageBoxes& boxes_;
  QWidget* window_ = nullptr;
  std::vector<std::string> warnings_;
};

}  // namespace solvane::ui

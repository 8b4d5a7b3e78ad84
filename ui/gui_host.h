#pragma once

#include <functional>
#include <string>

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
  bool AskYesNo(const std::string& text) override;
  LocalDateTime Now() override;
  std::string AbbreviatedMonthName(int month) override;
  std::string DateSeparator() override;
  std::string TimeSeparator() override;
  std::string ShortDateFormat() override;
  std::string LongTimeFormat() override;

 private:
  MessageBoxes& boxes_;
  QWidget* window_ = nullptr;
};

}  // namespace solvane::ui

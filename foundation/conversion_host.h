#pragma once

#include <string>

namespace solvane {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Everything a conversion needs from the person or the machine in front of it.
// The core never prints or shows a dialog: the desktop window answers with
// message boxes, the command line with options and stderr, the tests with a fake.
// Texts cross this interface as Windows-1252 bytes.
class ConversionHost {
 public:
  virtual ~ConversionHost() = default;

  // A message with an OK button (an input file in an unknown format).
  virtual void ShowMessage(const std::string& text) = 0;
  // A warning about a conversion that goes on (parts of the input the legacy
  // files leave out). The run must not wait for it: a front end that shows
  // it in a box does so once the run is over.
  virtual void ShowWarning(const std::string& text) = 0;
  // A warning with Yes and No; true means Yes. (The version 1.20 question.)
  virtual bool AskYesNo(const std::string& text) = 0;

  // The local date and time.
  virtual LocalDateTime Now() = 0;
  // The locale's abbreviated month name, month 1-12.
  virtual std::string AbbreviatedMonthName(int month) = 0;

  // The locale's date and time separators ("/" and ":" in the usual settings).
  virtual std::string DateSeparator() { return "/"; }
  virtual std::string TimeSeparator() { return ":"; }
  // The locale's short date and long time formats as Qt-style patterns
  // (d dd M MM MMM yy yyyy h hh H HH m mm s ss z zzz AP ap, 'quoted text'):
  // "dd/MM/yyyy" and "HH:mm:ss" by default, built with the separators above.
  virtual std::string ShortDateFormat() {
    return "dd" + DateSeparator() + "MM" + DateSeparator() + "yyyy";
  }
  virtual std::string LongTimeFormat() {
    return "HH" + TimeSeparator() + "mm" + TimeSeparator() + "ss";
  }
};

// "d mmm yyyy": day without a leading zero, the locale's abbreviated month, year.
std::string FormatDayMonthYear(const LocalDateTime& when, ConversionHost& host);

}  // namespace solvane

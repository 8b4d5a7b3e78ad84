#pragma once

// The clock's calendar and the locale as a front end reads them for its
// ConversionHost (the core itself never does): one form per system,
// platform_locale_posix.cpp and platform_locale_windows.cpp.
#include <ctime>
#include <string>

namespace solvane::platform {

// The calendar fields of `time`, in UTC or in the local time zone; false when
// the system cannot give them.
bool UtcCalendar(std::time_t time, std::tm& fields);
bool LocalCalendar(std::time_t time, std::tm& fields);

// Whether text for the terminal and from the command line is UTF-8: as the
// locale says on POSIX systems; always on Windows, whose command line is
// taken as UTF-16 and turned into UTF-8, and whose console is written in
// UTF-16.
bool TerminalIsUtf8();

// The locale's abbreviated name of `month` (1 to 12), in the terminal's
// encoding; empty when there is none.
std::string LocaleMonthAbbreviation(int month);

}  // namespace solvane::platform

/*
 * UTC fields are computed with the std::chrono civil calendar, local fields come from the C
 * runtime's localtime_s, and month names come from the user's default locale as UTF-16 turned into
 * UTF-8.
 */
#include "platform_locale.h"

#include <chrono>

#include "platform_windows.h"

namespace solvane::platform {

// Computed rather than asked of the C library, whose gmtime refuses the
// times before 1970 that SOURCE_DATE_EPOCH may give.
bool UtcCalendar(std::time_t time, std::tm& fields) {
  using namespace std::chrono;
  const sys_seconds instant{seconds(time)};
  // floor, unlike a cast, rounds a time before 1970 down to its own day: -1 gives day 1969-12-31
  // and leaves 86399 seconds, so the clock reads 23:59:59.
  const sys_days day = floor<days>(instant);
  const year_month_day date(day);
  const hh_mm_ss clock(instant - day);
  if (!date.ok()) return false;
  fields = {};
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  fields.tm_hour = static_cast<int>(clock.hours().count());
  fields.tm_min = static_cast<int>(clock.minutes().count());
  fields.tm_sec = static_cast<int>(clock.seconds().count());
  fields.tm_wday = static_cast<int>(weekday(day).c_encoding());
  // Days since 1 January of the same year, so 1 January gives 0, as tm_yday counts.
  fields.tm_yday = static_cast<int>((day - sys_days(date.year() / January / 1)).count());
  return true;
}

bool LocalCalendar(std::time_t time, std::tm& fields) { return localtime_s(&fields, &time) == 0; }

bool TerminalIsUtf8() { return true; }

std::string LocaleMonthAbbreviation(int month) {
  wchar_t name[80] = {};
  const LCTYPE item = static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + month - 1);
  // GetLocaleInfoEx returns 0 on failure, and the name is then empty.
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, name, static_cast<int>(std::size(name))) == 0) return {};
  return Utf8FromWide(name);
}

}  // namespace solvane::platform

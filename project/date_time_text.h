#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion_host.h"

namespace solvane {

// `when` in a Qt-style pattern: d dd (day), M MM (month), MMM (the host's
// abbreviated month name), yy yyyy, h hh (12-hour when the pattern holds AP
// or ap, else 24-hour), H HH (24-hour), m mm, s ss, z (milliseconds without
// leading zeros), zzz, AP/ap (AM/PM, am/pm), t (time zone: left out, with the
// blanks it leaves at the end), 'text' quoted literally ('' for a quote).
// Every other character stands for itself.
std::string FormatDateTime(std::string_view pattern, const LocalDateTime& when, ConversionHost& host);

// The report's time: the short date, a blank and the long time; the date
// alone when the time is exactly midnight.
std::string ReportTimeText(const LocalDateTime& when, ConversionHost& host);

// The project file's time stamp: day without a leading zero, month, year,
// "-", 24-hour time: "7/12/2026-02:51:29" with "/" and ":" as separators.
std::string ProjectTimeStamp(const LocalDateTime& when, std::string_view dateSeparator,
                             std::string_view timeSeparator);

// Milliseconds from `from` to `to` (0 when `to` lies before `from`, as after
// the clock was set back).
std::int64_t ElapsedMilliseconds(const LocalDateTime& from, const LocalDateTime& to);

// An elapsed time as "hh:mm:ss.zzz"; hours count 0-23 and start again at 0
// for a day or more.
std::string ElapsedTimeText(std::int64_t milliseconds, std::string_view timeSeparator);

}  // namespace solvane

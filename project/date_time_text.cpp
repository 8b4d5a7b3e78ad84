/*
 * Turns LocalDateTime readings into the texts that the report and the project file show. It has a
 * Qt-style pattern formatter that uses the host's locale formats and month names, a fixed project
 * time stamp, and elapsed-time text. Elapsed time is found by turning both readings into
 * milliseconds on a shared day count. All zero padding goes through AppendPadded.
 */
#include "date_time_text.h"

#include "coordinate_map.h"

namespace solvane {
namespace {

// Left-pads with zeros up to width and never shortens a longer number: 7 at width 2 gives "07",
// while 2026 at width 2 stays "2026".
void AppendPadded(std::string& out, std::int64_t value, std::size_t width) {
  const std::string digits = IntText(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Moves January and February to the end of the previous year, so the leap day falls last. For
  // 1970-01-01 this gives year 1969, era 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is
  // 135080, and 584388 + 135080 - 719468 = 0.
  year -= month <= 2;
  // Floor division, so negative years still fall into 400-year eras of 146097 days.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

std::int64_t MillisecondsSinceEpoch(const LocalDateTime& t) {
  const std::int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
  // Counts local wall-clock time; no time zone offset is applied.
  return ((days * 24 + t.hour) * 60 + t.minute) * 60000 + t.second * 1000 + t.millisecond;
}

// An A or a followed by P or p anywhere in the pattern, quoted text included, turns every h into
// 12-hour.
bool HasAmPm(std::string_view pattern) {
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
    const char a = pattern[i];
    const char p = pattern[i + 1];
    if ((a == 'A' || a == 'a') && (p == 'P' || p == 'p')) return true;
  }
  return false;
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, const LocalDateTime& when, ConversionHost& host) {
  const bool twelveHour = HasAmPm(pattern);
  // Hour 0 and hour 12 both show as 12, and hour 13 shows as 1.
  const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
  std::string out;
  bool droppedZone = false;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Outside quoted text, a doubled quote gives one quote.
    if (c == '\'' && i + 1 < pattern.size() && pattern[i + 1] == '\'') {
      out += '\'';
      i += 2;
      continue;
    }
    // Copies quoted text up to the closing quote. An unclosed quote takes the rest of the pattern
    // literally.
    if (c == '\'') {
      ++i;
      while (i < pattern.size()) {
        if (pattern[i] == '\'') {
          if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += pattern[i++];
      }
      continue;
    }
    if ((c == 'A' || c == 'a') && i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p')) {
      out += when.hour < 12 ? (c == 'A' ? "AM" : "am") : (c == 'A' ? "PM" : "pm");
      i += 2;
      continue;
    }
    // Any run of two or more of the same letter pads to 2, so "hhh" pads the same as "hh", and
    // "ddd" still gives a two-digit day.
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    const std::size_t width = run >= 2 ? 2 : 1;
    switch (c) {
      case 'd': AppendPadded(out, when.day, width); break;
      case 'M':
        if (run >= 3) out += host.AbbreviatedMonthName(when.month);
        else AppendPadded(out, when.month, width);
        break;
      case 'y':
        // A run of three or more y gives a four-digit year. Shorter runs take the year modulo 100,
        // kept non-negative, so 2026 gives "26".
        if (run >= 3) AppendPadded(out, when.year, 4);
        else AppendPadded(out, ((when.year % 100) + 100) % 100, 2);
        break;
      case 'h': AppendPadded(out, twelveHour ? hour12 : when.hour, width); break;
      case 'H': AppendPadded(out, when.hour, width); break;
      case 'm': AppendPadded(out, when.minute, width); break;
      case 's': AppendPadded(out, when.second, width); break;
      // "z" and "zz" print the milliseconds without padding; "zzz" and longer runs pad to 3.
      case 'z': AppendPadded(out, when.millisecond, run >= 3 ? 3 : 1); break;
      // Writes nothing here. Only the blanks at the very end are trimmed afterwards, so a blank
      // before a t in the middle of the pattern stays.
      case 't': droppedZone = true; break;
      // Any other character, letters included, is copied as many times as it repeated.
      default: out.append(run, c); break;
    }
    i += run;
  }
  if (droppedZone) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

std::string ReportTimeText(const LocalDateTime& when, ConversionHost& host) {
  std::string text = FormatDateTime(host.ShortDateFormat(), when, host);
  // Any nonzero part, down to the millisecond, adds the time after the date.
  if (when.hour != 0 || when.minute != 0 || when.second != 0 || when.millisecond != 0) {
    text += ' ';
    text += FormatDateTime(host.LongTimeFormat(), when, host);
  }
  return text;
}

std::string ProjectTimeStamp(const LocalDateTime& when, std::string_view dateSeparator,
                             std::string_view timeSeparator) {
  std::string text = IntText(when.day);
  text += dateSeparator;
  AppendPadded(text, when.month, 2);
  text += dateSeparator;
  AppendPadded(text, when.year, 4);
  text += '-';
  AppendPadded(text, when.hour, 2);
  text += timeSeparator;
  AppendPadded(text, when.minute, 2);
  text += timeSeparator;
  AppendPadded(text, when.second, 2);
  return text;
}

std::int64_t ElapsedMilliseconds(const LocalDateTime& from, const LocalDateTime& to) {
  const std::int64_t elapsed = MillisecondsSinceEpoch(to) - MillisecondsSinceEpoch(from);
  // Clamped, so a clock set back never yields a negative duration.
  return elapsed > 0 ? elapsed : 0;
}

std::string ElapsedTimeText(std::int64_t milliseconds, std::string_view timeSeparator) {
  std::string text;
  // Hours wrap at 24: 90000000 ms is 25 hours and prints as "01:00:00.000".
  AppendPadded(text, milliseconds / 3600000 % 24, 2);
  text += timeSeparator;
  AppendPadded(text, milliseconds / 60000 % 60, 2);
  text += timeSeparator;
  AppendPadded(text, milliseconds / 1000 % 60, 2);
  text += '.';
  AppendPadded(text, milliseconds % 1000, 3);
  return text;
}

}  // namespace solvane

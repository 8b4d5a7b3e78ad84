/*
 * Writes the day and year unpadded, separated by single spaces around the host locale's
 * abbreviated month name.
 */
#include "conversion_host.h"

#include "coordinate_map.h"

namespace solvane {

std::string FormatDayMonthYear(const LocalDateTime& when, ConversionHost& host) {
  std::string text = IntText(when.day);
  text += ' ';
  text += host.AbbreviatedMonthName(when.month);
  text += ' ';
  text += IntText(when.year);
  return text;
}

}  // namespace solvane

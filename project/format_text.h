#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvane {

// Fills the one placeholder of a language text, the way the report lines are
// built: "%d" takes a number, "%s" a text, "%%" is a percent sign. A
// placeholder may carry a "-" (left-justify), a width and a precision
// ("%5d", "%-12s", "%.3d"); "D" and "S" work as "d" and "s". A text without a
// placeholder comes back unchanged. A placeholder of the wrong kind, a second
// placeholder or a stray "%" raises ConversionError
// "Format '<text>' invalid or incompatible with argument".
std::string FormatWithNumber(std::string_view text, std::int32_t value);
std::string FormatWithText(std::string_view text, std::string_view value);
// The same for a count of items, which "%d" shows as at most 2147483647.
std::string FormatWithCount(std::string_view text, std::uint64_t count);

// The message of a text that does not fit its value.
std::string InvalidFormatMessage(std::string_view text);

}  // namespace solvane

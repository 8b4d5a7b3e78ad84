/*
 * Fills the single placeholder of a language text with one number or one text, using a printf-like
 * parser over a variant argument. The three public functions differ only in the argument they
 * wrap. Every malformed or mismatched text raises ConversionError with InvalidFormatMessage, which
 * quotes the whole text.
 */
#include "format_text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <variant>

#include "conversion_error.h"
#include "coordinate_map.h"

namespace solvane {
namespace {

using Argument = std::variant<std::int32_t, std::string_view>;

// The largest width or precision a placeholder may ask for. Texts come from
// the settings file; a larger count would build a line of up to gigabytes (or
// fail to allocate it), so it makes the placeholder invalid instead.
constexpr std::size_t kMaxCount = 4096;

// Reads a run of decimal digits at text[pos] (none: nothing).
std::optional<std::size_t> ReadCount(std::string_view text, std::size_t& pos) {
  // from_chars fails only when the digits overflow size_t. That case, and any count above
  // kMaxCount, makes the whole text invalid.
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  if (pos == start) return std::nullopt;
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, count);
  if (error != std::errc() || count > kMaxCount) throw ConversionError(InvalidFormatMessage(text));
  return count;
}

std::string Pad(std::string field, bool leftJustify, std::optional<std::size_t> width) {
  // A field that already reaches the width is returned as is and never cut.
  if (!width || field.size() >= *width) return field;
  const std::string blanks(*width - field.size(), ' ');
  return leftJustify ? field + blanks : blanks + field;
}

std::string Format(std::string_view text, const Argument& argument) {
  const auto invalid = [text]() { throw ConversionError(InvalidFormatMessage(text)); };
  std::string out;
  bool used = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c != '%') {
      out += c;
      continue;
    }
    // "%%" may appear before or after the placeholder and never counts as it.
    if (pos < text.size() && text[pos] == '%') {
      out += '%';
      ++pos;
      continue;
    }
    const bool leftJustify = pos < text.size() && text[pos] == '-';
    if (leftJustify) ++pos;
    const std::optional<std::size_t> width = ReadCount(text, pos);
    std::optional<std::size_t> precision;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      // A "." with no digits means precision 0: "%.s" prints an empty text, while "%.d" still
      // prints every digit.
      precision = ReadCount(text, pos).value_or(0);
    }
    // A "%" at the end of the text, or a second placeholder after the first was filled, is
    // invalid.
    if (pos >= text.size() || used) invalid();
    const char kind = text[pos++];
    std::string field;
    if ((kind == 'd' || kind == 'D') && std::holds_alternative<std::int32_t>(argument)) {
      const std::int32_t value = std::get<std::int32_t>(argument);
      // The value is widened to 64 bits before negating, so INT32_MIN prints correctly. Precision
      // zeros go between the sign and the digits: "%.3d" with -7 gives "-007".
      std::string digits = IntText(value < 0 ? -static_cast<std::int64_t>(value) : value);
      if (precision && digits.size() < *precision) digits.insert(0, *precision - digits.size(), '0');
      field = (value < 0 ? "-" : "") + digits;
    } else if ((kind == 's' || kind == 'S') && std::holds_alternative<std::string_view>(argument)) {
      field = std::get<std::string_view>(argument);
      if (precision && field.size() > *precision) field.resize(*precision);
    } else {
      invalid();
    }
    out += Pad(std::move(field), leftJustify, width);
    used = true;
  }
  return out;
}

}  // namespace

std::string InvalidFormatMessage(std::string_view text) {
  std::string message = "Format '";
  message += text;
  message += "' invalid or incompatible with argument";
  return message;
}

std::string FormatWithNumber(std::string_view text, std::int32_t value) { return Format(text, value); }

std::string FormatWithCount(std::string_view text, std::uint64_t count) {
  // Counts above INT32_MAX are clamped, so 3000000000 prints as 2147483647.
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return Format(text, static_cast<std::int32_t>(std::min(count, kMost)));
}

std::string FormatWithText(std::string_view text, std::string_view value) { return Format(text, value); }

}  // namespace solvane

/*
 * Keeps the user-facing message apart from its place, so the place can be attached once and shown
 * or left out; Describe joins the two only when a place is known.
 */
#include "conversion_error.h"

#include <utility>

namespace solvane {

ConversionError::ConversionError(std::string message)
    : std::runtime_error(message), message_(std::move(message)) {}

void ConversionError::SetPlace(std::string file, std::int64_t line, std::string lineText) {
  // A place counts as set once line_ > 0 or file_ is non-empty; any later call then changes
  // nothing.
  if (hasPlace()) return;
  file_ = std::move(file);
  line_ = line;
  lineText_ = std::move(lineText);
}

std::string ConversionError::Describe() const {
  if (!hasPlace()) return message_;
  std::string text = file_;
  // A line of 0 or less omits the number: "a.sch: message" rather than "a.sch:0: message".
  if (line_ > 0) {
    text += ':';
    text += std::to_string(line_);
  }
  text += ": ";
  text += message_;
  return text;
}

std::string NotAValidIntegerMessage(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' is not a valid integer value";
  return message;
}

}  // namespace solvane

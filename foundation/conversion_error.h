#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace solvane {

// The one error type of the core. `message()` is the text shown to the user,
// exactly as the converter defines it ("'12.5' is not a valid integer value");
// the place (file, 1-based line number and that line's text) travels beside it
// so that each front end can decide how much of it to show.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string message);

  const std::string& message() const { return message_; }
  const std::string& file() const { return file_; }
  std::int64_t line() const { return line_; }
  const std::string& lineText() const { return lineText_; }
  bool hasPlace() const { return line_ > 0 || !file_.empty(); }

  // Attaches the place once; an error that already has one keeps it.
  void SetPlace(std::string file, std::int64_t line, std::string lineText);

  // "file:line: message", or just the message when no place is known.
  std::string Describe() const;

 private:
  std::string message_;
  std::string file_;
  std::int64_t line_ = 0;
  std::string lineText_;
};

// The message of a field that does not convert to a 32-bit integer.
std::string NotAValidIntegerMessage(std::string_view text);

}  // namespace solvane

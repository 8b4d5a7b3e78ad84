#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tango_token_kind.h"

namespace solvane {

// Converts decimal text the way the Tango fields are read: an optional sign and
// decimal digits, within the signed 32-bit range. Throws ConversionError
// "'<text>' is not a valid integer value" for anything else.
std::int32_t ParseTangoInteger(std::string_view text);
// The same conversion without the error: nothing for text that is not such a number.
std::optional<std::int32_t> TryParseTangoInteger(std::string_view text);

// Scanner for the Tango ASCII schematic and PCB exports.
//
// The scanner walks a NUL-terminated buffer that the caller owns and keeps
// alive for the whole scan. It never fails: every byte value belongs to some
// token kind, unterminated strings and comments stop at their line end, and the
// NUL byte ends everything (it stays the current token forever after).
//
// Tokens are views into the buffer; nothing is allocated while scanning. A
// number's value is worked out while its digits are scanned, and NextOfKind
// passes over the tokens in between without classifying words it only skips.
class TmwTangoLex {
 public:
  TmwTangoLex() = default;

  // Starts a scan of the NUL-terminated `buffer` and makes its first token
  // current. Scanning stops at the first NUL byte, inside the data or after it.
  void SetBuffer(const char* buffer);

  void Next();
  // Moves on until a token of `kind` is current (always moves at least once),
  // or until the end of the input.
  void NextOfKind(TangoTokenKind kind);
  // Moves on past line ends, blanks and `(*` comment pieces.
  void NextNonBlank();

  TangoTokenKind Kind() const { return kind_; }
  std::string_view TokenText() const {
    return std::string_view(Bytes(tokenStart_), static_cast<std::size_t>(at_ - tokenStart_));
  }
  // TokenText as a signed 32-bit decimal integer; throws ConversionError
  // "'<text>' is not a valid integer value" otherwise.
  std::int32_t TokenValue() const {
    return kind_ == TangoTokenKind::tkNumber && state_.numberFits ? state_.number : ParseTangoInteger(TokenText());
  }

  std::size_t RunPosition() const { return static_cast<std::size_t>(Bytes(at_) - buffer_); }
  std::size_t TokenStart() const { return static_cast<std::size_t>(Bytes(tokenStart_) - buffer_); }
  // Number of line ends scanned so far.
  std::int64_t LineNumber() const { return state_.line; }

  // The input line that holds the current token (1-based number and text),
  // for error messages. At the end of the input, the last line of the file.
  struct SourceLine {
    std::int64_t number = 0;
    std::string_view text;
  };
  SourceLine CurrentLine() const;

  // The 1-based line on which the comment still open began, or 0 when no
  // comment is open. A comment left open at the end of the input swallowed
  // everything after it.
  std::int64_t OpenCommentLine() const { return state_.commentStartLine; }

  // What a scan keeps besides its place in the buffer; the scanning steps
  // change it seldom (at line ends, comments and numbers), while the place
  // is held in a local for the length of a call.
  struct ScanState {
    std::int64_t line = 0;              // line ends scanned so far
    std::int64_t commentStartLine = 0;  // see OpenCommentLine
    // The value of the last tkNumber scanned, when it is digits alone within
    // the 32-bit range (numberFits); TokenValue parses the text otherwise.
    std::int32_t number = 0;
    bool numberFits = false;
  };

 private:
  // NextOfKind past the blanks and the numbers its fast path takes.
  void ScanToKind(TangoTokenKind kind);
  static const char* Bytes(const unsigned char* at) { return reinterpret_cast<const char*>(at); }

  const char* buffer_ = "";
  const unsigned char* at_ = reinterpret_cast<const unsigned char*>(buffer_);  // the next unscanned byte
  const unsigned char* tokenStart_ = at_;
  ScanState state_;
  TangoTokenKind kind_ = TangoTokenKind::tkEnd;
};

}  // namespace solvane

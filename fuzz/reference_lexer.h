#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tango_lexer.h"
#include "tango_token_kind.h"

namespace solvane::fuzz {

// The Tango scanner as it was before the scanner of tango/ was rewritten for
// speed, kept unchanged as the reference the differential fuzz target holds
// the new one to: every token, position, line number and error must agree.
//
// Scanner for the Tango ASCII schematic and PCB exports.
//
// The scanner walks a NUL-terminated buffer that the caller owns and keeps
// alive for the whole scan. It never fails: every byte value belongs to some
// token kind, unterminated strings and comments stop at their line end, and the
// NUL byte ends everything (it stays the current token forever after).
//
// Tokens are views into the buffer; nothing is allocated while scanning.
class ReferenceTangoLex {
 public:
  ReferenceTangoLex() = default;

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
  std::string_view TokenText() const;
  // TokenText as a signed 32-bit decimal integer; throws ConversionError
  // "'<text>' is not a valid integer value" otherwise.
  std::int32_t TokenValue() const;

  std::size_t RunPosition() const { return runPosition_; }
  std::size_t TokenStart() const { return tokenStart_; }
  // Number of line ends scanned so far.
  std::int64_t LineNumber() const { return lineNumber_; }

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
  std::int64_t OpenCommentLine() const {
    return commentState_ == CommentState::insideComment ? commentStartLine_ : 0;
  }

 private:
  enum class CommentState : std::uint8_t { none, insideComment };

  unsigned char ByteAt(std::size_t pos) const {
    return static_cast<unsigned char>(buffer_[pos]);
  }
  void ScanToken();
  void ScanCommentContinuation();
  void ScanLineEnd();
  void ScanWord();
  void ScanNumber();
  void ScanString();
  void ScanParenthesis();
  void ScanCommentBody();

  const char* buffer_ = "";
  std::size_t runPosition_ = 0;
  std::size_t tokenStart_ = 0;
  std::int64_t lineNumber_ = 0;
  CommentState commentState_ = CommentState::none;
  std::int64_t commentStartLine_ = 0;
  TangoTokenKind kind_ = TangoTokenKind::tkEnd;
};

}  // namespace solvane::fuzz

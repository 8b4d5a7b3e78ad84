// The Tango scanner against the reference scanner it replaced
// (reference_lexer.h): both walk the same input with the same calls, and after
// every call they must agree on the token's kind, its place and text, the line
// count, the open comment, the current line and what TokenValue gives or
// raises. The input's first byte chooses the calls: token by token, or the
// way the record handlers skip to numbers, strings and keywords.
// Given file names instead of a corpus folder, it replays each file once,
// whatever its size (examples, generated designs).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "conversion_error.h"
#include "reference_lexer.h"
#include "tango_lexer.h"

namespace {

using solvane::TangoTokenKind;
using solvane::TmwTangoLex;
using solvane::fuzz::ReferenceTangoLex;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The value of the current token, or the message of the error it raises.
template <typename Lexer>
std::variant<std::int32_t, std::string> ValueOf(const Lexer& lexer) {
  try {
    return lexer.TokenValue();
  } catch (const solvane::ConversionError& error) {
    return error.message();
  }
}

// The value is compared where the new scanner has a way of its own to it (a
// number; the end, where the empty text must fail), the current line at line
// ends, at the end and, for short inputs, at every token: it is looked for
// afresh each time, which a long line cannot afford at every token.
void CheckSame(const TmwTangoLex& lexer, const ReferenceTangoLex& reference, bool everyLine) {
  const TangoTokenKind kind = lexer.Kind();
  Check(kind == reference.Kind());
  Check(lexer.TokenStart() == reference.TokenStart());
  Check(lexer.RunPosition() == reference.RunPosition());
  Check(lexer.TokenText() == reference.TokenText());
  Check(lexer.LineNumber() == reference.LineNumber());
  Check(lexer.OpenCommentLine() == reference.OpenCommentLine());
  if (kind == TangoTokenKind::tkNumber || kind == TangoTokenKind::tkFloat || kind == TangoTokenKind::tkEnd) {
    Check(ValueOf(lexer) == ValueOf(reference));
  }
  if (everyLine || kind == TangoTokenKind::tkLineEnd || kind == TangoTokenKind::tkLineEndInComment ||
      kind == TangoTokenKind::tkEnd) {
    const TmwTangoLex::SourceLine line = lexer.CurrentLine();
    const ReferenceTangoLex::SourceLine expected = reference.CurrentLine();
    Check(line.number == expected.number && line.text == expected.text);
  }
}

// The kinds the handlers look for, and a few they never do.
constexpr TangoTokenKind kSought[] = {
    TangoTokenKind::tkNumber, TangoTokenKind::tkString,     TangoTokenKind::tkIdentifier,
    TangoTokenKind::tkPnt,    TangoTokenKind::tkFloat,      TangoTokenKind::tkLineEnd,
    TangoTokenKind::tkMinus,  TangoTokenKind::tkComment,    TangoTokenKind::tkLineEndInComment,
    TangoTokenKind::tkPartend, TangoTokenKind::tkSymbol,    TangoTokenKind::tkEnd,
};

void Walk(const std::string& buffer, std::uint8_t plan, bool everyLine) {
  TmwTangoLex lexer;
  ReferenceTangoLex reference;
  lexer.SetBuffer(buffer.c_str());
  reference.SetBuffer(buffer.c_str());
  CheckSame(lexer, reference, everyLine);
  // A few calls more once the end is reached: the end must stay the end.
  int callsAtEnd = 0;
  for (std::size_t step = 0; callsAtEnd < 3; ++step) {
    if (lexer.Kind() == TangoTokenKind::tkEnd) ++callsAtEnd;
    const std::size_t choice = plan == 0 ? 0 : (plan + step * 7) % 16;
    if (choice < 3) {
      lexer.Next();
      reference.Next();
    } else if (choice < 5) {
      lexer.NextNonBlank();
      reference.NextNonBlank();
    } else {
      const TangoTokenKind kind = kSought[(choice + step) % std::size(kSought)];
      lexer.NextOfKind(kind);
      reference.NextOfKind(kind);
    }
    CheckSame(lexer, reference, everyLine);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string buffer(reinterpret_cast<const char*>(data), size);
  buffer.push_back('\0');
  const bool small = size <= 512;
  Walk(buffer, 0, small);
  Walk(buffer, size > 0 ? data[0] : 1, small);
  return 0;
}

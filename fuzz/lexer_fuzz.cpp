// The Tango scanner over arbitrary bytes: every token must lie inside the
// input, every token but the end must take at least one byte, and the end
// must stay the end. Number fields are converted as the handlers convert them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "conversion_error.h"
#include "tango_lexer.h"

namespace {

using solvane::TangoTokenKind;
using solvane::TmwTangoLex;

void Check(bool holds) {
  if (!holds) std::abort();
}

void ConvertNumber(const TmwTangoLex& lexer) {
  try {
    lexer.TokenValue();
  } catch (const solvane::ConversionError&) {
  }
}

// Walks the whole input token by token and checks the scanner's promises.
void ScanEveryToken(const std::string& buffer, std::size_t size) {
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  std::size_t tokens = 0;
  while (lexer.Kind() != TangoTokenKind::tkEnd) {
    Check(lexer.TokenStart() < lexer.RunPosition());
    Check(lexer.RunPosition() <= size);
    Check(lexer.TokenText().size() == lexer.RunPosition() - lexer.TokenStart());
    if (lexer.Kind() == TangoTokenKind::tkNumber || lexer.Kind() == TangoTokenKind::tkFloat) {
      ConvertNumber(lexer);
      lexer.CurrentLine();
    }
    Check(++tokens <= size);
    lexer.Next();
  }
  const std::size_t end = lexer.RunPosition();
  Check(lexer.TokenText().empty());
  lexer.Next();
  lexer.NextNonBlank();
  lexer.NextOfKind(TangoTokenKind::tkNumber);
  Check(lexer.Kind() == TangoTokenKind::tkEnd && lexer.RunPosition() == end);
  ConvertNumber(lexer);
  const TmwTangoLex::SourceLine last = lexer.CurrentLine();
  Check(last.number >= 1 && last.number <= lexer.LineNumber() + 1);
}

// Walks the input the way the record handlers do: skip to the next number or
// string, convert it, move on past blanks.
void ScanLikeTheHandlers(const std::string& buffer) {
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  int step = 0;
  while (lexer.Kind() != TangoTokenKind::tkEnd) {
    switch (step++ % 3) {
      case 0:
        lexer.NextOfKind(TangoTokenKind::tkNumber);
        ConvertNumber(lexer);
        lexer.CurrentLine();
        break;
      case 1:
        lexer.NextOfKind(TangoTokenKind::tkString);
        lexer.TokenText();
        break;
      default:
        lexer.NextNonBlank();
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string buffer(reinterpret_cast<const char*>(data), size);
  buffer.push_back('\0');
  ScanEveryToken(buffer, size);
  ScanLikeTheHandlers(buffer);
  try {
    solvane::ParseTangoInteger(std::string_view(buffer.data(), size));
  } catch (const solvane::ConversionError&) {
  }
  return 0;
}

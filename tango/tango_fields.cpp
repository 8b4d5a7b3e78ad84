/*
 * Reads Tango record fields by asking the lexer for the next token of a wanted kind, so any tokens
 * in between are passed over. String and identifier readers go through MoveToField, which turns
 * the end of input into an error. Number readers instead let the conversion of the empty end text
 * raise the integer error.
 */
#include "tango_fields.h"

#include "conversion_error.h"
#include "coordinate_map.h"

namespace solvane {

using K = TangoTokenKind;

namespace {

void MoveToField(TmwTangoLex& lexer, TangoTokenKind kind) {
  lexer.NextOfKind(kind);
  if (lexer.Kind() == K::tkEnd) {
    // The open-comment check comes first, so an unclosed comment is reported rather than the
    // generic cut-short record.
    CheckNoOpenComment(lexer);
    throw ConversionError(kFileEndsInRecord);
  }
}

}  // namespace

void CheckNoOpenComment(const TmwTangoLex& lexer) {
  if (const std::int64_t line = lexer.OpenCommentLine(); line > 0) {
    throw ConversionError("file ends inside the comment begun at line " + IntText(line));
  }
}

std::string_view NextNumberText(TmwTangoLex& lexer) {
  // There is no end check here: at the end the returned text is empty.
  lexer.NextOfKind(K::tkNumber);
  return lexer.TokenText();
}

std::int32_t NextNumberValue(TmwTangoLex& lexer) {
  lexer.NextOfKind(K::tkNumber);
  // At the end, an unclosed comment is reported before TokenValue fails on the empty text.
  if (lexer.Kind() == K::tkEnd) CheckNoOpenComment(lexer);
  return lexer.TokenValue();
}

void SkipNumbers(TmwTangoLex& lexer, int count) {
  // Running past the end is silent: NextOfKind stays at tkEnd.
  for (int i = 0; i < count; ++i) lexer.NextOfKind(K::tkNumber);
}

std::string_view NextQuotedText(TmwTangoLex& lexer) {
  MoveToField(lexer, K::tkString);
  return lexer.TokenText();
}

std::string NextTextField(TmwTangoLex& lexer) { return OutputText(NextQuotedText(lexer)); }

std::string_view NextIdentifierText(TmwTangoLex& lexer) {
  MoveToField(lexer, K::tkIdentifier);
  return lexer.TokenText();
}

void SkipIdentifiers(TmwTangoLex& lexer, int count) {
  for (int i = 0; i < count; ++i) MoveToField(lexer, K::tkIdentifier);
}

// The sum is widened to 64 bits, so INT32_MAX + 1 reaches CheckedInt32 instead of wrapping.
void CountOne(std::int32_t& counter) { counter = CheckedInt32(std::int64_t{counter} + 1, "Counter"); }

std::string OutputText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '"' && c != '\r' && c != '\n') result += c;
  }
  return result;
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n') result += c;
  }
  return result;
}

}  // namespace solvane

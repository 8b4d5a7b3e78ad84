/*
 * Reads typed fields from the Tango token stream. Each helper advances the lexer to the next token
 * of one kind and returns its text or value, or skips a given number of such tokens. The text
 * helpers strip characters from field text before it is output. CountOne raises a statistics
 * counter with a range check.
 */
#include "tango_fields.h"

#include "coordinate_map.h"

namespace solvane {

using K = TangoTokenKind;

std::string_view NextNumberText(TmwTangoLex& lexer) {
  lexer.NextOfKind(K::tkNumber);
  return lexer.TokenText();
}

std::int32_t NextNumberValue(TmwTangoLex& lexer) {
  lexer.NextOfKind(K::tkNumber);
  return lexer.TokenValue();
}

void SkipNumbers(TmwTangoLex& lexer, int count) {
  for (int i = 0; i < count; ++i) lexer.NextOfKind(K::tkNumber);
}

std::string_view NextQuotedText(TmwTangoLex& lexer) {
  lexer.NextOfKind(K::tkString);
  return lexer.TokenText();
}

// The quoted token is cleaned by OutputText, so the result is an owned string, not a view into the
// input.
std::string NextTextField(TmwTangoLex& lexer) { return OutputText(NextQuotedText(lexer)); }

std::string_view NextIdentifierText(TmwTangoLex& lexer) {
  lexer.NextOfKind(K::tkIdentifier);
  return lexer.TokenText();
}

void SkipIdentifiers(TmwTangoLex& lexer, int count) {
  for (int i = 0; i < count; ++i) lexer.NextOfKind(K::tkIdentifier);
}

// The counter is widened to 64 bits before adding, so that INT32_MAX + 1 reaches CheckedInt32
// instead of overflowing.
void CountOne(std::int32_t& counter) { counter = CheckedInt32(std::int64_t{counter} + 1, "Counter"); }

std::string OutputText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // Drops every double quote, CR and LF: ab"c followed by CR LF becomes abc.
    if (c != '"' && c != '\r' && c != '\n') result += c;
  }
  return result;
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // Unlike OutputText, this keeps double quotes.
    if (c != '\r' && c != '\n') result += c;
  }
  return result;
}

}  // namespace solvane

#include "pcb_fields.h"

#include "coordinate_map.h"

namespace solvane::pcb {

std::int32_t NextNumberValue(TmwTangoLex& lexer) {
  lexer.NextOfKind(TangoTokenKind::tkNumber);
  return lexer.TokenValue();
}

std::string NextNumberText(TmwTangoLex& lexer) {
  lexer.NextOfKind(TangoTokenKind::tkNumber);
  return std::string(lexer.TokenText());
}

void SkipNumbers(TmwTangoLex& lexer, int count) {
  for (int i = 0; i < count; ++i) lexer.NextOfKind(TangoTokenKind::tkNumber);
}

std::string NextStringField(TmwTangoLex& lexer) {
  lexer.NextOfKind(TangoTokenKind::tkString);
  std::string text;
  for (const char c : lexer.TokenText()) {
    if (c != '"' && c != '\r' && c != '\n') text += c;
  }
  return text;
}

std::string NextIdentifierText(TmwTangoLex& lexer) {
  lexer.NextOfKind(TangoTokenKind::tkIdentifier);
  return std::string(lexer.TokenText());
}

void SkipIdentifiers(TmwTangoLex& lexer, int count) {
  for (int i = 0; i < count; ++i) lexer.NextOfKind(TangoTokenKind::tkIdentifier);
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c != '\r' && c != '\n') result += c;
  }
  return result;
}

std::int32_t ToBoardUnits(std::int64_t tangoValue, std::string_view what) {
  return CheckedInt32(tangoValue * 10, what);
}

void CountOne(std::int32_t& counter) { counter = CheckedInt32(std::int64_t{counter} + 1, "Counter"); }

}  // namespace solvane::pcb

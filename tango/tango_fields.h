#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tango_lexer.h"

namespace solvane {

// Field readers of the Tango records. Tango fields are found by kind, not
// by column: the next number is the next number token, whatever stands before
// it (a minus sign is a token of its own and is passed over). At the end of the
// input a number's text is empty, and converting it raises the usual
// "'' is not a valid integer value"; any other field missing there raises
// kFileEndsInRecord: the record was cut short.
inline constexpr const char* kFileEndsInRecord = "file ends inside a record";

// Raises "file ends inside the comment begun at line N" when the input ended
// inside a comment: a scan calls it when it reaches the end.
void CheckNoOpenComment(const TmwTangoLex& lexer);

// Moves to the next number and returns its text as written.
std::string_view NextNumberText(TmwTangoLex& lexer);
// Moves to the next number and converts it.
std::int32_t NextNumberValue(TmwTangoLex& lexer);
// Moves over `count` numbers without converting them.
void SkipNumbers(TmwTangoLex& lexer, int count);
// Moves to the next quoted string and returns it with its quotes, as written.
std::string_view NextQuotedText(TmwTangoLex& lexer);
// Moves to the next quoted string and returns it as output text: every double
// quote removed (apostrophes stay) and without the line-end byte that a string
// left open at the end of its line takes in.
std::string NextTextField(TmwTangoLex& lexer);

// Moves to the next identifier and returns its text.
std::string_view NextIdentifierText(TmwTangoLex& lexer);
// Moves over `count` identifiers.
void SkipIdentifiers(TmwTangoLex& lexer, int count);

// Adds one to a counter of the report; a counter never wraps.
void CountOne(std::int32_t& counter);

// `text` without double quotes, CR and LF.
std::string OutputText(std::string_view text);
// `text` without CR and LF: no output line may break in two.
std::string WithoutLineBreaks(std::string_view text);

}  // namespace solvane

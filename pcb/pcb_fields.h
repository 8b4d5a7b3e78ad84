#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tango_lexer.h"

namespace solvane::pcb {

// Field readers of the Tango PCB records. A field is the next token of its
// kind after the current one, whatever stands between; the scanner is left on
// the token that was read.

// The next number as a signed 32-bit value ("'<text>' is not a valid integer
// value" when its text is not one, also at the end of the input).
std::int32_t NextNumberValue(TmwTangoLex& lexer);
// The next number's text, unconverted (component numbers are compared as text).
std::string NextNumberText(TmwTangoLex& lexer);
// Passes over `count` numbers without converting them.
void SkipNumbers(TmwTangoLex& lexer, int count);
// The next string with every double quote removed.
std::string NextStringField(TmwTangoLex& lexer);
// The next identifier's text.
std::string NextIdentifierText(TmwTangoLex& lexer);
// Passes over `count` identifiers.
void SkipIdentifiers(TmwTangoLex& lexer, int count);

// `text` without CR and LF bytes. Every text that reaches an output line from
// outside (a string left open at its line end keeps the CR, a file name may
// hold anything) goes through here, so no output line can break in two.
std::string WithoutLineBreaks(std::string_view text);

// Tango units to board units (x10), refusing results outside 32 bits with
// "<what> <value> is out of the 32-bit range".
std::int32_t ToBoardUnits(std::int64_t tangoValue, std::string_view what);

// Adds one to a statistics counter without leaving 32 bits.
void CountOne(std::int32_t& counter);

}  // namespace solvane::pcb

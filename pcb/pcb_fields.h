#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tango_fields.h"
#include "tango_lexer.h"

namespace solvane::pcb {

// The field readers shared with the schematic records, and what only the
// board needs.
using solvane::CountOne;
using solvane::NextIdentifierText;
using solvane::NextNumberText;
using solvane::NextNumberValue;
using solvane::SkipIdentifiers;
using solvane::SkipNumbers;
using solvane::WithoutLineBreaks;
// The next string with every double quote (and any line-end byte) removed.
inline std::string NextStringField(TmwTangoLex& lexer) { return NextTextField(lexer); }

// Tango units to board units (x10), refusing results outside 32 bits with
// "<what> <value> is out of the 32-bit range".
std::int32_t ToBoardUnits(std::int64_t tangoValue, std::string_view what);


}  // namespace solvane::pcb

#pragma once

// What the .kicad_sym and .kicad_sch writers share about a library symbol:
// its KiCad name, its reference prefix, whether it is a power symbol, and its
// s-expression text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbol_list.h"
#include "tcomponente.h"

namespace solvane::kicad {

// The reference every power symbol gets in place of its own ("#PWR01", ...).
inline constexpr std::string_view kPowerReferencePrefix = "#PWR";

// Whether KiCad 6 accepts the byte in the item name of a LIB_ID (the byte
// test of LIB_ID::isLegalChar, with '/' refused as some 6.x versions do).
bool IsLegalSymbolNameByte(unsigned char byte);

// `name` (Windows-1252) with every illegal byte replaced by '_', as
// LIB_ID::FixIllegalChars does; "_" when nothing remains.
std::string FixedSymbolName(std::string_view name);

// The KiCad name of every symbol of `symbols`, in their order: fixed, and
// made unique (regardless of case) with "_2", "_3", ... where fixing made
// two names equal.
std::vector<std::string> LibrarySymbolNames(const SymbolList& symbols);

// A reference without its trailing digits ("U12" -> "U"); the whole
// reference when nothing else remains.
std::string ReferencePrefix(std::string_view reference);

// A symbol whose first instance's reference begins with '#' and all of
// whose pins (one at least) are hidden power inputs.
bool IsPowerSymbol(const Tcomponente& symbol);

// The units the symbol has in KiCad: the highest unit a drawing item or pin
// belongs to, 1 at least. Only units with items are written, because KiCad
// drops an empty unit when it saves a file: a package of more units than the
// Tango file draws would lose its highest ones, and a placement its letter.
std::int32_t KicadUnitCount(const Tcomponente& symbol);

// "(at <x> <y> <angle>)", the place in mils.
void AppendAt(std::string& out, std::int64_t x, std::int64_t y, std::string_view angle);

// Appends the symbol as "(symbol \"<fullName>\" ...)" at the given
// indentation (in blanks) followed by a line end; `fullName` is UTF-8 (it
// may begin with a library nickname). The units are named
// "<unitNamePrefix>_<unit>_<bodyStyle>" (Windows-1252).
void AppendLibrarySymbol(std::string& out, const Tcomponente& symbol, std::string_view fullName,
                         std::string_view unitNamePrefix, int indent);

}  // namespace solvane::kicad

#pragma once

// What the sheet's layout and the KiCad writers read of a library symbol:
// the units it draws something in, whether it is a power symbol, and the
// prefix of its references.
#include <cstdint>
#include <string>
#include <string_view>

#include "library_symbol.h"

namespace solvane::layout {

// The reference every power symbol gets in place of its own ("#PWR01", ...).
inline constexpr std::string_view kPowerReferencePrefix = "#PWR";

// The unit a drawing item belongs to (0: every unit).
std::int32_t GraphicUnit(const SymbolGraphic& graphic);

// A reference without its trailing digits ("U12" -> "U"); the whole
// reference when nothing else remains.
std::string ReferencePrefix(std::string_view reference);

// A symbol whose first instance's reference begins with '#' and all of
// whose pins (one at least) are hidden power inputs.
bool IsPowerSymbol(const LibrarySymbol& symbol);

// The units the symbol has in KiCad: the highest unit a drawing item or pin
// belongs to, 1 at least. Only units with items are written, because KiCad
// drops an empty unit when it saves a file: a package of more units than the
// Tango file draws would lose its highest ones, and a placement its letter.
std::int32_t KicadUnitCount(const LibrarySymbol& symbol);

}  // namespace solvane::layout

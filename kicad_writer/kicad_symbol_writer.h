#pragma once

#include <string>
#include <string_view>

#include "symbol_list.h"

namespace solvane::kicad {

// The version of the s-expression symbol library format written (KiCad 6.0's).
inline constexpr std::string_view kKicadSymbolVersion = "20211014";

// The symbol library of one schematic conversion as a .kicad_sym file (UTF-8,
// "\n" line ends): every symbol of `symbols`, in their order, with every unit,
// pin, line, arc, polygon and rectangle the legacy .lib holds for it.
std::string WriteKicadSymbolLibrary(const SymbolList& symbols);

}  // namespace solvane::kicad

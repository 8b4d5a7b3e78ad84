#pragma once

// What the .kicad_sym and .kicad_sch writers share about a library symbol:
// its KiCad name and its s-expression text (what the layout knows of it is
// in symbol_facts.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library_symbol.h"
#include "sexpr_writer.h"
#include "symbol_facts.h"
#include "symbol_list.h"

namespace solvane::kicad {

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

// "(at <x> <y> <angle>)", the place in mils.
template <typename Unit>
void WriteAt(SExpressionWriter& out, Point<Unit> at, std::int32_t angle) {
  out.Open("at").Millimetres(at.x).Millimetres(at.y).Integer(angle).Close();
}

// The symbol as "(symbol \"<fullName>\" ...)" on a line of its own;
// `fullName` is UTF-8 (it may begin with a library nickname). The units are
// named "<unitNamePrefix>_<unit>_<bodyStyle>" (Windows-1252).
void WriteLibrarySymbol(SExpressionWriter& out, const LibrarySymbol& symbol, std::string_view fullName,
                        std::string_view unitNamePrefix);

}  // namespace solvane::kicad

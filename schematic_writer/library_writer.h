#pragma once

// The KiCad symbol library (.lib, EESchema library format 2.3), written from
// the library symbols of a schematic scan.
#include "output_line_list.h"
#include "symbol_list.h"

namespace solvane {

// Replaces the first line of `out` with the library header and appends every
// symbol in list order, then the closing lines. A TYPE field whose offset from
// the symbol's origin leaves the 32-bit range stops the writer there with
// "Coordinate <value> is out of the 32-bit range".
void WriteSymbolLibrary(const SymbolList& symbols, OutputLineList& out);

}  // namespace solvane

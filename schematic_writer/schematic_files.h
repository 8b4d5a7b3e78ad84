#pragma once

#include "output_line_list.h"

namespace solvane {

// The two legacy files of a schematic conversion.
struct SchematicFiles {
  OutputLineList schematic;  // .sch (WriteSchematic, EndSchematic)
  OutputLineList library;    // .lib (WriteSymbolLibrary)
};

}  // namespace solvane

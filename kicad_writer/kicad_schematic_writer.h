#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "schematic_records.h"

namespace solvane::kicad {

// The version of the s-expression schematic format written (KiCad 6.0's).
inline constexpr std::string_view kKicadSchematicVersion = "20211123";

struct KicadSchematicOptions {
  // The symbol library's nickname in the project's sym-lib-table (UTF-8):
  // every symbol is "<libraryName>:<symbol>".
  std::string libraryName;
  // The title block's date, the text the legacy .sch writes (Windows-1252).
  std::string dateText;
  // The Footprint field of a component (UTF-8), by its reference
  // (Windows-1252): "<library>:<footprint>" for every component the board
  // also holds.
  std::map<std::string, std::string> footprints;
};

// Where the .kicad_sch puts each net label (on the wire it names, see
// PlaceLabel), by the label's index in records.items.
std::unordered_map<std::size_t, SheetPoint> KicadLabelPlaces(const SchematicRecords& records);

// The path of each placed component's symbol in the .kicad_sch ("/<uuid>"),
// by reference (Windows-1252): the first placement of a reference, for a
// package placed unit by unit. Power symbols have none.
std::map<std::string, std::string> KicadSymbolPaths(const SchematicRecords& records);

// The sheet of one schematic conversion as a .kicad_sch file (UTF-8, "\n"
// line ends), made from the records only.
std::string WriteKicadSchematic(const SchematicRecords& records, const KicadSchematicOptions& options);

}  // namespace solvane::kicad

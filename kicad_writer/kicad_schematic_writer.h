#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "schematic_records.h"
#include "sheet_connectivity.h"

namespace solvane::kicad {

// The version of the s-expression schematic format written (KiCad 6.0's).
inline constexpr std::string_view kKicadSchematicVersion = "20211123";

struct KicadSchematicOptions {
  // The symbol library's nickname in the project's sym-lib-table (UTF-8):
  // every symbol is "<libraryName>:<symbol>".
  std::string libraryName;
  // The title block's title: the project's name (UTF-8).
  std::string title;
  // The Footprint field of a component (UTF-8), by its reference in the .kicad_sch
  // (Windows-1252): "<library>:<footprint>" for every component the board
  // also holds.
  std::map<std::string, std::string> footprints;
};

// The path of each placed component's symbol in the .kicad_sch ("/<uuid>"),
// by its reference there (Windows-1252). Only symbols that keep the file's
// DESIGNATOR have one (SymbolAnnotation::ownReference), for the board's
// footprint of that name. Of a package placed unit by unit, the last
// placement: the largest UUID, which KiCad 6's netlist lists first for a
// package of two units and "Update PCB from Schematic" links the footprint
// to (of more units it may take another, and then only moves the link).
std::map<std::string, std::string> KicadSymbolPaths(const SheetLayout& layout);

// The sheet of one schematic conversion as a .kicad_sch file (UTF-8, "\n"
// line ends), made from the records and their layout (LayOutSheet):
// - the paper of the Sheet record; a title block with the project's name,
//   the date of the conversion (yyyy-mm-dd), the schematic file's name
//   (comment 3, without its folder) and the converter (comment 4);
// - every library symbol a placement uses; every placed component with the
//   reference, unit and value of its annotation (SymbolAnnotation) and its
//   fields where FieldPlacesOf puts them;
// - wires, buses, junctions, notes and labels (where LayOutSheet puts them);
//   module frames as four graphic lines, which connect nothing.
std::string WriteKicadSchematic(const SchematicRecords& records, const SheetLayout& layout,
                                const KicadSchematicOptions& options);
// The same, laid out here.
std::string WriteKicadSchematic(const SchematicRecords& records, const KicadSchematicOptions& options);

}  // namespace solvane::kicad

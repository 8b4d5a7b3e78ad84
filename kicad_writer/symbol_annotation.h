#pragma once

// The references, units and values the .kicad_sch gives its symbols: an
// annotation KiCad accepts as it stands, so that annotating again ("keep
// existing annotation") changes nothing and the netlist export asks nothing.
// - A component keeps its DESIGNATOR. The units of one package (the same
//   reference and symbol, each unit placed once) share it; KiCad shows the
//   unit letter itself ("U1A") when the symbol has several units.
// - A component whose reference KiCad would not take as annotated (no
//   trailing digits) or that another package already holds gets the first
//   free number of its prefix ("JP" -> "JP1"), never a designator of the file.
// - A part without a DESIGNATOR keeps the legacy "#" and type name and is
//   numbered: "#FIDUCIAL1", "#FIDUCIAL2" ("#7400_1" after a digit); "#" keeps
//   it off the board, as KiCad does with every such reference.
// - Power symbols are "#PWR01", "#PWR02", ... in placement order.
// - Every unit of a package shows one value: the first VALUE any of its units
//   carries, else the first unit's type name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "schematic_records.h"

namespace solvane::kicad {

// One placed component whose library symbol the records hold.
struct SymbolAnnotation {
  std::size_t itemIndex = 0;    // its ComponentPlacement in records.items
  std::size_t symbolIndex = 0;  // its library symbol in records.symbols
  std::string reference;        // Windows-1252, without the unit letter
  std::int32_t unit = 1;        // PlacedUnit
  std::int32_t unitCount = 1;   // KicadUnitCount of its symbol
  std::string value;            // the package's value
  bool power = false;           // IsPowerSymbol
  bool designated = false;      // its reference is its own, not "#" and a type name
  // Its reference is the file's DESIGNATOR unchanged: the one a board
  // footprint of the same conversion is named by.
  bool ownReference = false;
};

// Every placement with a library symbol, in the order of records.items.
std::vector<SymbolAnnotation> AnnotateSymbols(const SchematicRecords& records);

// The letter KiCad shows after the reference of unit `unit` of a package of
// several units: "A" to "Z", then "AA", "AB", ... (LIB_SYMBOL::SubReference).
std::string UnitLetter(std::int32_t unit);

// The reference as KiCad shows it: with the unit letter when the symbol has
// several units.
std::string ShownReference(const SymbolAnnotation& annotation);

}  // namespace solvane::kicad

#pragma once

#include "display_list.h"
#include "schematic_records.h"

namespace solvane::preview {

// The schematic of one conversion as KiCad gets it in the .sch and .lib
// (sheet mils, Y down), one layer per kind of item, back to front:
// - "sheet": the paper of every Size record as a rectangle from the origin;
// - "symbol" and "pin": each placed component's symbol, the graphics and
//   visible pins of the unit the .kicad_sch places (and of unit 0, common to
//   all units), taken from its symbol's own frame (Y up) to the sheet by the
//   transform the .sch gives the part (kicad::PlacementMatrix);
// - "wire" and "bus": wires and buses;
// - "graphic": the four sides of a module frame;
// - "junction", "label", "note": junction dots, net labels (where
//   kicad::LayOutSheet puts them) and notes;
// - "reference" and "value": the component's texts as KiCad shows them
//   (the reference with its unit letter), where kicad::FieldPlacesOf puts
//   them, a hidden reference left out.
DisplayList SchematicDisplayList(const SchematicRecords& records);

}  // namespace solvane::preview

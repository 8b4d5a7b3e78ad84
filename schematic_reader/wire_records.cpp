// Records drawn on the sheet itself: wires, buses, junctions, notes and the
// frame of a Module record.
#include "schematic_reader.h"
#include "sheet_mapping.h"
#include "tango_fields.h"

namespace solvane {

SheetPoint SchematicReader::NextSheetPoint() {
  const SheetCoordinate x = MapSheetX(TangoCoordinate{NextNumberValue(*lexer)}, run->extent);
  const SheetCoordinate y = MapSheetY(TangoCoordinate{NextNumberValue(*lexer)}, run->extent);
  return {x, y};
}

// Inside a Part body a Line record is a stroke of the component's symbol;
// anywhere else it is a wire.
void SchematicReader::ReadLineRecord() {
  if (inPart) {
    ReadSymbolLine();
    return;
  }
  StorePendingPin();
  ReadWireLine(WireKind::wire, &records->counters.wireCount);
}

void SchematicReader::ReadWireRecord() {
  StorePendingPin();
  ReadWireLine(WireKind::wire, &records->counters.wireCount);
  labelPending = true;  // a NAME attribute that follows labels this wire
  lastWireItem = records->items.size() - 1;
}

void SchematicReader::ReadBusRecord() {
  StorePendingPin();
  CountOne(records->counters.busCount);
  ReadWireLine(WireKind::bus, nullptr);
}

// <keyword> x1 y1 x2 y2. Wires are counted once their fields are read (buses before).
void SchematicReader::ReadWireLine(WireKind kind, std::int32_t* countWhenRead) {
  const SheetPoint from = NextSheetPoint();
  const SheetPoint to = NextSheetPoint();
  if (countWhenRead != nullptr) CountOne(*countWhenRead);
  records->items.emplace_back(SheetWire{kind, from, to});
}

void SchematicReader::ReadJunctionRecord() {
  StorePendingPin();
  records->items.emplace_back(SheetJunction{NextSheetPoint()});
  CountOne(records->counters.junctionCount);
}

// Text "<note>" x y.
void SchematicReader::ReadTextRecord() {
  StorePendingPin();
  CountOne(records->counters.noteTextCount);
  std::string note = NextTextField(*lexer);
  const SheetPoint at = NextSheetPoint();
  records->items.emplace_back(SheetNote{std::move(note), at});
}

// Module a b c d: the rectangle with corners (a, b) and (c, d). Not counted as wires.
void SchematicReader::ReadModuleRecord() {
  StorePendingPin();
  const SheetPoint corner1 = NextSheetPoint();
  const SheetPoint corner2 = NextSheetPoint();
  records->items.emplace_back(ModuleFrame{corner1, corner2});
}

}  // namespace solvane

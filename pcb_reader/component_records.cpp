// Comp and Pad records.
#include <string>
#include <utility>

#include "board_units.h"
#include "coordinate_map.h"
#include "pad_rules.h"
#include "pcb_record_handlers.h"
#include "tango_fields.h"

namespace solvane::pcb {

void ReadCompRecord(PcbScan& scan) {
  CountOne(scan.records.counts.components);
  BoardComponent footprint;
  footprint.reference = NextTextField(scan.lexer);
  footprint.secondString = NextTextField(scan.lexer);
  footprint.value = NextTextField(scan.lexer);
  NextTextField(scan.lexer);  // 4th and 5th strings: not converted
  NextTextField(scan.lexer);
  if (footprint.value.empty()) footprint.value = footprint.secondString;

  footprint.position.x.value = NextNumberValue(scan.lexer);
  footprint.position.y.value = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 4);
  footprint.componentNumber = NextNumberText(scan.lexer);
  SkipNumbers(scan.lexer, 1);
  scan.records.AddComponent(std::move(footprint));
}

void ReadPadRecord(PcbScan& scan) {
  const std::string shapeCode(NextIdentifierText(scan.lexer));
  const std::int32_t sizeX = NextNumberValue(scan.lexer);
  const std::int32_t sizeY = NextNumberValue(scan.lexer);
  const std::int32_t drill = NextNumberValue(scan.lexer);
  SkipIdentifiers(scan.lexer, 2);
  std::string name = NextTextField(scan.lexer);
  const TangoPoint at{TangoCoordinate{NextNumberValue(scan.lexer)}, TangoCoordinate{NextNumberValue(scan.lexer)}};
  const std::int32_t net = NextNumberValue(scan.lexer);
  const std::string_view componentNumber = NextNumberText(scan.lexer);

  scan.records.LookUpComponent(componentNumber);
  const BoardModule* module = scan.records.currentModule();
  const PadShape shape = PadShapeOf(shapeCode);
  const PadAttribute attribute = PadAttributeOf(shapeCode, drill);
  // A free pad (component 0), a pad of a component not read yet, or any pad
  // before the first Comp record of the scan belongs to no module: the legacy
  // board leaves it out, the .kicad_pcb keeps it on its own.
  if (module == nullptr || module->componentNumber != componentNumber) {
    scan.records.AddFreePad({std::move(name), at, sizeX, sizeY, drill, net, shape, attribute});
    return;
  }

  Pad pad;
  pad.name = std::move(name);
  pad.shape = shape;
  pad.sizeX = ToBoardUnits(sizeX, "Pad size");
  pad.sizeY = ToBoardUnits(sizeY, "Pad size");
  pad.drill = ToBoardUnits(drill, "Drill");
  pad.orientation = 0;
  pad.offsetX = CheckedInt32(std::int64_t{at.x.value} - module->position.x.value, "Pad offset");
  pad.offsetY = CheckedInt32(std::int64_t{module->position.y.value} - at.y.value, "Pad offset");
  pad.boardOffset = ToBoardOffset(pad.offsetX, pad.offsetY, "Pad offset");
  pad.net = net;
  pad.attribute = attribute;
  scan.records.AddPadToCurrentModule(std::move(pad));
}

}  // namespace solvane::pcb

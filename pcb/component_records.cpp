// Comp and Pad records.
#include <string>
#include <utility>

#include "coordinate_map.h"
#include "pad_rules.h"
#include "pcb_fields.h"
#include "pcb_record_handlers.h"

namespace solvane::pcb {

void TangoPcb_tkcomp(PcbScan& scan) {
  CountOne(scan.state.stats.pcbComponentCount);
  Tfootprint footprint;
  footprint.reference = NextStringField(scan.lexer);
  footprint.secondString = NextStringField(scan.lexer);
  footprint.value = NextStringField(scan.lexer);
  NextStringField(scan.lexer);  // 4th and 5th strings: not converted
  NextStringField(scan.lexer);
  if (footprint.value.empty()) footprint.value = footprint.secondString;

  footprint.x = NextNumberValue(scan.lexer);
  footprint.y = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 4);
  footprint.componentNumber = NextNumberText(scan.lexer);
  SkipNumbers(scan.lexer, 1);
  scan.records.AddComponent(std::move(footprint));
}

void TangoPcb_tkpad(PcbScan& scan) {
  const std::string shapeCode(NextIdentifierText(scan.lexer));
  const std::int32_t sizeX = NextNumberValue(scan.lexer);
  const std::int32_t sizeY = NextNumberValue(scan.lexer);
  const std::int32_t drill = NextNumberValue(scan.lexer);
  SkipIdentifiers(scan.lexer, 2);
  std::string name = NextStringField(scan.lexer);
  const std::int32_t x = NextNumberValue(scan.lexer);
  const std::int32_t y = NextNumberValue(scan.lexer);
  const std::int32_t net = NextNumberValue(scan.lexer);
  const std::string componentNumber(NextNumberText(scan.lexer));

  scan.records.LookUpComponent(componentNumber);
  const Tmodulo* module = scan.records.currentModule();
  // A free pad (component 0), a pad of a component not read yet, or any pad
  // before the first Comp record of the scan belongs to no module: the legacy
  // board leaves it out, the .kicad_pcb keeps it on its own.
  if (module == nullptr || module->componentNumber != componentNumber) {
    scan.records.AddFreePad(
        {std::move(name), PadShape(shapeCode), PadAttribute(shapeCode, drill), x, y, sizeX, sizeY, drill, net});
    return;
  }

  Tpad pad;
  pad.name = std::move(name);
  pad.shape = PadShape(shapeCode);
  pad.sizeX = ToBoardUnits(sizeX, "Pad size");
  pad.sizeY = ToBoardUnits(sizeY, "Pad size");
  pad.drill = ToBoardUnits(drill, "Drill");
  pad.orientation = 0;
  pad.offsetX = CheckedInt32(std::int64_t{x} - module->x, "Pad offset");
  pad.offsetY = CheckedInt32(std::int64_t{module->y} - y, "Pad offset");
  // The writer multiplies the offsets by 10; refuse here what would not fit then.
  ToBoardUnits(pad.offsetX, "Pad offset");
  ToBoardUnits(pad.offsetY, "Pad offset");
  pad.net = net;
  pad.attribute = PadAttribute(shapeCode, drill);
  scan.records.AddPadToCurrentModule(std::move(pad));
}

}  // namespace solvane::pcb

// The KiCad symbol library (EESchema library format 2.3) written from the
// symbols of the scan.
#include "coordinate_map.h"
#include "schematic_converter.h"
#include "tango_fields.h"

namespace solvane {

namespace {

// Display code 3 means shown, so it gives " Y "; any other code, the default 3 aside, gives " N ".
const char* ShownFlag(std::int32_t displayCode) { return displayCode == 3 ? " Y " : " N "; }

// The TYPE field's offset from the symbol's origin, in Tango units and axes.
std::int32_t FieldOffset(std::string_view fieldText, std::int32_t origin) {
  // The parsed text is widened to 64 bits before the origin is subtracted, so the difference
  // cannot overflow before CheckedInt32 range-checks it; "120" against origin 100 gives 20.
  return CheckedInt32(std::int64_t{ParseTangoInteger(fieldText)} - origin);
}

}  // namespace

void SchematicConverter::gerar_lib() {
  // Stores a still-pending pin and clears pinPending before any symbol is written.
  checar_carga();
  OutputLineList& out = state.libraryOut;
  out.ReplaceFirst("EESchema-LIBRARY Version 2.3  Date: 17/8/2005-19:50:23");
  state.stats.symbolCount = CheckedInt32(static_cast<std::int64_t>(symbolList.size()), "Symbol count");
  // One DEF block per entry, in the order type names were first met.
  for (const auto& [name, symbol] : symbolList.entries()) {
    const Tcomponente& s = *symbol;
    const std::int32_t dx = FieldOffset(s.typeX, s.originX);
    const std::int32_t dy = FieldOffset(s.typeY, s.originY);
    out.Append("#");
    out.Append("# " + s.typeName);
    out.Append("#");
    out.Append("DEF " + s.typeName + " " + s.reference + " 0 40" + ShownFlag(s.pinNameCode) +
               ShownFlag(s.pinNumberCode) + IntText(s.unitCount) + " F N");
    out.Append("F0 \"" + s.reference + "\"  300 300 70 H V L C");
    out.Append("F1 \"" + s.typeName + "\" " + IntText(dx) + " " + IntText(dy) + " 70 H V L C");
    out.Append("DRAW");
    // Drawing lines come before pin lines; each list holds the first instance's lines followed by
    // those of later units merged in.
    for (const std::string& line : s.drawing) out.Append(line);
    for (const std::string& line : s.pins) out.Append(line);
    out.Append("ENDDRAW");
    out.Append("ENDDEF");
  }
  out.Append("#");
  out.Append("#End Library");
}

}  // namespace solvane

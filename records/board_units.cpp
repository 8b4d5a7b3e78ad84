/*
 * Converts Tango values to board units, scaling by ten with a 32-bit check. Every point and offset
 * goes through ToBoardUnits.
 */
#include "board_units.h"

namespace solvane::pcb {

std::int32_t ToBoardUnits(std::int64_t tangoValue, std::string_view what) {
  // 250000000 mils gives 2500000000, above the 32-bit maximum, so CheckedInt32 raises, naming
  // `what`.
  return CheckedInt32(tangoValue * kBoardUnitsPerTangoUnit, what);
}

BoardPoint ToBoardPoint(TangoPoint point, const Extent& extent) {
  // Each axis is mapped against the extent before it is scaled.
  return {BoardCoordinate{ToBoardUnits(MapXValue(point.x.value, extent), "Coordinate")},
          BoardCoordinate{ToBoardUnits(MapYValue(point.y.value, extent), "Coordinate")}};
}

BoardPoint ToBoardOffset(std::int64_t dx, std::int64_t dy, std::string_view what) {
  return {BoardCoordinate{ToBoardUnits(dx, what)}, BoardCoordinate{ToBoardUnits(dy, what)}};
}

}  // namespace solvane::pcb

#pragma once

#include <cstdint>
#include <string_view>

#include "coordinate_map.h"
#include "units.h"

// Tango units to board units: the one checked conversion of the PCB
// records. One Tango unit (a mil) is ten board units (0.0001 inch); a result
// outside 32 bits stops the conversion with "<what> <value> is out of the
// 32-bit range".
namespace solvane::pcb {

inline constexpr std::int32_t kBoardUnitsPerTangoUnit = 10;

// A length or relative coordinate, x10.
std::int32_t ToBoardUnits(std::int64_t tangoValue, std::string_view what);

// A point of the Tango file placed on the board: mapped against the extent
// (MapXValue, MapYValue), then x10. "Coordinate" names it in an error.
BoardPoint ToBoardPoint(TangoPoint point, const Extent& extent);

// A point relative to a module (Tango units, already relative), x10.
BoardPoint ToBoardOffset(std::int64_t dx, std::int64_t dy, std::string_view what);

}  // namespace solvane::pcb

#pragma once

// The checked conversions from the Tango file's frame into the sheet's: the
// drawing's left edge lands at X 500, and Y is reversed about its bottom edge,
// shifted to 500. A result outside the 32-bit range stops the conversion with
// "Coordinate <value> is out of the 32-bit range".
#include <cstdint>

#include "coordinate_map.h"
#include "units.h"

namespace solvane {

inline SheetCoordinate MapSheetX(TangoCoordinate x, const Extent& extent) {
  return SheetCoordinate{MapXValue(x.value, extent)};
}

inline SheetCoordinate MapSheetY(TangoCoordinate y, const Extent& extent) {
  return SheetCoordinate{MapYValue(y.value, extent)};
}

}  // namespace solvane

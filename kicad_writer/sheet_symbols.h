#pragma once

// Where a placed component's symbol lands on the sheet: the unit the
// .kicad_sch places, the transform of the symbol's own frame, and the points
// of its pins. The .kicad_sch writer, the sheet's connectivity and the
// preview all place symbols through these, so they agree on every point.
#include <cstdint>
#include <vector>

#include "orientation_matrix.h"
#include "schematic_records.h"

namespace solvane::kicad {

// A sheet point in 64 bits: a symbol's point placed far out may leave 32.
struct SheetXY {
  std::int64_t x = 0;
  std::int64_t y = 0;

  friend constexpr bool operator==(const SheetXY&, const SheetXY&) = default;
};

inline SheetXY XYOf(SheetPoint point) { return {point.x.value, point.y.value}; }

// The unit the .kicad_sch places: the part's own, 1 at least and at most
// the units its symbol has (KicadUnitCount).
std::int32_t PlacedUnit(const ComponentPlacement& part, const Tcomponente& symbol);

// Whether an item of the symbol's unit `itemUnit` belongs to a placement of
// `placedUnit`: unit 0 belongs to every unit.
inline bool BelongsToUnit(std::int32_t itemUnit, std::int32_t placedUnit) {
  return itemUnit == 0 || itemUnit == placedUnit;
}

// The transform of the part, as the legacy .sch gives it (OrientationMatrixOf),
// or KiCad's default when that file writes none.
OrientationMatrix PlacementMatrix(const ComponentPlacement& part);

// A point of the symbol's own frame (Y up) on the sheet (Y down).
SheetXY PlacedPoint(const ComponentPlacement& part, const OrientationMatrix& matrix, SymbolPoint point);

// A pin of a placed unit: the end that connects, on the sheet.
struct PlacedPin {
  const LibraryPin* pin = nullptr;
  SheetXY at;
};

// The pins of the unit the part places, in the symbol's order.
std::vector<PlacedPin> PlacedPins(const ComponentPlacement& part, const Tcomponente& symbol);

}  // namespace solvane::kicad

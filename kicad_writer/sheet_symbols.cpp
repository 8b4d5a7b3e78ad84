/*
 * Places a component's library symbol on the sheet. The part's unit is clamped to the symbol's
 * unit range, and its rotation and mirror become a matrix. Each pin of that unit, or of unit 0, is
 * carried through the matrix and offset by the part's origin.
 */
#include "sheet_symbols.h"

#include <algorithm>

#include "kicad_symbol_parts.h"

namespace solvane::kicad {

std::int32_t PlacedUnit(const ComponentPlacement& part, const Tcomponente& symbol) {
  return std::clamp(part.unit, 1, KicadUnitCount(symbol));
}

OrientationMatrix PlacementMatrix(const ComponentPlacement& part) {
  return OrientationMatrixOf(part.rotation, static_cast<std::int32_t>(part.mirror)).value_or(OrientationMatrix{});
}

SheetXY PlacedPoint(const ComponentPlacement& part, const OrientationMatrix& matrix, SymbolPoint point) {
  const std::int64_t x = point.x.value, y = point.y.value;
  // The sum is taken in 64 bits. For example, origin (1000, 500), matrix (1, 0, 0, -1) and pin
  // (100, 200) land at (1100, 300).
  return {part.origin.x.value + matrix.xx * x + matrix.xy * y, part.origin.y.value + matrix.yx * x + matrix.yy * y};
}

std::vector<PlacedPin> PlacedPins(const ComponentPlacement& part, const Tcomponente& symbol) {
  const std::int32_t unit = PlacedUnit(part, symbol);
  const OrientationMatrix matrix = PlacementMatrix(part);
  std::vector<PlacedPin> pins;
  for (const LibraryPin& pin : symbol.pins) {
    if (BelongsToUnit(pin.unit, unit)) pins.push_back({&pin, PlacedPoint(part, matrix, pin.position)});
  }
  return pins;
}

}  // namespace solvane::kicad

/*
 * Places a component's library symbol on the sheet. The unit it shows is clamped into the symbol's
 * KiCad unit range, and its legacy rotation and mirror give a transform matrix. Each pin of that
 * unit is moved by the matrix and then by the placement origin. PlacedPins runs the three steps in
 * that order.
 */
#include "sheet_symbols.h"

#include <algorithm>

#include "symbol_facts.h"

namespace solvane::layout {

std::int32_t PlacedUnit(const ComponentPlacement& part, const LibrarySymbol& symbol) {
  // A unit below 1 becomes 1, and one above the count becomes the highest unit: unit 5 of a 4-unit
  // symbol places unit 4.
  return std::clamp(part.unit, 1, KicadUnitCount(symbol));
}

SymbolTransform PlacementMatrix(const ComponentPlacement& part) { return LegacyTransform(part.rotation, part.mirror); }

SheetXY PlacedPoint(const ComponentPlacement& part, const SymbolTransform& matrix, SymbolPoint point) {
  const std::int64_t x = point.x.value, y = point.y.value;
  // The products are taken in 64 bits. With rotation 90 and mirror 0 the matrix is {0,-1,-1,0}, so
  // symbol point (10, 0) lands at the origin plus (0, -10).
  return {part.origin.x.value + matrix.x1 * x + matrix.y1 * y, part.origin.y.value + matrix.x2 * x + matrix.y2 * y};
}

std::vector<PlacedPin> PlacedPins(const ComponentPlacement& part, const LibrarySymbol& symbol) {
  const std::int32_t unit = PlacedUnit(part, symbol);
  const SymbolTransform matrix = PlacementMatrix(part);
  std::vector<PlacedPin> pins;
  for (const LibraryPin& pin : symbol.pins) {
    // The stored pointer points into symbol.pins, so the result is only usable while `symbol` and
    // its pin vector stay unchanged.
    if (BelongsToUnit(pin.unit, unit)) pins.push_back({&pin, PlacedPoint(part, matrix, pin.position)});
  }
  return pins;
}

}  // namespace solvane::layout

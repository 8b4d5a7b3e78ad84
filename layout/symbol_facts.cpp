/*
 * Reads the facts of a library symbol that the layout and the writers need: the unit of a drawing
 * item, the letter prefix of a reference, whether the symbol is a power symbol, and how many units
 * it has. KicadUnitCount builds on GraphicUnit.
 */
#include "symbol_facts.h"

#include <algorithm>
#include <variant>

namespace solvane::layout {

std::int32_t GraphicUnit(const SymbolGraphic& graphic) {
  // std::visit reads the `unit` field that each SymbolGraphic alternative carries.
  return std::visit([](const auto& item) { return item.unit; }, graphic);
}

std::string ReferencePrefix(std::string_view reference) {
  std::size_t end = reference.size();
  while (end > 0 && reference[end - 1] >= '0' && reference[end - 1] <= '9') --end;
  return std::string(end == 0 ? reference : reference.substr(0, end));
}

bool IsPowerSymbol(const LibrarySymbol& symbol) {
  // A symbol with no pins is refused here, because all_of alone is true on an empty range.
  return symbol.reference.starts_with('#') && !symbol.pins.empty() &&
         std::all_of(symbol.pins.begin(), symbol.pins.end(),
                     [](const LibraryPin& pin) { return pin.type == PinType::hiddenPowerInput; });
}

std::int32_t KicadUnitCount(const LibrarySymbol& symbol) {
  std::int32_t count = 1;
  // Unit 0 items (every unit) never raise the count above 1.
  for (const SymbolGraphic& graphic : symbol.drawing) count = std::max(count, GraphicUnit(graphic));
  for (const LibraryPin& pin : symbol.pins) count = std::max(count, pin.unit);
  return count;
}

}  // namespace solvane::layout

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sexpr_writer.h"

namespace solvane::kicad {

// What an item is, for its derived UUID.
enum class ItemKind : std::uint16_t {
  Footprint = 1,
  ReferenceText = 2,
  ValueText = 3,
  FootprintLine = 4,
  Pad = 5,
  Segment = 6,
  Via = 7,
  GraphicLine = 8,
  // The schematic, its symbols and the footprint library.
  Sheet = 16,
  Symbol = 17,
  SymbolPin = 18,
  Wire = 19,
  Bus = 20,
  Junction = 21,
  Label = 22,
  Note = 23,
  LibraryFootprint = 24,
};

// A UUID in KiCad's 8-4-4-4-12 form made from the item's kind, its
// component's number (the Tango text; "0" for items of the board itself),
// the module's index and the item's index: the hash of the component number,
// the kind, the module index (32 bits) and the item index (48 bits). The last
// three make it unique within one board; the same board gives the same UUIDs.
std::string DerivedUuid(ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                        std::uint64_t itemIndex);

// "(tstamp <uuid>)": the UUID of a board item, as the board and its
// footprints write it.
void WriteTstamp(SExpressionWriter& out, ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                 std::uint64_t itemIndex);

}  // namespace solvane::kicad

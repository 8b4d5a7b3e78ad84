#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvane::pcb {

// The pieces of KiCad's s-expression board format that Solvane writes. All
// of them depend on their arguments only: no locale, no clock, no randomness.

// One board unit of the legacy format, 0.0001 inch, in nanometres.
inline constexpr std::int64_t kNanometresPerBoardUnit = 2540;

// Board units as millimetres the way KiCad writes them: a plain decimal with
// up to six decimals and no trailing zeros ("2.54", "-0.635", "0", "12").
void AppendMillimetres(std::string& out, std::int64_t boardUnits);

// Schematic and symbol units (mils, 0.001 inch) as millimetres, written the
// same way ("2.54", "-0.0254").
inline void AppendMilsAsMillimetres(std::string& out, std::int64_t mils) { AppendMillimetres(out, mils * 10); }

// "(<keyword> <x> <y>)" with board units as millimetres; the same of
// schematic and symbol mils.
void AppendPoint(std::string& out, std::string_view keyword, std::int64_t x, std::int64_t y);
inline void AppendMilsPoint(std::string& out, std::string_view keyword, std::int64_t x, std::int64_t y) {
  AppendPoint(out, keyword, x * 10, y * 10);
}

// A Windows-1252 text as a quoted UTF-8 string: double quote and backslash
// escaped with a backslash, line ends written as \n and \r.
std::string Quoted(std::string_view windows1252);
// The same of a text that is UTF-8 already (a library nickname).
std::string QuotedUtf8(std::string_view utf8);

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

}  // namespace solvane::pcb

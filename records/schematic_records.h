#pragma once

// The records of one Tango schematic scan: what the schematic reader fills and
// the .sch and .lib writers read. Values are typed (coordinates in their unit,
// codes as enums, numbers as numbers); the writers alone format them into lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "conversion_host.h"
#include "symbol_list.h"
#include "tcomponente.h"
#include "units.h"

namespace solvane {

// Whether every component instance gets a library symbol of its own (the
// "V1.20" mark on the header line, confirmed by the user, or the user's choice).
enum class PerInstanceMode : std::int8_t { shared, perInstance };

// --- Sheet items, in file order -------------------------------------------

// The header a Size record writes: the paper of the last Sheet record (kept
// from one conversion to the next), the library the schematic names, the date
// of the record, and the Tango file it comes from.
struct SheetHeader {
  std::string paperName;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string libraryName;  // the project name without its extension
  LocalDateTime date;
  std::string sourceFile;   // the schematic file's name as text
};

// The fixed texts of the title block every converted sheet carries, in the
// legacy .sch and in the .kicad_sch alike (Windows-1252).
struct TitleBlockTexts {
  static constexpr std::string_view title = "Teste Convert";
  static constexpr std::string_view revision = "0.1";
  static constexpr std::string_view company = "Vastrel";
  static constexpr std::string_view convertedBy = "Convertido por Solvane.exe v 0.87 beta";
};

enum class WireKind : std::int8_t { wire, bus };

struct SheetWire {
  WireKind kind = WireKind::wire;
  SheetPoint from;
  SheetPoint to;
};

struct SheetJunction {
  SheetPoint at;
};

struct SheetNote {
  std::string text;
  SheetPoint at;
};

// A net label that a NAME attribute puts on the last wire.
struct SheetLabel {
  std::string text;
  SheetPoint at;  // the legacy place: 20 mils below the attribute's point
  // The place in SchematicRecords::items of the wire whose record the NAME
  // attribute follows; none when that wire was read by an earlier scan.
  std::optional<std::size_t> wireItem = std::nullopt;
};

// A Module record: a rectangle of four wires between two opposite corners.
struct ModuleFrame {
  SheetPoint corner1;
  SheetPoint corner2;
};

// A placed component: its block in the schematic.
struct ComponentPlacement {
  std::string typeName;
  std::string reference;
  std::string shownValue;  // the VALUE text, or the type name without one
  std::int32_t unitCount = 1;
  std::int32_t unit = 0;
  SheetPoint origin;
  SheetPoint referenceField;  // where the legacy .sch shows the reference
  SheetPoint valueField;      // where the legacy .sch shows the value
  std::int32_t rotation = 0;  // degrees; only 90, 180 and 270 turn anything
  Mirror mirror = Mirror::none;
  std::string value;  // the VALUE text; empty without one
  // Where Tango draws each attribute: its own point, mapped as every point of
  // the sheet. None for an attribute the part lacks (or whose point lies
  // outside the sheet's 32-bit range).
  std::optional<SheetPoint> designatorAt;
  std::optional<SheetPoint> valueAt;
  std::optional<SheetPoint> typeAt;
};

using SheetItem =
    std::variant<SheetHeader, SheetWire, SheetJunction, SheetNote, SheetLabel, ModuleFrame, ComponentPlacement>;

// The report's counts of one scan.
struct SchematicCounters {
  std::int32_t pinCount = 0;
  std::int32_t componentCount = 0;
  std::int32_t arcCount = 0;
  std::int32_t wireCount = 0;
  std::int32_t symbolLineCount = 0;
  std::int32_t symbolPolygonCount = 0;
  std::int32_t busCount = 0;
  std::int32_t junctionCount = 0;
  std::int32_t noteTextCount = 0;
  std::int32_t rectangleCount = 0;
  std::int32_t labelCount = 0;
  std::int32_t lineCount = 0;  // lines of the Tango file that the scan reached
};

// Everything one scan read. After an error the records hold what was complete
// when it happened: the items before it and the symbols of the finished parts.
struct SchematicRecords {
  PerInstanceMode perInstance = PerInstanceMode::shared;
  std::vector<SheetItem> items;
  SymbolList symbols;
  SchematicCounters counters;
};

}  // namespace solvane

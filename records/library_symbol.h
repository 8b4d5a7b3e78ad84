#pragma once

// The component and library-symbol records of a schematic scan: a placed
// component as read, and the drawing and pins of its symbol in the symbol's
// own frame (mils, relative to the part's reference point, mirrored and turned
// as the part is placed).
#include <cstdint>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "units.h"

namespace solvane {

// A component's mirror code, after the rotation and mirror pairs that Tango and
// KiCad express differently are rewritten. A code outside 0-3 is kept as read:
// it mirrors nothing and writes no transform line.
enum class Mirror : std::int32_t { none = 0, leftRight = 1, topBottom = 2, both = 3 };

enum class PinOrientation : std::int8_t { right, left, up, down };
enum class PinType : std::int8_t { passive, hiddenPowerInput };

// --- Library symbols, in the symbol's own frame ----------------------------

struct SymbolLine {
  SymbolPoint from;
  SymbolPoint to;
  std::int32_t unit = 0;
};

// How a Poly record closes: 0 closed and filled (the first point repeated),
// 1 filled as drawn, anything else an open polyline.
enum class PolylineFill : std::int8_t { closedFilled, filled, open };

struct SymbolPolyline {
  std::vector<SymbolPoint> points;  // as read, without the repeated first point
  PolylineFill fill = PolylineFill::open;
  std::int32_t unit = 0;
};

struct SymbolRectangle {
  SymbolPoint corner1;
  SymbolPoint corner2;
  std::int32_t unit = 0;
};

// Angles in tenths of a degree; `start` and `end` are the arc's end points.
struct SymbolArc {
  SymbolPoint centre;
  std::int32_t radius = 0;
  std::int32_t startAngle = 0;
  std::int32_t endAngle = 0;
  SymbolPoint start;
  SymbolPoint end;
  std::int32_t unit = 0;
};

using SymbolGraphic = std::variant<SymbolLine, SymbolPolyline, SymbolRectangle, SymbolArc>;

struct LibraryPin {
  std::string name;    // "~" when the pin has none
  std::string number;  // "~" when the pin has none
  SymbolPoint position;
  std::int32_t length = 0;
  PinOrientation orientation = PinOrientation::left;
  std::int32_t unit = 0;
  PinType type = PinType::passive;
};

// One placed component, read from a Part record and its body. The first
// instance of a type becomes that type's library symbol; later instances only
// lend it the drawing and pins of units it has not seen yet.
struct LibrarySymbol {
  std::string typeName;   // the TYPE text, plus the instance number in per-instance mode
  std::string reference;  // the DESIGNATOR text, such as U3
  std::string value;      // the VALUE text
  TangoPoint origin;      // the part's reference point
  TangoPoint typeField;   // where the TYPE attribute stands
  std::int32_t rotation = 0;  // degrees; only 90, 180 and 270 turn anything
  Mirror mirror = Mirror::none;
  std::int32_t unit = 0;       // the gate of the package this instance shows
  std::int32_t unitCount = 1;  // gates in the package
  std::vector<std::int32_t> units;  // units already merged into this symbol
  bool pinNumbersShown = true;
  bool pinNamesShown = true;
  std::vector<SymbolGraphic> drawing;
  std::vector<LibraryPin> pins;

  bool HasUnit(std::int32_t unitNumber) const { return unitIndex_.count(unitNumber) != 0; }
  void AddUnit(std::int32_t unitNumber) {
    unitIndex_.insert(unitNumber);
    units.push_back(unitNumber);
  }

 private:
  // The same units as `units`, for a constant-time test however many there are.
  std::unordered_set<std::int32_t> unitIndex_;
};

}  // namespace solvane

/*
 * Turns the library symbols of a scan into the lines of a legacy symbol library.
 * WriteSymbolLibrary first replaces the output's first line with the library header. It then
 * writes each symbol in list order: a banner, a DEF line, two field lines, and a DRAW block that
 * holds every graphic first and then every pin, whatever order they had. std::visit sends each
 * graphic to the AppendGraphic overload for its type. The symbol's origin is used only to place
 * the TYPE field, because graphics and pins already hold symbol-frame coordinates.
 */
#include "library_writer.h"

#include <string_view>
#include <variant>

#include "coordinate_map.h"

namespace solvane {

namespace {

// The blanks on both sides let the DEF line join two flags and the unit count with no separators
// of its own, giving "0 40 Y N 2 F N".
const char* ShownFlag(bool shown) { return shown ? " Y " : " N "; }

// The TYPE field's offset from the symbol's origin, in Tango units and axes.
std::int32_t FieldOffset(TangoCoordinate field, TangoCoordinate origin) {
  // The difference is taken in 64 bits, so only the result is range-checked. For example, a field
  // at x 1200 with an origin at 1000 gives 200.
  return CheckedInt32(std::int64_t{field.value} - origin.value);
}

char OrientationLetter(PinOrientation orientation) {
  switch (orientation) {
    case PinOrientation::right: return 'R';
    case PinOrientation::left: return 'L';
    case PinOrientation::up: return 'U';
    case PinOrientation::down: return 'D';
  }
  // This line is reached only by a value outside the four enumerators.
  return 'L';
}

// The reader's hidden power inputs become "W N" and every other pin becomes "P".
std::string_view PinTypeText(PinType type) { return type == PinType::hiddenPowerInput ? "W N" : "P"; }

void AppendGraphic(OutputLineList& out, const SymbolLine& line) {
  out.AppendJoined("P 2 ", line.unit, " 0 0 ", line.from.x.value, ' ', line.from.y.value, ' ', line.to.x.value,
                   ' ', line.to.y.value, " N");
}

// The point count, the points, the first point again when the polyline is
// closed, and " F" when it is filled.
void AppendGraphic(OutputLineList& out, const SymbolPolyline& polyline) {
  // A closed polyline with three points writes a count of 4 and repeats its first point. An empty
  // closedFilled polyline writes a count of 0 with no repeat, but still ends in " F".
  const bool closes = polyline.fill == PolylineFill::closedFilled && !polyline.points.empty();
  const std::int64_t count = static_cast<std::int64_t>(polyline.points.size()) + (closes ? 1 : 0);
  std::string line = JoinedText("P ", count, ' ', polyline.unit, " 0 0");
  for (const SymbolPoint& point : polyline.points) AppendPieces(line, ' ', point.x.value, ' ', point.y.value);
  if (closes) AppendPieces(line, ' ', polyline.points.front().x.value, ' ', polyline.points.front().y.value);
  if (polyline.fill != PolylineFill::open) line += " F";
  out.Append(line);
}

void AppendGraphic(OutputLineList& out, const SymbolRectangle& rectangle) {
  out.AppendJoined("S ", rectangle.corner1.x.value, ' ', rectangle.corner1.y.value, ' ', rectangle.corner2.x.value,
                   ' ', rectangle.corner2.y.value, " 0 ", rectangle.unit, " 0 N");
}

void AppendGraphic(OutputLineList& out, const SymbolArc& arc) {
  // The angles and both end points are written as the reader stored them, with nothing recomputed
  // here.
  out.AppendJoined("A ", arc.centre.x.value, ' ', arc.centre.y.value, ' ', arc.radius, ' ', arc.startAngle, ' ',
                   arc.endAngle, ' ', arc.unit, " 1 0 N ", arc.start.x.value, ' ', arc.start.y.value, ' ',
                   arc.end.x.value, ' ', arc.end.y.value);
}

void AppendPin(OutputLineList& out, const LibraryPin& pin) {
  out.AppendJoined("X ", pin.name, ' ', pin.number, ' ', pin.position.x.value, ' ', pin.position.y.value, ' ',
                   pin.length, ' ', OrientationLetter(pin.orientation), " 40 40 ", pin.unit, " 1 ",
                   PinTypeText(pin.type));
}

}  // namespace

void WriteSymbolLibrary(const SymbolList& symbols, OutputLineList& out) {
  out.ReplaceFirst("EESchema-LIBRARY Version 2.3  Date: 17/8/2005-19:50:23");
  for (const auto& [name, symbol] : symbols.entries()) {
    const LibrarySymbol& s = *symbol;
    const std::int32_t dx = FieldOffset(s.typeField.x, s.origin.x);
    const std::int32_t dy = FieldOffset(s.typeField.y, s.origin.y);
    out.Append("#");
    out.AppendJoined("# ", s.typeName);
    out.Append("#");
    out.AppendJoined("DEF ", s.typeName, ' ', s.reference, " 0 40", ShownFlag(s.pinNamesShown),
                     ShownFlag(s.pinNumbersShown), s.unitCount, " F N");
    out.AppendJoined("F0 \"", s.reference, "\"  300 300 70 H V L C");
    // Only the TYPE field is placed from the symbol's own data. The reference field always sits at
    // 300 300.
    out.AppendJoined("F1 \"", s.typeName, "\" ", dx, ' ', dy, " 70 H V L C");
    out.Append("DRAW");
    for (const SymbolGraphic& graphic : s.drawing) {
      // A SymbolGraphic alternative with no AppendGraphic overload fails to compile here.
      std::visit([&](const auto& record) { AppendGraphic(out, record); }, graphic);
    }
    for (const LibraryPin& pin : s.pins) AppendPin(out, pin);
    out.Append("ENDDRAW");
    out.Append("ENDDEF");
  }
  out.Append("#");
  out.Append("#End Library");
}

}  // namespace solvane

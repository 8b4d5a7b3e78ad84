// The symbol records of a Part body (Pin with its name and number, Line, Poly,
// Rectan, Arc), read into the symbol's own frame, and the merge of each
// finished component into the list of library symbols.
#include <cstdlib>
#include <iterator>
#include <utility>

#include "arc_geometry.h"
#include "coordinate_map.h"
#include "schematic_reader.h"
#include "schematic_tables.h"
#include "tango_fields.h"

namespace solvane {

using K = TangoTokenKind;

namespace {

bool TurnedQuarter(const LibrarySymbol& part) { return part.rotation == 90 || part.rotation == 270; }

SymbolPoint ToSymbolPoint(std::int32_t x, std::int32_t y) { return {SymbolCoordinate{x}, SymbolCoordinate{y}}; }

PinOrientation OrientationOfLetter(char letter) {
  switch (letter) {
    case 'R': return PinOrientation::right;
    case 'U': return PinOrientation::up;
    case 'D': return PinOrientation::down;
    default: return PinOrientation::left;
  }
}

// The two ends of a Pin record, relative to the part's origin.
struct PinEnds {
  std::int64_t x1, y1, x2, y2;
};

std::int64_t PinCoordinate(PinCoord coord, const PinEnds& ends) {
  switch (coord) {
    case PinCoord::x1: return ends.x1;
    case PinCoord::minusX1: return -ends.x1;
    case PinCoord::x2: return ends.x2;
    case PinCoord::minusX2: return -ends.x2;
    case PinCoord::y1: return ends.y1;
    case PinCoord::minusY1: return -ends.y1;
    case PinCoord::y2: return ends.y2;
    case PinCoord::minusY2: return -ends.y2;
  }
  return 0;
}

std::int64_t PinLength(PinSpan span, const PinEnds& ends) {
  switch (span) {
    case PinSpan::x2MinusX1: return ends.x2 - ends.x1;
    case PinSpan::x1MinusX2: return ends.x1 - ends.x2;
    case PinSpan::y1MinusY2: return ends.y1 - ends.y2;
    case PinSpan::y2MinusY1: return ends.y2 - ends.y1;
  }
  return 0;
}

// A direction code outside 0-3 says nothing about the pin's way. The pin then
// starts at its first end, mirrored as the drawing is, and runs to its second
// end along the axis on which they lie farther apart (X on a tie): R or L, U or
// D, by the sign of the difference; its length is that distance.
void PlacePinWithoutDirection(const PinEnds& ends, const LibrarySymbol& part, PendingPin& pin) {
  std::int64_t x1 = ends.x1, y1 = ends.y1, x2 = ends.x2, y2 = ends.y2;
  const bool quarter = TurnedQuarter(part);
  const Mirror mirror = part.mirror;
  const bool negateX = mirror == Mirror::both || (mirror == Mirror::leftRight && !quarter) ||
                       (mirror == Mirror::topBottom && quarter);
  const bool negateY = mirror == Mirror::both || (mirror == Mirror::topBottom && !quarter) ||
                       (mirror == Mirror::leftRight && quarter);
  if (negateX) x1 = -x1, x2 = -x2;
  if (negateY) y1 = -y1, y2 = -y2;
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  pin.position.x = SymbolCoordinate{CheckedInt32(x1)};
  pin.position.y = SymbolCoordinate{CheckedInt32(y1)};
  if (std::llabs(dx) >= std::llabs(dy)) {
    pin.orientation = dx >= 0 ? 'R' : 'L';
    pin.length = CheckedInt32(std::llabs(dx), "Pin length");
  } else {
    pin.orientation = dy > 0 ? 'U' : 'D';
    pin.length = CheckedInt32(std::llabs(dy), "Pin length");
  }
}

}  // namespace

void SchematicReader::MakeRelativeAndMirror(std::int32_t& x, std::int32_t& y) const {
  const LibrarySymbol& part = *currentComponent;
  std::int64_t rx = std::int64_t{x} - part.origin.x.value;
  std::int64_t ry = std::int64_t{y} - part.origin.y.value;
  const bool quarter = TurnedQuarter(part);
  switch (part.mirror) {
    case Mirror::leftRight: (quarter ? ry : rx) = -(quarter ? ry : rx); break;
    case Mirror::topBottom: (quarter ? rx : ry) = -(quarter ? rx : ry); break;
    case Mirror::both: rx = -rx, ry = -ry; break;
    default: break;
  }
  x = CheckedInt32(rx);
  y = CheckedInt32(ry);
}

// The next x y of a symbol record in the symbol's frame: relative to the
// part's origin, mirrored, then turned with the part.
SymbolPoint SchematicReader::NextSymbolPoint() {
  std::int32_t x = NextNumberValue(*lexer);
  std::int32_t y = NextNumberValue(*lexer);
  MakeRelativeAndMirror(x, y);
  RotateQuarter(x, y, currentComponent->rotation);
  return ToSymbolPoint(x, y);
}

// Pin x1 y1 x2 y2 kind direction . . . . f11 f12. The pin stays pending until
// the next symbol record or the end of the part, so that the Attr and Pindes
// records after it can name and number it.
void SchematicReader::ReadPinRecord() {
  CountOne(records->counters.pinCount);
  StorePendingPin();
  pinPending = true;
  const LibrarySymbol& part = *currentComponent;
  PinEnds ends{};
  const std::int64_t originX = part.origin.x.value;
  const std::int64_t originY = part.origin.y.value;
  ends.x1 = CheckedInt32(NextNumberValue(*lexer) - originX);
  ends.y1 = CheckedInt32(NextNumberValue(*lexer) - originY);
  ends.x2 = CheckedInt32(NextNumberValue(*lexer) - originX);
  ends.y2 = CheckedInt32(NextNumberValue(*lexer) - originY);
  const std::string_view kindText = NextNumberText(*lexer);
  const std::string_view directionText = NextNumberText(*lexer);
  const char direction = directionText.empty() ? '\0' : directionText.front();

  PendingPin& pin = pendingPin;
  const std::int32_t mirrorCode = static_cast<std::int32_t>(part.mirror);
  if (const PinPlacement* row = FindPinPlacement(direction, mirrorCode, TurnedQuarter(part))) {
    pin.orientation = row->orientation;
    pin.length = CheckedInt32(PinLength(row->length, ends), "Pin length");
    pin.position.x = SymbolCoordinate{CheckedInt32(PinCoordinate(row->x, ends))};
    pin.position.y = SymbolCoordinate{CheckedInt32(PinCoordinate(row->y, ends))};
  } else {
    PlacePinWithoutDirection(ends, part, pin);
  }
  pin.orientation = TurnPinOrientation(pin.orientation, part.rotation);

  SkipNumbers(*lexer, 4);
  const std::string_view field11 = NextNumberText(*lexer);
  const std::string_view field12 = NextNumberText(*lexer);
  const bool hiddenPower = kindText.starts_with('7') && field11 == "1" && field12 == "0";
  pin.type = hiddenPower ? PinType::hiddenPowerInput : PinType::passive;
  RotateQuarter(pin.position.x.value, pin.position.y.value, part.rotation);
}

// Attr <n> "<name>" . . . . <code> while a pin is pending: the pin's name, and
// whether the symbol shows pin names (code 3).
void SchematicReader::ReadPinName() {
  lexer->NextOfKind(K::tkNumber);
  pendingPin.name = NextTextField(*lexer);
  if (currentComponent) {
    SkipNumbers(*lexer, 4);
    currentComponent->pinNamesShown = NextNumberValue(*lexer) == 3;
  }
}

// Pindes "<number>" . . . . <code>: the pin's number, and whether the symbol
// shows pin numbers (code 3).
void SchematicReader::ReadPindesRecord() {
  pendingPin.number = NextTextField(*lexer);
  if (currentComponent) {
    SkipNumbers(*lexer, 4);
    currentComponent->pinNumbersShown = NextNumberValue(*lexer) == 3;
  }
}

void SchematicReader::StorePendingPin() {
  if (pinPending) StorePin();
}

void SchematicReader::StorePin() {
  PendingPin& pin = pendingPin;
  // Appended, not assigned from "~": GCC 12 takes that assignment for an
  // overlapping copy (-Wrestrict).
  if (pin.name.empty()) pin.name.push_back('~');
  if (pin.number.empty()) pin.number.push_back('~');
  if (currentComponent) {
    currentComponent->pins.push_back(LibraryPin{pin.name, pin.number, pin.position, pin.length,
                                                OrientationOfLetter(pin.orientation), currentComponent->unit,
                                                pin.type});
  }
  pinPending = false;
}

// Line x1 y1 x2 y2 inside a part: a stroke of the symbol.
void SchematicReader::ReadSymbolLine() {
  StorePendingPin();
  const SymbolPoint from = NextSymbolPoint();
  const SymbolPoint to = NextSymbolPoint();
  CountOne(records->counters.symbolLineCount);
  LibrarySymbol& part = *currentComponent;
  part.drawing.emplace_back(SymbolLine{from, to, part.unit});
}

// Poly n c, then n Pnt x y records. c = 0: a closed, filled polygon; c = 1:
// filled as drawn; anything else: an open polyline. A count below one reads no points.
void SchematicReader::ReadPolyRecord() {
  StorePendingPin();
  const std::int32_t count = NextNumberValue(*lexer);
  const std::int32_t closing = NextNumberValue(*lexer);
  CountOne(records->counters.symbolPolygonCount);
  LibrarySymbol& part = *currentComponent;
  SymbolPolyline polyline;
  polyline.fill = closing == 0 ? PolylineFill::closedFilled
                  : closing == 1 ? PolylineFill::filled
                                 : PolylineFill::open;
  polyline.unit = part.unit;
  for (std::int32_t i = 0; i < count; ++i) {
    lexer->NextOfKind(K::tkPnt);
    polyline.points.push_back(NextSymbolPoint());
  }
  part.drawing.emplace_back(std::move(polyline));
}

// Rectan x1 y1 x2 y2. A rectangle in the part CH10 also cancels a pending wire label.
void SchematicReader::ReadRectanRecord() {
  LibrarySymbol& part = *currentComponent;
  if (part.reference == "CH10") labelPending = false;
  StorePendingPin();
  CountOne(records->counters.rectangleCount);
  const SymbolPoint corner1 = NextSymbolPoint();
  const SymbolPoint corner2 = NextSymbolPoint();
  part.drawing.emplace_back(SymbolRectangle{corner1, corner2, part.unit});
}

// Arc cx cy radius start sweep, angles in degrees. The end points are worked
// out on the mirrored centre before the rotation turns them; the angles are
// kept as read (in tenths, reduced below one turn), not turned.
void SchematicReader::ReadArcRecord() {
  CountOne(records->counters.arcCount);
  StorePendingPin();
  std::int32_t cx = NextNumberValue(*lexer);
  std::int32_t cy = NextNumberValue(*lexer);
  const std::int32_t radius = NextNumberValue(*lexer);
  const std::int32_t start = NextNumberValue(*lexer);
  const std::int32_t sweep = NextNumberValue(*lexer);
  MakeRelativeAndMirror(cx, cy);
  std::int32_t a = CheckedInt32(10 * std::int64_t{start}, "Arc angle");
  std::int32_t e = CheckedInt32(10 * (std::int64_t{start} + sweep), "Arc angle");
  e = ReduceArcAngle(e);
  a = ReduceArcAngle(a);
  // Both angles are whole degrees: ten times a Tango angle, less whole turns.
  ArcPoint first = ArcEndPoint(cx, cy, radius, a / 10);
  ArcPoint second = ArcEndPoint(cx, cy, radius, e / 10);

  const LibrarySymbol& part = *currentComponent;
  RotateQuarter(first.x, first.y, part.rotation);
  RotateQuarter(second.x, second.y, part.rotation);
  RotateQuarter(cx, cy, part.rotation);
  if (e < a) {
    std::swap(a, e);
    std::swap(first, second);
  } else if (part.mirror == Mirror::topBottom) {
    std::swap(first, second);
  }
  if (part.rotation == 90) std::swap(first, second);

  currentComponent->drawing.emplace_back(SymbolArc{ToSymbolPoint(cx, cy), radius, a, e,
                                                   ToSymbolPoint(first.x, first.y),
                                                   ToSymbolPoint(second.x, second.y), part.unit});
}

// The first instance of a type becomes its library symbol; a later instance
// adds the drawing and pins of its unit when that unit is new to the symbol,
// and is dropped otherwise.
void SchematicReader::MergeSymbol(std::unique_ptr<LibrarySymbol> component) {
  const std::int32_t unit = component->unit;
  SymbolList& symbolList = records->symbols;
  LibrarySymbol* symbol = symbolList.Find(component->typeName);
  if (symbol == nullptr) {
    component->AddUnit(unit);
    std::string name = component->typeName;
    symbolList.Add(std::move(name), std::move(component));
    return;
  }
  if (symbol->HasUnit(unit)) return;
  symbol->drawing.insert(symbol->drawing.end(), std::make_move_iterator(component->drawing.begin()),
                         std::make_move_iterator(component->drawing.end()));
  symbol->pins.insert(symbol->pins.end(), std::make_move_iterator(component->pins.begin()),
                      std::make_move_iterator(component->pins.end()));
  symbol->AddUnit(unit);
}

}  // namespace solvane

// The symbol records of a Part body (Pin with its name and number, Line, Poly,
// Rectan, Arc), turned into library lines in the symbol's own coordinates, and
// the merge of each finished component into the list of library symbols.
#include <cstdlib>
#include <iterator>
#include <utility>

#include "arc_geometry.h"
#include "coordinate_map.h"
#include "schematic_converter.h"
#include "schematic_tables.h"
#include "tango_fields.h"

namespace solvane {

using K = TangoTokenKind;

namespace {

bool TurnedQuarter(const Tcomponente& part) { return part.rotation == 90 || part.rotation == 270; }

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
void PlacePinWithoutDirection(const PinEnds& ends, const Tcomponente& part, PendingPin& pin) {
  std::int64_t x1 = ends.x1, y1 = ends.y1, x2 = ends.x2, y2 = ends.y2;
  const bool quarter = TurnedQuarter(part);
  const bool negateX = part.mirror == 3 || (part.mirror == 1 && !quarter) || (part.mirror == 2 && quarter);
  const bool negateY = part.mirror == 3 || (part.mirror == 2 && !quarter) || (part.mirror == 1 && quarter);
  if (negateX) x1 = -x1, x2 = -x2;
  if (negateY) y1 = -y1, y2 = -y2;
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  pin.pinX = CheckedInt32(x1);
  pin.pinY = CheckedInt32(y1);
  if (std::llabs(dx) >= std::llabs(dy)) {
    pin.pinOrientation = dx >= 0 ? 'R' : 'L';
    pin.pinLength = CheckedInt32(std::llabs(dx), "Pin length");
  } else {
    pin.pinOrientation = dy > 0 ? 'U' : 'D';
    pin.pinLength = CheckedInt32(std::llabs(dy), "Pin length");
  }
}

}  // namespace

void SchematicConverter::MakeRelativeAndMirror(std::int32_t& x, std::int32_t& y) const {
  const Tcomponente& part = *currentComponent;
  std::int64_t rx = std::int64_t{x} - partOriginX;
  std::int64_t ry = std::int64_t{y} - partOriginY;
  const bool quarter = TurnedQuarter(part);
  switch (part.mirror) {
    case 1: (quarter ? ry : rx) = -(quarter ? ry : rx); break;
    case 2: (quarter ? rx : ry) = -(quarter ? rx : ry); break;
    case 3: rx = -rx, ry = -ry; break;
    default: break;
  }
  x = CheckedInt32(rx);
  y = CheckedInt32(ry);
}

void SchematicConverter::TransformSymbolPoint(std::int32_t& x, std::int32_t& y) const {
  MakeRelativeAndMirror(x, y);
  RotateQuarter(x, y, currentComponent->rotation);
}

void SchematicConverter::ReadSymbolPoint(std::int32_t& x, std::int32_t& y) {
  x = NextNumberValue(*lexer);
  y = NextNumberValue(*lexer);
  TransformSymbolPoint(x, y);
}

// Pin x1 y1 x2 y2 kind direction . . . . f11 f12. The pin stays pending until
// the next symbol record or the end of the part, so that the Attr and Pindes
// records after it can name and number it.
void SchematicConverter::TangoEsq_tkpin() {
  CountOne(state.stats.pinCount);
  checar_carga();
  pinPending = true;
  const Tcomponente& part = *currentComponent;
  PinEnds ends{};
  ends.x1 = CheckedInt32(std::int64_t{NextNumberValue(*lexer)} - partOriginX);
  ends.y1 = CheckedInt32(std::int64_t{NextNumberValue(*lexer)} - partOriginY);
  ends.x2 = CheckedInt32(std::int64_t{NextNumberValue(*lexer)} - partOriginX);
  ends.y2 = CheckedInt32(std::int64_t{NextNumberValue(*lexer)} - partOriginY);
  const std::string_view kindText = NextNumberText(*lexer);
  const std::string_view directionText = NextNumberText(*lexer);
  const char direction = directionText.empty() ? '\0' : directionText.front();

  PendingPin& pin = pendingPin;
  if (const PinPlacement* row = FindPinPlacement(direction, part.mirror, TurnedQuarter(part))) {
    pin.pinOrientation = row->orientation;
    pin.pinLength = CheckedInt32(PinLength(row->length, ends), "Pin length");
    pin.pinX = CheckedInt32(PinCoordinate(row->x, ends));
    pin.pinY = CheckedInt32(PinCoordinate(row->y, ends));
  } else {
    PlacePinWithoutDirection(ends, part, pin);
  }
  pin.pinOrientation = TurnPinOrientation(pin.pinOrientation, part.rotation);

  SkipNumbers(*lexer, 4);
  const std::string_view field11 = NextNumberText(*lexer);
  const std::string_view field12 = NextNumberText(*lexer);
  const bool hiddenPower = kindText.starts_with('7') && field11 == "1" && field12 == "0";
  pin.pinType = hiddenPower ? "W N" : "P";
  RotateQuarter(pin.pinX, pin.pinY, part.rotation);
}

// Attr <n> "<name>" . . . . <code> while a pin is pending: the pin's name, and
// whether the symbol shows pin names (code 3).
void SchematicConverter::ReadPinName() {
  lexer->NextOfKind(K::tkNumber);
  pendingPin.pinName = NextTextField(*lexer);
  if (currentComponent) {
    SkipNumbers(*lexer, 4);
    currentComponent->pinNameCode = NextNumberValue(*lexer);
  }
}

// Pindes "<number>" . . . . <code>: the pin's number, and whether the symbol
// shows pin numbers (code 3).
void SchematicConverter::TangoEsq_tkpindes() {
  pendingPin.pinNumber = NextTextField(*lexer);
  if (currentComponent) {
    SkipNumbers(*lexer, 4);
    currentComponent->pinNumberCode = NextNumberValue(*lexer);
  }
}

void SchematicConverter::checar_carga() {
  if (pinPending) guardar_pin();
}

void SchematicConverter::guardar_pin() {
  PendingPin& pin = pendingPin;
  // Appended, not assigned from "~": GCC 12 takes that assignment for an
  // overlapping copy (-Wrestrict).
  if (pin.pinName.empty()) pin.pinName.push_back('~');
  if (pin.pinNumber.empty()) pin.pinNumber.push_back('~');
  if (currentComponent) {
    currentComponent->pins.push_back(JoinedText("X ", pin.pinName, ' ', pin.pinNumber, ' ', pin.pinX, ' ',
                                                pin.pinY, ' ', pin.pinLength, ' ', pin.pinOrientation,
                                                " 40 40 ", currentComponent->unit, " 1 ", pin.pinType));
  }
  pinPending = false;
}

// Line x1 y1 x2 y2 inside a part: a stroke of the symbol.
void SchematicConverter::ReadSymbolLine() {
  checar_carga();
  std::int32_t x1, y1, x2, y2;
  ReadSymbolPoint(x1, y1);
  ReadSymbolPoint(x2, y2);
  CountOne(state.stats.symbolLineCount);
  Tcomponente& part = *currentComponent;
  part.drawing.push_back(JoinedText("P 2 ", part.unit, " 0 0 ", x1, ' ', y1, ' ', x2, ' ', y2, " N"));
}

// Poly n c, then n Pnt x y records. c = 0: a closed, filled polygon (the first
// point repeated); c = 1: filled as drawn; anything else: an open polyline.
// A count below one reads no points, and the line counts only the points it holds.
void SchematicConverter::TangoEsq_tkpoly() {
  checar_carga();
  const std::int32_t count = NextNumberValue(*lexer);
  const std::int32_t closing = NextNumberValue(*lexer);
  CountOne(state.stats.symbolPolygonCount);
  Tcomponente& part = *currentComponent;
  std::string points;
  std::string firstPoint;
  std::int64_t written = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    lexer->NextOfKind(K::tkPnt);
    std::int32_t x, y;
    ReadSymbolPoint(x, y);
    const std::size_t pointStart = points.size();
    AppendPieces(points, ' ', x, ' ', y);
    if (i == 0) firstPoint = points.substr(pointStart);
    ++written;
  }
  if (closing == 0 && written > 0) {
    points += firstPoint;
    ++written;
  }
  if (closing == 0 || closing == 1) points += " F";
  part.drawing.push_back(JoinedText("P ", written, ' ', part.unit, " 0 0", points));
}

// Rectan x1 y1 x2 y2. A rectangle in the part CH10 also cancels a pending wire label.
void SchematicConverter::TangoEsq_tkrectan() {
  Tcomponente& part = *currentComponent;
  if (part.reference == "CH10") labelPending = false;
  checar_carga();
  CountOne(state.stats.rectangleCount);
  std::int32_t x1, y1, x2, y2;
  ReadSymbolPoint(x1, y1);
  ReadSymbolPoint(x2, y2);
  part.drawing.push_back(JoinedText("S ", x1, ' ', y1, ' ', x2, ' ', y2, " 0 ", part.unit, " 0 N"));
}

// Arc cx cy radius start sweep, angles in degrees. The end points are worked
// out on the mirrored centre before the rotation turns them; the angles are
// written as read (in tenths, reduced below one turn), not turned.
void SchematicConverter::TangoEsq_tkarc() {
  CountOne(state.stats.arcCount);
  checar_carga();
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
  ArcPoint first = ArcEndPoint(cx, cy, radius, a);
  ArcPoint second = ArcEndPoint(cx, cy, radius, e);

  const Tcomponente& part = *currentComponent;
  RotateQuarter(first.x, first.y, part.rotation);
  RotateQuarter(second.x, second.y, part.rotation);
  RotateQuarter(cx, cy, part.rotation);
  if (e < a) {
    std::swap(a, e);
    std::swap(first, second);
  } else if (part.mirror == 2) {
    std::swap(first, second);
  }
  if (part.rotation == 90) std::swap(first, second);

  currentComponent->drawing.push_back(JoinedText("A ", cx, ' ', cy, ' ', radius, ' ', a, ' ', e, ' ', part.unit,
                                                 " 1 0 N ", first.x, ' ', first.y, ' ', second.x, ' ',
                                                 second.y));
}

// The first instance of a type becomes its library symbol; a later instance
// adds the drawing and pins of its unit when that unit is new to the symbol,
// and is dropped otherwise.
void SchematicConverter::guardar_comp(std::unique_ptr<Tcomponente> component) {
  std::string unitText = IntText(component->unit);
  Tcomponente* symbol = symbolList.Find(component->typeName);
  if (symbol == nullptr) {
    component->AddUnit(std::move(unitText));
    std::string name = component->typeName;
    symbolList.Add(std::move(name), std::move(component));
    return;
  }
  if (symbol->HasUnit(unitText)) return;
  symbol->drawing.insert(symbol->drawing.end(), std::make_move_iterator(component->drawing.begin()),
                         std::make_move_iterator(component->drawing.end()));
  symbol->pins.insert(symbol->pins.end(), std::make_move_iterator(component->pins.begin()),
                      std::make_move_iterator(component->pins.end()));
  symbol->AddUnit(std::move(unitText));
}

}  // namespace solvane

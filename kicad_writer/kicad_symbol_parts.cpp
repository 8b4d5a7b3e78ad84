#include "kicad_symbol_parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <variant>

#include "coordinate_map.h"
#include "unique_names.h"
#include "windows1252.h"

namespace solvane::kicad {
namespace {

// Legacy .lib sizes, in mils.
constexpr std::int32_t kFieldTextSize = 70;
constexpr std::int32_t kHiddenFieldTextSize = 50;
constexpr std::int32_t kPinTextSize = 40;
constexpr std::int32_t kPinNameOffset = 40;
constexpr std::int32_t kReferenceFieldX = 300;  // the F0 line's position
constexpr std::int32_t kReferenceFieldY = 300;

// The legacy body style of the items: the P and S lines write 0 (every body
// style), the A and X lines write 1.
constexpr std::int32_t kAllBodyStyles = 0;
constexpr std::int32_t kFirstBodyStyle = 1;

// (unit, body style) -> the items of that unit, in the symbol's order.
struct UnitItems {
  std::vector<const SymbolGraphic*> graphics;
  std::vector<const LibraryPin*> pins;
};
using UnitMap = std::map<std::pair<std::int32_t, std::int32_t>, UnitItems>;

std::int32_t GraphicBodyStyle(const SymbolGraphic& graphic) {
  return std::holds_alternative<SymbolArc>(graphic) ? kFirstBodyStyle : kAllBodyStyles;
}

// Only units with items of their own: an empty unit would not survive
// KiCad's save (layout::KicadUnitCount).
UnitMap ItemsByUnit(const LibrarySymbol& symbol) {
  UnitMap units;
  for (const SymbolGraphic& graphic : symbol.drawing) {
    units[{layout::GraphicUnit(graphic), GraphicBodyStyle(graphic)}].graphics.push_back(&graphic);
  }
  for (const LibraryPin& pin : symbol.pins) units[{pin.unit, kFirstBodyStyle}].pins.push_back(&pin);
  return units;
}

SymbolPoint At(std::int32_t x, std::int32_t y) { return {SymbolCoordinate{x}, SymbolCoordinate{y}}; }

void WriteFont(SExpressionWriter& out, std::int32_t sizeMils) {
  out.Open("font").Open("size").Millimetres<SymbolUnit>(sizeMils).Millimetres<SymbolUnit>(sizeMils).Close().Close();
}

void WriteProperty(SExpressionWriter& out, std::string_view name, std::string_view value, int id, SymbolPoint at,
                   bool hidden) {
  out.NewLine().Open("property").Text(name).Text(value).Open("id").Integer(id).Close();
  WriteAt(out, at, 0);
  out.NewLine().Open("effects");
  WriteFont(out, hidden ? kHiddenFieldTextSize : kFieldTextSize);
  if (hidden) {
    out.Token("hide");
  } else {
    out.Open("justify").Token("left").Close();
  }
  out.Close().CloseOnOwnLine();
}

void WriteShapeTail(SExpressionWriter& out, bool filled) {
  out.NewLine().Open("stroke").Open("width").Integer(0).Close().Open("type").Token("default").Close();
  out.Open("color").Integer(0).Integer(0).Integer(0).Integer(0).Close().Close();
  out.NewLine().Open("fill").Open("type").Token(filled ? "outline" : "none").Close().Close();
  out.CloseOnOwnLine();
}

void WritePolyline(SExpressionWriter& out, const std::vector<SymbolPoint>& points, bool filled) {
  out.NewLine().Open("polyline").NewLine().Open("pts");
  for (const SymbolPoint& point : points) out.NewLine().Point("xy", point);
  out.CloseOnOwnLine();
  WriteShapeTail(out, filled);
}

void WriteShape(SExpressionWriter& out, const SymbolLine& line) { WritePolyline(out, {line.from, line.to}, false); }

// A closed polygon repeats its first point, as the legacy P line does.
void WriteShape(SExpressionWriter& out, const SymbolPolyline& polyline) {
  std::vector<SymbolPoint> points = polyline.points;
  if (polyline.fill == PolylineFill::closedFilled && !points.empty()) points.push_back(points.front());
  WritePolyline(out, points, polyline.fill != PolylineFill::open);
}

void WriteShape(SExpressionWriter& out, const SymbolRectangle& rectangle) {
  out.NewLine().Open("rectangle").Point("start", rectangle.corner1).Point("end", rectangle.corner2);
  WriteShapeTail(out, false);
}

// The legacy arc runs counter-clockwise (Y up) from its start angle to its
// end angle, between the start and end points it gives; KiCad 6 wants a point
// on the arc between them. The middle point lies on the bisector of the two
// radii, on the side the sweep takes.
void WriteShape(SExpressionWriter& out, const SymbolArc& arc) {
  const double sx = arc.start.x.value - arc.centre.x.value;
  const double sy = arc.start.y.value - arc.centre.y.value;
  const double ex = arc.end.x.value - arc.centre.x.value;
  const double ey = arc.end.y.value - arc.centre.y.value;
  const double startLength = std::sqrt(sx * sx + sy * sy);
  const double endLength = std::sqrt(ex * ex + ey * ey);
  std::int32_t sweep = (arc.endAngle - arc.startAngle) % 3600;
  if (sweep <= 0) sweep += 3600;
  double dx = 0;
  double dy = 0;
  if (startLength > 0 && endLength > 0) {
    dx = sx / startLength + ex / endLength;
    dy = sy / startLength + ey / endLength;
  }
  double length = std::sqrt(dx * dx + dy * dy);
  if (sweep == 1800 || length < 1e-9) {
    // Half a turn (or a whole one): a quarter turn on from the start.
    dx = -sy;
    dy = sx;
    length = startLength;
  } else if (sweep > 1800) {
    dx = -dx;
    dy = -dy;
  }
  const double scale = length > 0 ? arc.radius / length : 0;
  // Rounded to tenths of a mil, which is the board unit.
  const auto tenths = [](double mils) { return static_cast<std::int64_t>(std::llround(mils * 10)); };
  out.NewLine().Open("arc").Point("start", arc.start);
  out.Point<BoardUnit>("mid", tenths(arc.centre.x.value + dx * scale), tenths(arc.centre.y.value + dy * scale));
  out.Point("end", arc.end);
  WriteShapeTail(out, false);
}

std::int32_t PinAngle(PinOrientation orientation) {
  switch (orientation) {
    case PinOrientation::right: return 0;
    case PinOrientation::up: return 90;
    case PinOrientation::left: return 180;
    case PinOrientation::down: return 270;
  }
  return 0;
}

void WritePin(SExpressionWriter& out, const LibraryPin& pin) {
  const bool powerInput = pin.type == PinType::hiddenPowerInput;
  out.NewLine().Open("pin").Token(powerInput ? "power_in" : "passive").Token("line");
  WriteAt(out, pin.position, PinAngle(pin.orientation));
  out.Open("length").Millimetres<SymbolUnit>(pin.length).Close();
  if (powerInput) out.Token("hide");
  for (const auto& [keyword, text] : {std::pair{"name", &pin.name}, std::pair{"number", &pin.number}}) {
    out.NewLine().Open(keyword).Text(*text).Open("effects");
    WriteFont(out, kPinTextSize);
    out.Close().Close();
  }
  out.CloseOnOwnLine();
}

}  // namespace

bool IsLegalSymbolNameByte(unsigned char byte) {
  if (byte < ' ') return false;
  switch (byte) {
    case ':':
    case '/':
    case '\\':
    case '<':
    case '>':
    case '"':
      return false;
    default:
      return true;
  }
}

std::string FixedSymbolName(std::string_view name) {
  if (name.empty()) return std::string(1, '_');
  std::string fixed(name);
  for (char& c : fixed) {
    if (!IsLegalSymbolNameByte(static_cast<unsigned char>(c))) c = '_';
  }
  return fixed;
}

std::vector<std::string> LibrarySymbolNames(const SymbolList& symbols) {
  std::vector<std::string> names;
  std::vector<bool> unchanged;  // a name is kept first by the symbol it comes from unchanged
  names.reserve(symbols.size());
  unchanged.reserve(symbols.size());
  for (const auto& entry : symbols.entries()) {
    names.push_back(FixedSymbolName(entry.first));
    unchanged.push_back(names.back() == entry.first);
  }
  return UniqueIgnoringCase(std::move(names), unchanged);
}

void WriteLibrarySymbol(SExpressionWriter& out, const LibrarySymbol& symbol, std::string_view fullName,
                        std::string_view unitNamePrefix) {
  const bool power = layout::IsPowerSymbol(symbol);
  out.NewLine().Open("symbol").Utf8Text(fullName);
  if (power) out.Open("power").Close();
  if (!symbol.pinNumbersShown) out.Open("pin_numbers").Token("hide").Close();
  out.Open("pin_names").Open("offset").Millimetres<SymbolUnit>(kPinNameOffset).Close();
  if (!symbol.pinNamesShown) out.Token("hide");
  out.Close();
  out.Open("in_bom").Token("yes").Close().Open("on_board").Token("yes").Close();

  const std::int32_t valueX = CheckedInt32(std::int64_t{symbol.typeField.x.value} - symbol.origin.x.value);
  const std::int32_t valueY = CheckedInt32(std::int64_t{symbol.typeField.y.value} - symbol.origin.y.value);
  const std::string reference =
      power ? std::string(layout::kPowerReferencePrefix) : layout::ReferencePrefix(symbol.reference);
  WriteProperty(out, "Reference", reference, 0, At(kReferenceFieldX, kReferenceFieldY), power);
  WriteProperty(out, "Value", symbol.typeName, 1, At(valueX, valueY), false);
  WriteProperty(out, "Footprint", "", 2, At(0, 0), true);
  WriteProperty(out, "Datasheet", "", 3, At(0, 0), true);

  for (const auto& [key, items] : ItemsByUnit(symbol)) {
    out.NewLine().Open("symbol").Text(std::string(unitNamePrefix) + "_" + IntText(key.first) + "_" + IntText(key.second));
    for (const SymbolGraphic* graphic : items.graphics) {
      std::visit([&](const auto& shape) { WriteShape(out, shape); }, *graphic);
    }
    for (const LibraryPin* pin : items.pins) WritePin(out, *pin);
    out.CloseOnOwnLine();
  }
  out.CloseOnOwnLine();
}

}  // namespace solvane::kicad

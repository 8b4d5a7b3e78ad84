/*
 * Renders a legacy library symbol (Tcomponente) as KiCad 6 symbol s-expression text and supplies
 * the naming helpers the writers share. AppendLibrarySymbol writes the header flags and four
 * properties, then one nested "(symbol ...)" block for each (unit, body style) key that
 * ItemsByUnit finds. Within a block, graphics come first through the AppendShape overloads, then
 * pins through AppendPin. Positions arrive in mils and reach the millimetre writer as tenths of a
 * mil, that is, multiplied by ten. LibrarySymbolNames fixes illegal bytes with FixedSymbolName and
 * makes the names unique with UniqueIgnoringCase.
 */
#include "kicad_symbol_parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <variant>

#include "coordinate_map.h"
#include "kicad_sexpr.h"
#include "unique_names.h"
#include "windows1252.h"

namespace solvane::kicad {
namespace {

using pcb::AppendMillimetres;
using pcb::AppendMilsAsMillimetres;
using pcb::AppendMilsPoint;
using pcb::Quoted;
using pcb::QuotedUtf8;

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
// Arcs and pins are keyed with body style 1 and the other graphics with 0, so one unit can produce
// two blocks, "<prefix>_1_0" and "<prefix>_1_1".
constexpr std::int32_t kFirstBodyStyle = 1;

// (unit, body style) -> the items of that unit, in the symbol's order.
struct UnitItems {
  // These point into the symbol's drawing and pins vectors, so they are valid only while that
  // symbol lives and is not resized.
  std::vector<const SymbolGraphic*> graphics;
  std::vector<const LibraryPin*> pins;
};
using UnitMap = std::map<std::pair<std::int32_t, std::int32_t>, UnitItems>;

std::int32_t GraphicUnit(const SymbolGraphic& graphic) {
  return std::visit([](const auto& item) { return item.unit; }, graphic);
}

std::int32_t GraphicBodyStyle(const SymbolGraphic& graphic) {
  return std::holds_alternative<SymbolArc>(graphic) ? kFirstBodyStyle : kAllBodyStyles;
}

// Only units with items of their own: an empty unit would not survive
// KiCad's save (KicadUnitCount).
UnitMap ItemsByUnit(const Tcomponente& symbol) {
  UnitMap units;
  for (const SymbolGraphic& graphic : symbol.drawing) {
    // operator[] creates a key on first use, so a unit or body style with no items never gets a
    // block.
    units[{GraphicUnit(graphic), GraphicBodyStyle(graphic)}].graphics.push_back(&graphic);
  }
  for (const LibraryPin& pin : symbol.pins) units[{pin.unit, kFirstBodyStyle}].pins.push_back(&pin);
  return units;
}

void Indent(std::string& out, int blanks) { out.append(static_cast<std::size_t>(blanks), ' '); }

void AppendXy(std::string& out, std::string_view keyword, std::int64_t x, std::int64_t y) {
  AppendMilsPoint(out, keyword, x, y);
}

void AppendXy(std::string& out, std::string_view keyword, SymbolPoint point) {
  AppendXy(out, keyword, point.x.value, point.y.value);
}

void AppendFont(std::string& out, std::int32_t sizeMils) {
  out += "(font (size ";
  AppendMilsAsMillimetres(out, sizeMils);
  out += ' ';
  AppendMilsAsMillimetres(out, sizeMils);
  out += "))";
}

// Hidden fields get the 50-mil font and "hide"; shown ones get 70 mils and "(justify left)". Every
// property is written at angle "0".
void AppendProperty(std::string& out, int indent, std::string_view name, std::string_view value, int id,
                    std::int32_t x, std::int32_t y, bool hidden) {
  Indent(out, indent);
  out += "(property ";
  out += Quoted(name);
  out += ' ';
  out += Quoted(value);
  out += " (id " + IntText(id) + ") ";
  AppendAt(out, x, y, "0");
  out += '\n';
  Indent(out, indent + 2);
  out += "(effects ";
  AppendFont(out, hidden ? kHiddenFieldTextSize : kFieldTextSize);
  out += hidden ? " hide" : " (justify left)";
  out += ")\n";
  Indent(out, indent);
  out += ")\n";
}

constexpr std::string_view kStroke = "(stroke (width 0) (type default) (color 0 0 0 0))";

void AppendShapeTail(std::string& out, int indent, bool filled) {
  Indent(out, indent + 2);
  out += kStroke;
  out += '\n';
  Indent(out, indent + 2);
  // "outline" fills the shape with its stroke colour; "none" leaves it empty.
  out += filled ? "(fill (type outline))\n" : "(fill (type none))\n";
  Indent(out, indent);
  out += ")\n";
}

void AppendPolyline(std::string& out, int indent, const std::vector<SymbolPoint>& points, bool filled) {
  Indent(out, indent);
  out += "(polyline\n";
  Indent(out, indent + 2);
  out += "(pts\n";
  for (const SymbolPoint& point : points) {
    Indent(out, indent + 4);
    AppendXy(out, "xy", point);
    out += '\n';
  }
  Indent(out, indent + 2);
  out += ")\n";
  AppendShapeTail(out, indent, filled);
}

void AppendShape(std::string& out, int indent, const SymbolLine& line) {
  AppendPolyline(out, indent, {line.from, line.to}, false);
}

// A closed polygon repeats its first point, as the legacy P line does.
void AppendShape(std::string& out, int indent, const SymbolPolyline& polyline) {
  // Works on a copy so that repeating the first point leaves the symbol's own list unchanged.
  std::vector<SymbolPoint> points = polyline.points;
  // Only closedFilled repeats the first point, but the fill on the next line is "outline" for
  // every fill other than open.
  if (polyline.fill == PolylineFill::closedFilled && !points.empty()) points.push_back(points.front());
  AppendPolyline(out, indent, points, polyline.fill != PolylineFill::open);
}

void AppendShape(std::string& out, int indent, const SymbolRectangle& rectangle) {
  Indent(out, indent);
  out += "(rectangle ";
  AppendXy(out, "start", rectangle.corner1);
  out += ' ';
  AppendXy(out, "end", rectangle.corner2);
  out += '\n';
  // Rectangles are written unfilled whatever the source says.
  AppendShapeTail(out, indent, false);
}

// The legacy arc runs counter-clockwise (Y up) from its start angle to its
// end angle, between the start and end points it gives; KiCad 6 wants a point
// on the arc between them. The middle point lies on the bisector of the two
// radii, on the side the sweep takes.
void AppendShape(std::string& out, int indent, const SymbolArc& arc) {
  // The vectors from the centre to the start and end points, in mils.
  const double sx = arc.start.x.value - arc.centre.x.value;
  const double sy = arc.start.y.value - arc.centre.y.value;
  const double ex = arc.end.x.value - arc.centre.x.value;
  const double ey = arc.end.y.value - arc.centre.y.value;
  const double startLength = std::sqrt(sx * sx + sy * sy);
  const double endLength = std::sqrt(ex * ex + ey * ey);
  // Angles are tenths of a degree. The sweep is brought into (0, 3600]: start 2700 and end 900
  // give -1800, which becomes 1800, and equal angles give 3600, a full turn.
  std::int32_t sweep = (arc.endAngle - arc.startAngle) % 3600;
  if (sweep <= 0) sweep += 3600;
  double dx = 0;
  double dy = 0;
  // The sum of the two unit radii points along their bisector. A zero-length radius leaves it at
  // zero, which sends the code to the fallback below.
  if (startLength > 0 && endLength > 0) {
    dx = sx / startLength + ex / endLength;
    dy = sy / startLength + ey / endLength;
  }
  double length = std::sqrt(dx * dx + dy * dy);
  // Opposite radii, or a full turn, sum to nothing useful. The start radius is turned a quarter
  // turn counter-clockwise, (-sy, sx), and its own length is used so the scale below is radius /
  // startLength.
  if (sweep == 1800 || length < 1e-9) {
    // Half a turn (or a whole one): a quarter turn on from the start.
    dx = -sy;
    dy = sx;
    length = startLength;
  } else if (sweep > 1800) {
    dx = -dx;
    dy = -dy;
  }
  // Moves the middle point to the arc's radius along that direction; with zero length the middle
  // point falls on the centre.
  const double scale = length > 0 ? arc.radius / length : 0;
  // Tenths of a mil: the board unit the millimetre writer takes.
  const auto tenths = [](double mils) { return static_cast<std::int64_t>(std::llround(mils * 10)); };
  Indent(out, indent);
  out += "(arc ";
  AppendXy(out, "start", arc.start);
  out += " (mid ";
  // The middle point is already in tenths of a mil, so it goes to AppendMillimetres directly
  // rather than through the mils helpers.
  AppendMillimetres(out, tenths(arc.centre.x.value + dx * scale));
  out += ' ';
  AppendMillimetres(out, tenths(arc.centre.y.value + dy * scale));
  out += ") ";
  AppendXy(out, "end", arc.end);
  out += '\n';
  AppendShapeTail(out, indent, false);
}

std::string_view PinAngle(PinOrientation orientation) {
  switch (orientation) {
    case PinOrientation::right: return "0";
    case PinOrientation::up: return "90";
    case PinOrientation::left: return "180";
    case PinOrientation::down: return "270";
  }
  return "0";
}

void AppendPin(std::string& out, int indent, const LibraryPin& pin) {
  // Only hidden power inputs become power_in and are hidden; every other pin type is written as
  // passive.
  const bool powerInput = pin.type == PinType::hiddenPowerInput;
  Indent(out, indent);
  out += powerInput ? "(pin power_in line " : "(pin passive line ";
  AppendAt(out, pin.position.x.value, pin.position.y.value, PinAngle(pin.orientation));
  out += " (length ";
  AppendMilsAsMillimetres(out, pin.length);
  out += powerInput ? ") hide\n" : ")\n";
  // The name, then the number, each converted from Windows-1252 and given a 40-mil font.
  for (const auto& [keyword, text] : {std::pair{"name", &pin.name}, std::pair{"number", &pin.number}}) {
    Indent(out, indent + 2);
    out += '(';
    out += keyword;
    out += ' ';
    out += Quoted(*text);
    out += " (effects ";
    AppendFont(out, kPinTextSize);
    out += "))\n";
  }
  Indent(out, indent);
  out += ")\n";
}

}  // namespace

void AppendAt(std::string& out, std::int64_t x, std::int64_t y, std::string_view angle) {
  out += "(at ";
  // Mils become board units through the times-ten in AppendMilsAsMillimetres: 100 mils gives
  // "2.54".
  AppendMilsAsMillimetres(out, x);
  out += ' ';
  AppendMilsAsMillimetres(out, y);
  out += ' ';
  out += angle;
  out += ')';
}

bool IsLegalSymbolNameByte(unsigned char byte) {
  // Control bytes below the blank are refused; bytes of 0x80 and above pass.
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
  // An empty name becomes "_" instead of an empty string.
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

std::string ReferencePrefix(std::string_view reference) {
  std::size_t end = reference.size();
  while (end > 0 && reference[end - 1] >= '0' && reference[end - 1] <= '9') --end;
  return std::string(end == 0 ? reference : reference.substr(0, end));
}

bool IsPowerSymbol(const Tcomponente& symbol) {
  // All three conditions must hold; a '#' reference with no pins is not a power symbol.
  return symbol.reference.starts_with('#') && !symbol.pins.empty() &&
         std::all_of(symbol.pins.begin(), symbol.pins.end(),
                     [](const LibraryPin& pin) { return pin.type == PinType::hiddenPowerInput; });
}

std::int32_t KicadUnitCount(const Tcomponente& symbol) {
  std::int32_t count = 1;
  // Takes the highest unit, so units with no items below it still count: items on units 1 and 3
  // only give 3.
  for (const SymbolGraphic& graphic : symbol.drawing) count = std::max(count, GraphicUnit(graphic));
  for (const LibraryPin& pin : symbol.pins) count = std::max(count, pin.unit);
  return count;
}

void AppendLibrarySymbol(std::string& out, const Tcomponente& symbol, std::string_view fullName,
                         std::string_view unitNamePrefix, int indent) {
  const bool power = IsPowerSymbol(symbol);
  Indent(out, indent);
  out += "(symbol ";
  out += QuotedUtf8(fullName);
  if (power) out += " (power)";
  if (!symbol.pinNumbersShown) out += " (pin_numbers hide)";
  out += " (pin_names (offset ";
  AppendMilsAsMillimetres(out, kPinNameOffset);
  // "hide" goes inside the pin_names list, after its offset.
  out += symbol.pinNamesShown ? "))" : ") hide)";
  out += " (in_bom yes) (on_board yes)\n";

  // The value field's position relative to the symbol origin, subtracted in 64 bits before being
  // narrowed by CheckedInt32.
  const std::int32_t valueX = CheckedInt32(std::int64_t{symbol.typeField.x.value} - symbol.origin.x.value);
  const std::int32_t valueY = CheckedInt32(std::int64_t{symbol.typeField.y.value} - symbol.origin.y.value);
  // Power symbols take "#PWR" as their reference, and the property is hidden through the power
  // flag passed as `hidden`.
  const std::string reference =
      power ? std::string(kPowerReferencePrefix) : ReferencePrefix(symbol.reference);
  AppendProperty(out, indent + 2, "Reference", reference, 0, kReferenceFieldX, kReferenceFieldY, power);
  AppendProperty(out, indent + 2, "Value", symbol.typeName, 1, valueX, valueY, false);
  // Footprint and Datasheet are written empty, hidden, at the origin, with ids 2 and 3 after
  // Reference 0 and Value 1.
  AppendProperty(out, indent + 2, "Footprint", "", 2, 0, 0, true);
  AppendProperty(out, indent + 2, "Datasheet", "", 3, 0, 0, true);

  for (const auto& [key, items] : ItemsByUnit(symbol)) {
    Indent(out, indent + 2);
    out += "(symbol ";
    // For example, prefix "R", unit 2 and body style 1 give "R_2_1"; the name is quoted from
    // Windows-1252.
    out += Quoted(std::string(unitNamePrefix) + "_" + IntText(key.first) + "_" + IntText(key.second));
    out += '\n';
    for (const SymbolGraphic* graphic : items.graphics) {
      // std::visit calls the AppendShape overload that matches the graphic's alternative.
      std::visit([&](const auto& shape) { AppendShape(out, indent + 4, shape); }, *graphic);
    }
    for (const LibraryPin* pin : items.pins) AppendPin(out, indent + 4, *pin);
    Indent(out, indent + 2);
    out += ")\n";
  }
  Indent(out, indent);
  out += ")\n";
}

}  // namespace solvane::kicad

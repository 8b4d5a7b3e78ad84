#include "schematic_preview.h"

#include <cstddef>
#include <map>
#include <type_traits>

#include "layer_styles.h"
#include "sheet_connectivity.h"
#include "sheet_symbols.h"
#include "symbol_fields.h"

namespace solvane::preview {
namespace {

// KiCad's default widths and sizes, in mils.
constexpr std::int64_t kLineWidth = 6;
constexpr std::int64_t kBusWidth = 12;
constexpr std::int64_t kJunctionRadius = 18;
constexpr std::int64_t kTextHeight = 60;
// KiCad's pin texts: their size, the name's distance from the pin's inner
// end (the library's pin name offset) and the number's from the pin's line.
constexpr std::int64_t kPinTextHeight = 40;
constexpr std::int64_t kPinNameOffset = 40;
constexpr std::int64_t kPinNumberOffset = 10;

Vertex At(SheetPoint point) { return {point.x.value, point.y.value}; }

// A symbol's own frame placed on the sheet, as layout::PlacedPoint places it.
struct Placement {
  const ComponentPlacement& part;
  layout::SymbolTransform matrix;

  Vertex operator()(SymbolPoint p) const {
    const layout::SheetXY at = layout::PlacedPoint(part, matrix, p);
    return Vertex::Clamped(at.x, at.y);
  }
  // Whether the transform keeps the turning sense of the list's axes: the
  // symbol's Y-up frame against the sheet's Y-down one.
  bool KeepsSense() const { return std::int64_t{matrix.x1} * matrix.y2 - std::int64_t{matrix.y1} * matrix.x2 > 0; }
};

class SheetDrawing {
 public:
  void Add(std::string_view layer, const Primitive& primitive) {
    layers_[std::string(layer)].push_back(list_.primitives.Add(primitive));
  }

  DisplayList Finish() && {
    list_.unitsPerMil = 1;
    list_.background = std::string(kSchematicBackground);
    list_.primitives.shrink_to_fit();
    for (const LayerStyle& style : SchematicLayerStyles()) {
      std::vector<std::uint32_t> items;
      if (auto layer = layers_.find(style.name); layer != layers_.end()) items = std::move(layer->second);
      items.shrink_to_fit();
      list_.layers.push_back({std::string(style.name), std::string(style.colour), std::move(items)});
    }
    return std::move(list_);
  }

 private:
  DisplayList list_;
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> layers_;
};

void AddGraphic(SheetDrawing& d, const Placement& place, const SymbolLine& line) {
  d.Add("symbol", Line(place(line.from), place(line.to), kLineWidth));
}

void AddGraphic(SheetDrawing& d, const Placement& place, const SymbolPolyline& polyline) {
  Primitive p;
  p.shape = polyline.fill == PolylineFill::open ? Shape::polyline : Shape::polygon;
  p.filled = polyline.fill != PolylineFill::open;
  p.width = kLineWidth;
  std::vector<Vertex> points;
  for (const SymbolPoint& point : polyline.points) points.push_back(place(point));
  p.points = points;
  d.Add("symbol", p);
}

void AddGraphic(SheetDrawing& d, const Placement& place, const SymbolRectangle& rectangle) {
  d.Add("symbol", Rectangle(place(rectangle.corner1), place(rectangle.corner2), kLineWidth, false));
}

// Tango's arcs turn counterclockwise (in the symbol's Y-up frame) from start to end.
void AddGraphic(SheetDrawing& d, const Placement& place, const SymbolArc& arc) {
  Primitive p;
  p.shape = Shape::arc;
  p.a = place(arc.centre);
  p.b = place(arc.start);
  p.c = place(arc.end);
  p.radius = arc.radius;
  p.width = kLineWidth;
  p.increasing = place.KeepsSense();
  d.Add("symbol", p);
}

SymbolPoint PinEnd(const LibraryPin& pin) {
  SymbolPoint end = pin.position;
  switch (pin.orientation) {
    case PinOrientation::right: end.x.value += pin.length; break;
    case PinOrientation::left: end.x.value -= pin.length; break;
    case PinOrientation::up: end.y.value += pin.length; break;
    case PinOrientation::down: end.y.value -= pin.length; break;
  }
  return end;
}

// A pin's name inside the body, beyond its inner end, and its number over
// the middle of its line, as KiCad draws them when the symbol shows them:
// along the pin as it lies on the sheet, reading up the page beside a
// vertical pin.
void AddPinTexts(SheetDrawing& d, const LibrarySymbol& symbol, const LibraryPin& pin, Vertex outer, Vertex inner) {
  const bool vertical = outer.x == inner.x && outer.y != inner.y;
  // Towards the body along the pin, on the sheet: +1 or -1.
  const std::int64_t inward = vertical ? (inner.y > outer.y ? 1 : -1) : (inner.x >= outer.x ? 1 : -1);
  if (symbol.pinNamesShown && !pin.name.empty() && pin.name != "~") {
    Primitive name = Text(pin.name, inner, kPinTextHeight, TextAnchor::start, TextBaseline::centre);
    name.vertical = vertical;
    if (vertical) {
      name.a.y = Clamp32(std::int64_t{inner.y} + inward * kPinNameOffset);
      name.anchor = inward < 0 ? TextAnchor::start : TextAnchor::end;  // a vertical text runs up
    } else {
      name.a.x = Clamp32(std::int64_t{inner.x} + inward * kPinNameOffset);
      name.anchor = inward > 0 ? TextAnchor::start : TextAnchor::end;
    }
    d.Add("pin name", name);
  }
  if (symbol.pinNumbersShown && !pin.number.empty()) {
    const Vertex middle{Clamp32((std::int64_t{outer.x} + inner.x) / 2), Clamp32((std::int64_t{outer.y} + inner.y) / 2)};
    Primitive number = Text(pin.number, middle, kPinTextHeight, TextAnchor::middle, TextBaseline::bottom);
    number.vertical = vertical;
    if (vertical) {
      number.a.x = Clamp32(std::int64_t{middle.x} - kPinNumberOffset);
    } else {
      number.a.y = Clamp32(std::int64_t{middle.y} - kPinNumberOffset);
    }
    d.Add("pin number", number);
  }
}

void AddPart(SheetDrawing& d, const ComponentPlacement& part, const layout::SymbolAnnotation& annotation,
             const LibrarySymbol& symbol) {
  const Placement place{part, layout::PlacementMatrix(part)};
  for (const SymbolGraphic& graphic : symbol.drawing) {
    std::visit(
        [&](const auto& g) {
          if (layout::BelongsToUnit(g.unit, annotation.unit)) AddGraphic(d, place, g);
        },
        graphic);
  }
  for (const LibraryPin& pin : symbol.pins) {
    if (pin.type == PinType::hiddenPowerInput || !layout::BelongsToUnit(pin.unit, annotation.unit)) continue;
    const Vertex outer = place(pin.position), inner = place(PinEnd(pin));
    d.Add("pin", Line(outer, inner, kLineWidth));
    AddPinTexts(d, symbol, pin, outer, inner);
  }
  // The fields as KiCad draws them: horizontal, running right from their point.
  const layout::SymbolFieldPlaces fields = layout::FieldPlacesOf(part, annotation);
  if (!fields.reference.hidden) {
    d.Add("reference", Text(layout::ShownReference(annotation), At(fields.reference.at), kTextHeight,
                            TextAnchor::start, TextBaseline::centre));
  }
  d.Add("value", Text(annotation.value, At(fields.value.at), kTextHeight, TextAnchor::start, TextBaseline::centre));
}

void AddWire(SheetDrawing& d, WireKind kind, Vertex from, Vertex to) {
  if (kind == WireKind::bus) {
    d.Add("bus", Line(from, to, kBusWidth));
  } else {
    d.Add("wire", Line(from, to, kLineWidth));
  }
}

void AddItem(SheetDrawing& d, const SheetItem& item, std::size_t index, const layout::SheetLayout& layout) {
  std::visit(
      [&](const auto& record) {
        using Record = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<Record, SheetHeader>) {
          d.Add("sheet", Rectangle({0, 0}, {record.width, record.height}, kLineWidth, false));
        } else if constexpr (std::is_same_v<Record, SheetWire>) {
          AddWire(d, record.kind, At(record.from), At(record.to));
        } else if constexpr (std::is_same_v<Record, SheetJunction>) {
          d.Add("junction", Circle(At(record.at), kJunctionRadius, 0, true));
        } else if constexpr (std::is_same_v<Record, SheetNote>) {
          d.Add("note", Text(record.text, At(record.at), kTextHeight, TextAnchor::start, TextBaseline::bottom));
        } else if constexpr (std::is_same_v<Record, SheetLabel>) {
          d.Add("label", Text(record.text, At(layout.labelAt.at(index)), kTextHeight, TextAnchor::start,
                              TextBaseline::bottom));
        } else if constexpr (std::is_same_v<Record, ModuleFrame>) {
          // Four graphic lines, clockwise from the first corner.
          const Vertex a = At(record.corner1), c = At(record.corner2);
          const Vertex corners[] = {a, {c.x, a.y}, c, {a.x, c.y}};
          for (std::size_t i = 0; i < 4; ++i) d.Add("graphic", Line(corners[i], corners[(i + 1) % 4], kLineWidth));
        }
      },
      item);
}

}  // namespace

DisplayList SchematicDisplayList(const SchematicRecords& records) {
  SheetDrawing drawing;
  const layout::SheetLayout layout = layout::LayOutSheet(records);
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    AddItem(drawing, records.items[index], index, layout);
  }
  // Placed components with a library symbol, as the .kicad_sch holds them.
  for (const layout::SymbolAnnotation& annotation : layout.symbols) {
    AddPart(drawing, std::get<ComponentPlacement>(records.items[annotation.itemIndex]), annotation,
            *records.symbols.entries()[annotation.symbolIndex].second);
  }
  return std::move(drawing).Finish();
}

}  // namespace solvane::preview

/*
 * Builds the board preview as a display list from the scanned records and the board's page layout.
 * BoardDisplayList adds modules first (texts, drawing lines, pads), then free footprints, then the
 * board's own items when the records keep them; every position is moved by the page shift and
 * clamped to 32 bits. BoardDrawing stores each primitive once in the list's pool and keeps, per
 * layer name, the numbers of the primitives drawn on it. Finish then lays the layers out in the
 * order BoardLayerStyles gives and fixes the units at 10 per mil.
 */
#include "board_preview.h"

#include <algorithm>
#include <array>
#include <map>

#include "board_page.h"
#include "board_placement.h"
#include "board_layers.h"
#include "layer_styles.h"

namespace solvane::preview {
namespace {

using pcb::BoardLine;
using pcb::PadAttribute;
using pcb::PadShape;
using pcb::Pad;

// The sum is taken in 64 bits and then clamped, so a point near the 32-bit edge saturates instead
// of wrapping.
Vertex Offset(Vertex origin, BoardPoint offset) {
  return Vertex::Clamped(std::int64_t{origin.x} + offset.x.value, std::int64_t{origin.y} + offset.y.value);
}

// The primitives of each layer while the board is walked, then the layers in
// drawing order. What goes on every copper layer is kept once.
class BoardDrawing {
 public:
  // Copper order is layer 15, then inner layers 1 to innerLayers, then layer 0; with innerLayers 2
  // that is 15, 1, 2, 0. Creating each map entry here is what keeps every declared copper layer in
  // the list even when nothing is drawn on it.
  explicit BoardDrawing(std::int32_t innerLayers) {
    copper_.push_back(layout::KicadLayerNameOf(15));
    for (std::int32_t inner = 1; inner <= innerLayers; ++inner) copper_.push_back(layout::KicadLayerNameOf(inner));
    copper_.push_back(layout::KicadLayerNameOf(0));
    for (const std::string_view name : copper_) layers_[std::string(name)];
  }

  // The layer is created on first use; a name that BoardLayerStyles does not list is dropped by
  // Finish, with its primitives left unreferenced in the pool.
  void Add(std::string_view layer, const Primitive& primitive) {
    layers_[std::string(layer)].push_back(list_.primitives.Add(primitive));
  }
  // One pool entry whose number goes onto every copper layer, so a drilled pad or via costs a
  // single primitive however many layers it shows on.
  void AddOnCopper(const Primitive& primitive) {
    const std::uint32_t item = list_.primitives.Add(primitive);
    for (const std::string_view name : copper_) layers_[std::string(name)].push_back(item);
  }

  // Rvalue-qualified because it moves the list out, which leaves the drawing spent. Layers come
  // out in style order, and a styled name with no entry is skipped.
  DisplayList Finish() && {
    list_.unitsPerMil = 10;
    list_.background = std::string(kBoardBackground);
    list_.primitives.shrink_to_fit();
    for (const LayerStyle& style : BoardLayerStyles()) {
      const auto layer = layers_.find(std::string(style.name));
      if (layer == layers_.end()) continue;
      layer->second.shrink_to_fit();
      list_.layers.push_back({std::string(style.name), std::string(style.colour), std::move(layer->second)});
    }
    return std::move(list_);
  }

 private:
  std::vector<std::string_view> copper_;
  DisplayList list_;
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> layers_;
};

std::string_view LayerName(std::int32_t legacyLayer) { return layout::KicadLayerNameOf(legacyLayer); }

// With the default origin of (0, 0), the line keeps the coordinates it already has.
void AddLine(BoardDrawing& drawing, const BoardLine& line, Vertex origin = {}) {
  drawing.Add(LayerName(line.kicadLayer), Line(Offset(origin, line.from), Offset(origin, line.to), line.width));
}

// The copper of a pad centred on `centre`.
Primitive PadCopper(const Pad& pad, Vertex centre) {
  // A rectangle splits odd sizes so the total stays exact: sx 5 gives -2 to +3. An oval is a
  // round-ended line as thick as its narrow side: sx 600 and sy 200 give reach 200, a line from
  // -200 to +200 along X, 200 wide, 600 overall. An oval with equal sides, like a round pad,
  // becomes a disc of radius sx/2, and sizeY is not used.
  const std::int64_t sx = pad.sizeX, sy = pad.sizeY;
  const auto at = [centre](std::int64_t dx, std::int64_t dy) { return Vertex::Clamped(centre.x + dx, centre.y + dy); };
  switch (pad.shape) {
    case PadShape::Rect:
      return Rectangle(at(-sx / 2, -sy / 2), at(sx - sx / 2, sy - sy / 2), 0, true);
    case PadShape::Oval:
      if (sx != sy) {
        const std::int64_t reach = (std::max(sx, sy) - std::min(sx, sy)) / 2;
        const std::int64_t alongX = sx > sy ? reach : 0, alongY = sx > sy ? 0 : reach;
        return Line(at(-alongX, -alongY), at(alongX, alongY), std::min(sx, sy));
      }
      break;
    case PadShape::Round:
      break;
  }
  return Circle(centre, sx / 2, 0, true);
}

// KiCad puts no copper around a non-plated round hole at least as wide as
// its round pad (PAD::FlashLayer): only the hole is there.
bool HoleOnly(const Pad& pad) {
  return pad.attribute == PadAttribute::Meca && pad.shape == PadShape::Round && pad.drill >= pad.sizeX;
}

// A surface-mount pad goes only on layer 15 and gets no hole. Any other pad gets copper on every
// copper layer unless HoleOnly holds, and a hole only when its drill is above zero.
void AddPad(BoardDrawing& drawing, const Pad& pad, Vertex centre) {
  if (pad.attribute == PadAttribute::Smd) {
    drawing.Add(LayerName(15), PadCopper(pad, centre));
    return;
  }
  if (!HoleOnly(pad)) drawing.AddOnCopper(PadCopper(pad, centre));
  if (pad.drill > 0) drawing.Add(kHoleLayer, Circle(centre, pad.drill / 2, 0, true));
}

void AddTexts(BoardDrawing& drawing, std::string_view reference, std::string_view value, Vertex origin,
              const layout::ModuleTextOptions& texts) {
  // Empty texts draw nothing; free footprints pass an empty value, so they show only a reference.
  // The reference and value sit at opposite signs of the same Y offset from the origin.
  const auto add = [&](std::string_view text, std::int32_t offsetY) {
    if (text.empty()) return;
    const Vertex at = Vertex::Clamped(origin.x, std::int64_t{origin.y} + offsetY);
    drawing.Add(LayerName(layout::kModuleTextLayer),
                Text(text, at, layout::kModuleTextSize, TextAnchor::middle, TextBaseline::centre));
  };
  if (!texts.hideReferences) add(reference, layout::kModuleTextOffsetY);
  if (!texts.hideValues) add(value, -layout::kModuleTextOffsetY);
}

// The board's own items, moved by `shift` as the .kicad_pcb moves them.
void AddBoardItems(BoardDrawing& drawing, const pcb::BoardRecords& records, Vertex shift) {
  // Within a layer this order is the drawing order: tracks, polygon edges, free lines, the
  // outline, then vias.
  for (const BoardLine& track : records.tracks()) AddLine(drawing, track, shift);
  for (const BoardLine& edge : records.polygonSegments()) AddLine(drawing, edge, shift);
  // Free lines are kept in Tango coordinates, so FreeBoardLine converts them against the extent
  // before they are drawn.
  for (const pcb::FreeLine& free : records.freeLines()) {
    AddLine(drawing, layout::FreeBoardLine(free, records.extent), shift);
  }
  // When the board has no outline of its own, the extent's rectangle stands in for it.
  if (!layout::HasOutline(records)) {
    for (const BoardLine& edge : layout::ExtentOutline(records.extent)) AddLine(drawing, edge, shift);
  }
  for (const pcb::BoardVia& via : records.vias()) {
    const Vertex at = Offset(shift, via.at);
    drawing.AddOnCopper(Circle(at, via.diameter / 2, 0, true));
    drawing.Add(kHoleLayer, Circle(at, layout::ViaDrill(via) / 2, 0, true));
  }
}

}  // namespace

DisplayList BoardDisplayList(const pcb::BoardRecords& records, const layout::BoardLayout& board,
                             const layout::ModuleTextOptions& texts) {
  // Module placement and free-footprint positions are both offset by the same page shift. Pad
  // offsets and module lines are relative to the module's origin.
  BoardDrawing drawing(layout::InnerLayerCount(records));
  const layout::BoardPage& page = board.page;
  const Vertex shift = Vertex::Clamped(page.shiftX, page.shiftY);
  for (const pcb::BoardModule& module : records.modules()) {
    const Vertex origin = Offset(shift, module.placement);
    AddTexts(drawing, module.name, module.value, origin, texts);
    for (const BoardLine& line : module.drawingSegments) AddLine(drawing, line, origin);
    for (const Pad& pad : module.pads) AddPad(drawing, pad, Offset(origin, pad.boardOffset));
  }
  for (const layout::FreeFootprint& free : board.freeFootprints) {
    const Vertex origin = Vertex::Clamped(std::int64_t{free.x} + shift.x, std::int64_t{free.y} + shift.y);
    AddTexts(drawing, free.reference, "", origin, texts);
    AddPad(drawing, free.pad, origin);
  }
  // Board items are drawn after all modules and free footprints, so on a shared layer they paint
  // over them.
  if (records.keepsBoardItems()) AddBoardItems(drawing, records, shift);
  // std::move is needed to call the rvalue-qualified Finish.
  return std::move(drawing).Finish();
}

}  // namespace solvane::preview

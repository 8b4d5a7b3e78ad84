/*
 * Places what the board records hold beyond the modules. Free pads become one-pad footprints with
 * generated references, and free lines are placed through the same ToBoardPoint conversion as
 * every other point. It also counts the inner copper layers from all lines, builds an Edge.Cuts
 * rectangle from the extent, and picks via drills.
 */
#include "board_placement.h"

#include <algorithm>
#include <unordered_set>

#include "board_units.h"
#include "board_layers.h"

namespace solvane::layout {

using pcb::BoardLine;
using pcb::BoardModule;
using pcb::BoardRecords;
using pcb::BoardVia;
using pcb::FreeLine;
using pcb::FreePad;
using pcb::Pad;
using pcb::ToBoardPoint;
using pcb::ToBoardUnits;

namespace {

constexpr std::int32_t kDefaultViaDrill = 250;  // ViaDrill
constexpr std::string_view kFreeReferencePrefix = "FP";

}  // namespace

std::vector<FreeFootprint> FreeFootprints(const BoardRecords& records) {
  // Only component names are reserved; generated references cannot repeat, because the number only
  // rises across all free pads.
  std::unordered_set<std::string_view> taken;
  for (const BoardModule& module : records.modules()) taken.insert(module.name);
  std::vector<FreeFootprint> footprints;
  footprints.reserve(records.freePads().size());
  std::int64_t number = 0;
  for (const FreePad& free : records.freePads()) {
    std::string reference;
    // With modules FP1 and FP2 and two free pads, the first pad tries FP1 and FP2 and gets FP3,
    // and the second starts at FP4.
    do {
      reference = std::string(kFreeReferencePrefix) + IntText(++number);
    } while (taken.contains(reference));
    FreeFootprint& footprint = footprints.emplace_back();
    footprint.reference = std::move(reference);
    // The pad's board position becomes the footprint's position, so the pad itself sits at the
    // footprint origin.
    const BoardPoint at = ToBoardPoint(free.at, records.extent);
    footprint.x = at.x.value;
    footprint.y = at.y.value;
    Pad& pad = footprint.pad;
    pad.name = free.name;
    pad.shape = free.shape;
    pad.attribute = free.attribute;
    pad.sizeX = ToBoardUnits(free.sizeX, "Pad size");
    pad.sizeY = ToBoardUnits(free.sizeY, "Pad size");
    pad.drill = ToBoardUnits(free.drill, "Drill");
    pad.net = free.net;
  }
  return footprints;
}

BoardLine FreeBoardLine(const FreeLine& free, const Extent& extent) {
  return {free.kicadLayer, ToBoardPoint(free.from, extent), ToBoardPoint(free.to, extent), free.width};
}

std::int32_t InnerLayerCount(const BoardRecords& records) {
  std::int32_t highest = 0;
  const auto look = [&highest](const BoardLine& line) {
    // Non-inner layers give 0, so only lines on In1 to In14 raise the count.
    highest = std::max(highest, InnerCopperIndex(line.kicadLayer));
  };
  std::for_each(records.tracks().begin(), records.tracks().end(), look);
  std::for_each(records.polygonSegments().begin(), records.polygonSegments().end(), look);
  for (const BoardModule& module : records.modules()) {
    std::for_each(module.drawingSegments.begin(), module.drawingSegments.end(), look);
  }
  // Free lines are not BoardLines and are checked apart; vias are not counted at all.
  for (const FreeLine& line : records.freeLines()) {
    highest = std::max(highest, InnerCopperIndex(line.kicadLayer));
  }
  // Odd counts round up: 3 gives 4, while 4 and 0 stay as they are.
  return highest + highest % 2;
}

bool HasOutline(const BoardRecords& records) {
  const auto onOutline = [](std::int32_t layer) { return LayerKindOf(layer) == LayerKind::outline; };
  // Module drawing segments are not searched here, unlike in InnerLayerCount.
  return std::any_of(records.tracks().begin(), records.tracks().end(),
                     [&](const BoardLine& line) { return onOutline(line.kicadLayer); }) ||
         std::any_of(records.polygonSegments().begin(), records.polygonSegments().end(),
                     [&](const BoardLine& line) { return onOutline(line.kicadLayer); }) ||
         std::any_of(records.freeLines().begin(), records.freeLines().end(),
                     [&](const FreeLine& line) { return onOutline(line.kicadLayer); });
}

std::vector<BoardLine> ExtentOutline(const Extent& extent) {
  // An extent of zero width or height yields no lines.
  if (extent.x1 == extent.x2 || extent.y1 == extent.y2) return {};
  const auto corner = [&extent](std::int32_t x, std::int32_t y) {
    return ToBoardPoint(TangoPoint{TangoCoordinate{x}, TangoCoordinate{y}}, extent);
  };
  const BoardPoint corners[] = {corner(extent.x1, extent.y1), corner(extent.x2, extent.y1),
                                corner(extent.x2, extent.y2), corner(extent.x1, extent.y2)};
  std::vector<BoardLine> lines;
  // Corner i joins corner i+1, and (i + 1) % 4 closes the last back to the first.
  for (std::size_t i = 0; i < 4; ++i) lines.push_back({kOutlineLayer, corners[i], corners[(i + 1) % 4], kOutlineWidth});
  return lines;
}

// Integer halving means a 401 diameter gives 200, and a 600 diameter gives 250.
std::int32_t ViaDrill(const BoardVia& via) { return std::min(kDefaultViaDrill, via.diameter / 2); }

}  // namespace solvane::layout

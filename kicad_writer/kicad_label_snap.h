#pragma once

// Where a net label goes in the .kicad_sch. KiCad 6 connects a label to a
// wire whose segment passes exactly through the label's position, anywhere
// along it (SCH_TEXT::UpdateDanglingState adds that wire to the label's
// connected items, which the connection graph keeps), so a label is moved
// onto the wire it names. Splitting the wire there would not last: KiCad
// joins touching collinear wires again when it loads a sheet.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "units.h"

namespace solvane::kicad {

// The legacy .sch writes a label this many mils below the wire point it names.
inline constexpr std::int32_t kLabelDrop = 20;
// A wire this close (mils) to a label's point is the wire it names.
inline constexpr std::int32_t kLabelReach = 25;

struct WireSegment {
  SheetPoint from;
  SheetPoint to;
};

// Whether the segment passes within `reach` mils of `point`.
bool PassesWithin(const WireSegment& segment, SheetPoint point, std::int32_t reach);

// The whole-mil point on the segment nearest `point`: a point the straight
// line from `from` to `to` passes through exactly (an end of a diagonal wire
// whose lattice has no other point).
SheetPoint NearestWirePoint(const WireSegment& segment, SheetPoint point);

struct LabelPlace {
  SheetPoint at;
  std::optional<std::size_t> wire;  // the index of the wire the label sits on
};

// Places labels on a sheet's wires: on the nearest wire within reach of the
// label's point (the legacy position raised by kLabelDrop), the first of
// equally near ones, or at the legacy position itself. The wires are kept in
// a grid of square cells, so a label looks only at the wires that pass near
// it, however many the sheet holds.
class LabelPlacer {
 public:
  explicit LabelPlacer(std::span<const WireSegment> wires);
  LabelPlace Place(SheetPoint legacyAt) const;

 private:
  std::span<const WireSegment> wires_;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;  // cell -> wires reaching into it
  std::vector<std::size_t> everywhere_;  // wires whose reach covers too many cells to list
};

// One label's place (a LabelPlacer of `wires`).
LabelPlace PlaceLabel(std::span<const WireSegment> wires, SheetPoint legacyAt);

}  // namespace solvane::kicad

#pragma once

// Where a net label goes in the .kicad_sch. KiCad 6 connects a label only to
// a wire that ends where the label stands (CONNECTION_GRAPH matches
// connection points, and a wire's are its two ends), so a label is moved onto
// the wire it names and that wire is split at the label.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

// The label's place: on the nearest wire within reach of its point (the
// legacy position raised by kLabelDrop), or the legacy position itself.
LabelPlace PlaceLabel(std::span<const WireSegment> wires, SheetPoint legacyAt);

// The segment cut at the given points (in any order; ends and repeats
// ignored), as consecutive pieces from `from` to `to`.
std::vector<WireSegment> SplitSegment(const WireSegment& segment, std::span<const SheetPoint> cuts);

}  // namespace solvane::kicad

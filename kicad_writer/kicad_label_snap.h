#pragma once

// Where a net label goes in the .kicad_sch: on the wire whose record its NAME
// attribute follows, at the whole-mil point of that wire nearest the
// attribute's own point. KiCad 6 connects a label to a wire whose segment
// passes exactly through the label's position, anywhere along it
// (SCH_TEXT::UpdateDanglingState adds that wire to the label's connected
// items, which the connection graph keeps), and to everything whose
// connecting point is the label's own. So the point chosen is one where
// nothing else connects: no other wire or bus passes through it, and no pin
// end or junction stands on it; the next whole-mil points of the wire are
// tried, nearest first, when the nearest one is taken. Splitting the wire
// there would not last: KiCad joins touching collinear wires again when it
// loads a sheet.
#include <cstdint>
#include <functional>

#include "units.h"

namespace solvane::kicad {

// The legacy .sch writes a label this many mils below the wire point it names.
inline constexpr std::int32_t kLabelDrop = 20;

struct WireSegment {
  SheetPoint from;
  SheetPoint to;
};

// The whole-mil point on the segment nearest `point`: a point the straight
// line from `from` to `to` passes through exactly (an end of a diagonal wire
// whose lattice has no other point).
SheetPoint NearestWirePoint(const WireSegment& segment, SheetPoint point);

// How many whole-mil points of the wire, nearest first, a label may try
// before it takes the nearest one after all (a wire covered by other wires).
inline constexpr int kLabelPlacesTried = 64;

// The whole-mil point of the wire nearest `point` for which `free` holds,
// among the kLabelPlacesTried nearest; the nearest point when none is free.
SheetPoint LabelPointOnWire(const WireSegment& wire, SheetPoint point, const std::function<bool(SheetPoint)>& free);

}  // namespace solvane::kicad

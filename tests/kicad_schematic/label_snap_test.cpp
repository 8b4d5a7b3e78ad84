// Where a label goes on its own wire: the whole-mil point of the wire nearest
// the attribute's point, or the next nearest one where nothing else connects.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kicad_label_snap.h"

namespace solvane::kicad {
namespace {

constexpr SheetPoint P(std::int32_t x, std::int32_t y) { return {{x}, {y}}; }

TEST(LabelSnap, TheNearestWholeMilPointOfTheWire) {
  struct Case {
    const char* name;
    WireSegment wire;
    SheetPoint point;
    SheetPoint expected;
  } const cases[] = {
      {"on a horizontal wire", {P(1000, 500), P(3000, 500)}, P(1500, 500), P(1500, 500)},
      {"beside a vertical wire", {P(700, 0), P(700, 900)}, P(712, 400), P(700, 400)},
      {"far from the wire", {P(0, 0), P(1000, 0)}, P(400, 900), P(400, 0)},
      {"past the end", {P(0, 0), P(1000, 0)}, P(1015, 10), P(1000, 0)},
      {"before the start of a wire drawn backwards", {P(1000, 0), P(0, 0)}, P(-50, 3), P(0, 0)},
      {"a wire of no length", {P(20, 30), P(20, 30)}, P(500, 500), P(20, 30)},
      // Direction (13, -1): the whole-mil point nearest (6300, 3450) is 46 steps on.
      {"a diagonal wire", {P(5700, 3500), P(7000, 3400)}, P(6300, 3450), P(6298, 3454)},
      // Direction (7, 3) without a common factor: only the ends are whole-mil points.
      {"a diagonal wire without inner points", {P(0, 0), P(7, 3)}, P(2, 1), P(0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestWirePoint(c.wire, c.point), c.expected) << c.name;
  }
}

TEST(LabelSnap, TheNearestFreePointWhereTheNearestIsTaken) {
  const WireSegment wire{P(0, 0), P(100, 0)};
  struct Case {
    const char* name;
    SheetPoint point;
    std::set<std::pair<std::int32_t, std::int32_t>> taken;
    SheetPoint expected;
  } const cases[] = {
      {"nothing taken", P(40, 30), {}, P(40, 0)},
      {"the nearest taken: the nearer neighbour", P(40, 30), {{40, 0}}, P(39, 0)},
      {"the point between two others: the nearer side", P(40, 30), {{40, 0}, {39, 0}}, P(41, 0)},
      {"the end taken: inwards", P(120, 0), {{100, 0}}, P(99, 0)},
      {"a run of taken points", P(50, 0), {{48, 0}, {49, 0}, {50, 0}, {51, 0}, {52, 0}}, P(47, 0)},
      {"every point taken: the nearest all the same", P(50, 0), {}, P(50, 0)},
  };
  for (const Case& c : cases) {
    const bool all = std::string(c.name).starts_with("every");
    const SheetPoint at = LabelPointOnWire(wire, c.point, [&](SheetPoint p) {
      return !all && !c.taken.contains({p.x.value, p.y.value});
    });
    EXPECT_EQ(at, c.expected) << c.name;
  }
}

// A wire whose whole-mil points are all taken further than the places tried:
// the label takes the nearest point rather than look along the whole wire.
TEST(LabelSnap, ALabelTriesOnlyTheNearestPlaces) {
  const WireSegment wire{P(0, 0), P(1'000'000, 0)};
  int asked = 0;
  const SheetPoint at = LabelPointOnWire(wire, P(500'000, 40), [&asked](SheetPoint) {
    ++asked;
    return false;
  });
  EXPECT_EQ(at, P(500'000, 0));
  EXPECT_EQ(asked, kLabelPlacesTried);
}

}  // namespace
}  // namespace solvane::kicad

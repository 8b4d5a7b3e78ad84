// Where a label goes: onto the nearest wire within reach of its point, at a
// whole-mil point that lies exactly on that wire.
#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kicad_label_snap.h"

namespace solvane::kicad {
namespace {

constexpr SheetPoint P(std::int32_t x, std::int32_t y) { return {{x}, {y}}; }

struct SnapCase {
  const char* name;
  std::vector<WireSegment> wires;
  SheetPoint legacyAt;  // 20 mils below the point the label names
  SheetPoint expectedAt;
  std::optional<std::size_t> expectedWire;
};

TEST(LabelSnap, LabelsSitOnTheWireTheyName) {
  const std::vector<SnapCase> cases = {
      {"on a horizontal wire", {{P(1000, 500), P(3000, 500)}}, P(1500, 520), P(1500, 500), 0},
      {"beside a vertical wire", {{P(700, 0), P(700, 900)}}, P(712, 420), P(700, 400), 0},
      {"25 mils off is within reach", {{P(0, 0), P(1000, 0)}}, P(400, 45), P(400, 0), 0},
      {"26 mils off keeps the legacy place", {{P(0, 0), P(1000, 0)}}, P(400, 46), P(400, 46), std::nullopt},
      {"past the end, within reach", {{P(0, 0), P(1000, 0)}}, P(1015, 30), P(1000, 0), 0},
      {"no wire at all", {}, P(10, 20), P(10, 20), std::nullopt},
      {"the nearer of two wires",
       {{P(0, 0), P(1000, 0)}, {P(0, 30), P(1000, 30)}},
       P(500, 45),
       P(500, 30),
       1},
      // Direction (13, -1): the whole-mil point nearest (6300, 3450) is 46 steps on.
      {"a diagonal wire", {{P(5700, 3500), P(7000, 3400)}}, P(6300, 3470), P(6298, 3454), 0},
      // Direction (7, 3) without a common factor: only the ends are whole-mil points.
      {"a diagonal wire without inner points", {{P(0, 0), P(7, 3)}}, P(2, 21), P(0, 0), 0},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LabelPlace place = PlaceLabel(c.wires, c.legacyAt);
    EXPECT_EQ(place.at, c.expectedAt);
    EXPECT_EQ(place.wire, c.expectedWire);
  }
}

// The placer's grid only narrows the search: on a sheet of many wires, short
// and long, straight and diagonal, on both sides of the origin, every label
// lands where a plain look at every wire puts it.
TEST(LabelSnap, TheGridFindsWhatEveryWireWouldGive) {
  std::mt19937 random(7);
  const auto coordinate = [&random](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  std::vector<WireSegment> wires;
  for (int i = 0; i < 400; ++i) {
    const SheetPoint from = P(coordinate(-3000, 3000), coordinate(-3000, 3000));
    const std::int32_t length = i % 10 == 0 ? 60000 : 400;  // a few span far more cells than they may be listed in
    switch (i % 3) {
      case 0: wires.push_back({from, P(from.x.value + coordinate(0, length), from.y.value)}); break;
      case 1: wires.push_back({from, P(from.x.value, from.y.value + coordinate(0, length))}); break;
      default:
        wires.push_back({from, P(from.x.value + coordinate(-length, length),
                                 from.y.value + coordinate(0, i % 10 == 0 ? length / 2 : 300))});
    }
  }
  // The plain look: the squared distance to every segment, in long double.
  const auto squaredDistance = [](const WireSegment& w, SheetPoint p) {
    const long double ax = w.from.x.value, ay = w.from.y.value, bx = w.to.x.value, by = w.to.y.value;
    const long double px = p.x.value, py = p.y.value;
    const long double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
    const long double t = length == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0L, 1.0L);
    const long double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
  };
  const LabelPlacer placer(wires);
  int onWire = 0;
  for (int i = 0; i < 3000; ++i) {
    const SheetPoint at = P(coordinate(-3100, 3100), coordinate(-3100, 3100));
    const SheetPoint point = P(at.x.value, at.y.value - kLabelDrop);
    std::optional<std::size_t> expected;
    for (std::size_t index = 0; index < wires.size(); ++index) {
      if (!PassesWithin(wires[index], point, kLabelReach)) continue;
      if (!expected || squaredDistance(wires[index], point) < squaredDistance(wires[*expected], point) - 1e-9L) {
        expected = index;
      }
    }
    SCOPED_TRACE(std::to_string(at.x.value) + "," + std::to_string(at.y.value));
    const LabelPlace place = placer.Place(at);
    ASSERT_EQ(place.wire.has_value(), expected.has_value());
    if (!expected) {
      EXPECT_EQ(place.at, at);
      continue;
    }
    ++onWire;
    // Equally near wires may differ in the last bits of the plain look.
    EXPECT_NEAR(static_cast<double>(squaredDistance(wires[*place.wire], point)),
                static_cast<double>(squaredDistance(wires[*expected], point)), 1e-6);
    EXPECT_EQ(place.at, NearestWirePoint(wires[*place.wire], point));
  }
  EXPECT_GT(onWire, 100) << "the sheet should put many labels on wires";
}

}  // namespace
}  // namespace solvane::kicad

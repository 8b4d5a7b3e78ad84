// Where a label goes: onto the nearest wire within reach of its point, at a
// whole-mil point that lies exactly on that wire.
#include <optional>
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

}  // namespace
}  // namespace solvane::kicad

// A placed component's legacy matrix and the angle and mirror the .kicad_sch
// gives it: KiCad 6 must rebuild the very matrix the legacy .sch holds.
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "symbol_orientation.h"

namespace solvane::layout {
namespace {

struct OrientationCase {
  std::int32_t rotation;
  Mirror mirror;
  SymbolOrientation expected;
};

// Worked by hand from the legacy rows and KiCad's parser and SetOrientation.
constexpr OrientationCase kCases[] = {
    {0, Mirror::none, {0, MirrorAxis::none}},
    {0, Mirror::leftRight, {0, MirrorAxis::y}},
    {0, Mirror::topBottom, {0, MirrorAxis::x}},
    {0, Mirror::both, {180, MirrorAxis::none}},
    {90, Mirror::none, {90, MirrorAxis::none}},
    {90, Mirror::leftRight, {90, MirrorAxis::x}},
    {90, Mirror::topBottom, {270, MirrorAxis::x}},
    {90, Mirror::both, {270, MirrorAxis::none}},
    {180, Mirror::none, {180, MirrorAxis::none}},
    {180, Mirror::leftRight, {0, MirrorAxis::x}},
    {180, Mirror::topBottom, {0, MirrorAxis::y}},
    {180, Mirror::both, {0, MirrorAxis::none}},
    {270, Mirror::none, {270, MirrorAxis::none}},
    {270, Mirror::leftRight, {270, MirrorAxis::x}},
    {270, Mirror::topBottom, {90, MirrorAxis::x}},
    {270, Mirror::both, {90, MirrorAxis::none}},
    // Other rotations use the row of 0; a mirror code outside 0-3 writes no
    // matrix line, so KiCad keeps its default.
    {45, Mirror::leftRight, {0, MirrorAxis::y}},
    {90, static_cast<Mirror>(7), {0, MirrorAxis::none}},
};

TEST(SymbolOrientation, EveryLegacyMatrixGetsTheAngleAndMirrorThatRebuildIt) {
  for (const OrientationCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", mirror " << static_cast<int>(c.mirror));
    const SymbolTransform legacy = LegacyTransform(c.rotation, c.mirror);
    const SymbolOrientation orientation = OrientationOf(legacy);
    EXPECT_EQ(orientation, c.expected);
    EXPECT_EQ(KicadTransform(orientation), legacy);
  }
}

// The parser's table and SetOrientation's products, for the orientations
// KiCad writes itself.
TEST(SymbolOrientation, KicadTransformsFollowTheParser) {
  struct Case {
    SymbolOrientation orientation;
    SymbolTransform transform;
  };
  constexpr Case cases[] = {
      {{0, MirrorAxis::none}, {1, 0, 0, -1}},  {{90, MirrorAxis::none}, {0, -1, -1, 0}},
      {{180, MirrorAxis::none}, {-1, 0, 0, 1}}, {{270, MirrorAxis::none}, {0, 1, 1, 0}},
      {{0, MirrorAxis::x}, {1, 0, 0, 1}},      {{0, MirrorAxis::y}, {-1, 0, 0, -1}},
      {{90, MirrorAxis::x}, {0, -1, 1, 0}},    {{270, MirrorAxis::x}, {0, 1, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orientation.angle << " " << static_cast<int>(c.orientation.mirror));
    EXPECT_EQ(KicadTransform(c.orientation), c.transform);
  }
}

// The candidates reach all eight matrices a symbol can have.
TEST(SymbolOrientation, CandidatesCoverEveryMatrix) {
  std::set<std::tuple<int, int, int, int>> reached;
  for (const SymbolOrientation& candidate : CandidateOrientations()) {
    const SymbolTransform t = KicadTransform(candidate);
    reached.insert({t.x1, t.y1, t.x2, t.y2});
  }
  EXPECT_EQ(reached.size(), 8u);
}

}  // namespace
}  // namespace solvane::layout

// The display list keeps its primitives compact: what is added is what is
// read back, points and texts included, and a primitive drawn on several
// layers is kept once.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display_list.h"

namespace solvane::testing {
namespace {

using namespace preview;

// Checks that the display list gives back what was added. ExpectSame compares a primitive read
// from the list with the one that was added, field by field. The first test adds one primitive of
// each shape to a single layer. It then reads each one back through the index that the layer's
// items hold into the shared primitives store. The other tests check that points and text are
// copied in, not referenced, and that 64-bit coordinates are clamped into 32-bit vertices while
// bounds are kept in 64 bits.
void ExpectSame(const Primitive& read, const Primitive& added, const std::string& name) {
  EXPECT_EQ(read.shape, added.shape) << name;
  EXPECT_EQ(read.filled, added.filled) << name;
  EXPECT_EQ(read.increasing, added.increasing) << name;
  EXPECT_EQ(read.anchor, added.anchor) << name;
  EXPECT_EQ(read.baseline, added.baseline) << name;
  EXPECT_EQ(read.width, added.width) << name;
  EXPECT_EQ(read.radius, added.radius) << name;
  EXPECT_EQ(read.a, added.a) << name;
  EXPECT_EQ(read.b, added.b) << name;
  // c is compared only for arcs, so the test makes no demand on what c reads back as for any other
  // shape.
  if (added.shape == Shape::arc) {
    EXPECT_EQ(read.c, added.c) << name;
  }
  // points is a span, so both sides are copied into vectors, which makes the comparison check the
  // vertices rather than the views.
  EXPECT_EQ(std::vector<Vertex>(read.points.begin(), read.points.end()),
            std::vector<Vertex>(added.points.begin(), added.points.end()))
      << name;
  EXPECT_EQ(read.text, added.text) << name;
}

TEST(DisplayList, EveryShapeReadsBackAsItWasAdded) {
  // The polyline uses all four points and the polygon uses only the first three, so the two
  // read-backs must keep different point counts taken from one caller buffer.
  const Vertex zigzag[] = {{0, 0}, {-10, 20}, {30, -40}, {50, 60}};
  Primitive polyline;
  polyline.shape = Shape::polyline;
  polyline.width = 6;
  polyline.points = zigzag;
  // Copying keeps the polyline's width of 6 and its points, which the next lines narrow to the
  // first three.
  Primitive polygon = polyline;
  polygon.shape = Shape::polygon;
  polygon.filled = true;
  polygon.points = std::span<const Vertex>(zigzag).first(3);
  Primitive arc;
  arc.shape = Shape::arc;
  arc.a = {100, 100};
  arc.b = {200, 100};
  arc.c = {100, 0};
  arc.radius = 100;
  arc.width = 8;
  arc.increasing = true;
  const std::string label = "R\xE9sistance";  // Windows-1252 bytes
  struct Case {
    const char* name;
    Primitive primitive;
  };
  // The line's ±2000000000 ends sit near the 32-bit limits, and the empty text checks that
  // zero-length text comes back empty.
  const Case cases[] = {
      {"line", Line({-5, 7}, {2000000000, -2000000000}, 12)},
      {"circle", Circle({3, 4}, 500, 0, true)},
      {"rectangle", Rectangle({10, 20}, {-30, 40}, 5, false)},
      {"polyline", polyline},
      {"polygon", polygon},
      {"arc", arc},
      {"text", Text(label, {7, 8}, 60, TextAnchor::middle, TextBaseline::centre)},
      {"empty text", Text("", {0, 0}, 60, TextAnchor::start, TextBaseline::bottom)},
  };
  DisplayList list;
  // Add takes a layer index, so layer 0 must exist before anything is added.
  list.layers.resize(1);
  for (const Case& c : cases) list.Add(0, c.primitive);
  // Every read comes after shrink_to_fit, so reading back cannot rest on the store's layout at the
  // time of adding.
  list.primitives.shrink_to_fit();
  ASSERT_EQ(list.layers[0].items.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // items holds the store indices in the order they were added, so item i belongs to cases[i].
    const std::uint32_t item = list.layers[0].items[i];
    // Reading shape(item) on its own must agree with the shape in the full read.
    EXPECT_EQ(list.primitives.shape(item), cases[i].primitive.shape) << cases[i].name;
    ExpectSame(list.primitives[item], cases[i].primitive, cases[i].name);
  }
}

TEST(DisplayList, AddedPointsAndTextsAreCopiesNotViewsOfTheCaller) {
  DisplayList list;
  list.layers.resize(1);
  std::vector<Vertex> points{{1, 2}, {3, 4}};
  std::string text = "U1";
  Primitive polyline;
  polyline.shape = Shape::polyline;
  polyline.points = points;
  list.Add(0, polyline);
  list.Add(0, Text(text, {0, 0}, 50, TextAnchor::start, TextBaseline::bottom));
  // Overwriting the caller's vector and string after Add would show up as 100 points of {9, 9}, or
  // as "changed", if the list kept views instead of copies.
  points.assign(100, Vertex{9, 9});
  text = "changed";
  const Primitive first = list.primitives[list.layers[0].items[0]];
  EXPECT_EQ(std::vector<Vertex>(first.points.begin(), first.points.end()), (std::vector<Vertex>{{1, 2}, {3, 4}}));
  EXPECT_EQ(list.primitives[list.layers[0].items[1]].text, "U1");
}

TEST(DisplayList, CoordinatesBeyond32BitsAreClampedToTheEdge) {
  // 2^40 lies far outside the 32-bit range, so x clamps to 2147483647 and -2^40 clamps to
  // -2147483648, while -12 and 34 pass unchanged.
  constexpr std::int64_t kHuge = std::int64_t{1} << 40;
  EXPECT_EQ(Vertex::Clamped(kHuge, -kHuge),
            (Vertex{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}));
  EXPECT_EQ(Vertex::Clamped(-12, 34), (Vertex{-12, 34}));
  // A box about a point at the edge still reaches past it.
  const Box box = Bounds(Circle(Vertex::Clamped(kHuge, 0), 1000, 0, true));
  // Box holds 64-bit edges, so 2147483647 + 1000 = 2147484647 is reached without wrapping.
  EXPECT_EQ(box.x2, std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1000);
}

}  // namespace
}  // namespace solvane::testing

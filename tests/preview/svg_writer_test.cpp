// The SVG writer: one group per layer, each primitive as its SVG element,
// texts escaped into UTF-8, arcs with the right flags.
#include <string>

#include <gtest/gtest.h>

#include "svg_writer.h"

namespace solvane::testing {
namespace {

using namespace preview;

// Checks the SVG text written for a display list. OneLayer wraps one primitive in a list with a
// single named, coloured layer at 10 units per mil. Each case looks for its expected element as a
// substring of WriteSvg's output, so only the quoted part has to appear. Arc builds arcs from a
// centre, a start and an end to test the SVG arc flags. The second test adds a second layer and
// checks the order of the groups, the view box derived from the extent, and that the output is
// repeatable.
DisplayList OneLayer(const Primitive& p) {
  DisplayList list;
  list.unitsPerMil = 10;
  list.background = "#001023";
  list.layers.push_back({"F.Cu", "#C83434", {}});
  list.Add(0, p);
  return list;
}

// a is the centre, b the start and c the end, and the radius is fixed at 100 to match points 100
// from the centre.
Primitive Arc(Vertex centre, Vertex from, Vertex to, bool increasing) {
  Primitive p;
  p.shape = Shape::arc;
  p.a = centre;
  p.b = from;
  p.c = to;
  p.radius = 100;
  p.width = 10;
  p.increasing = increasing;
  return p;
}

TEST(SvgWriter, EachPrimitiveBecomesItsElement) {
  const Vertex triangle[] = {{0, 0}, {10, 0}, {5, 8}};
  Primitive polygon;
  polygon.shape = Shape::polygon;
  polygon.filled = true;
  polygon.points = triangle;
  // Some expected elements are only a tail or a head of the element, so each case pins down just
  // the attributes it is about.
  struct Case {
    const char* name;
    Primitive primitive;
    const char* element;
  } const cases[] = {
      {"line", Line({1, 2}, {3, 4}, 120), "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke-width=\"120\"/>"},
      {"hairline", Line({1, 2}, {3, 4}, 0), "stroke-width=\"10\"/>"},
      {"disc", Circle({5, 6}, 300, 0, true), "<circle cx=\"5\" cy=\"6\" r=\"300\" stroke=\"none\"/>"},
      {"ring", Circle({5, 6}, 300, 20, false), "<circle cx=\"5\" cy=\"6\" r=\"300\" stroke-width=\"20\" fill=\"none\"/>"},
      {"rectangle", Rectangle({30, 40}, {10, 0}, 0, true),
       "<rect x=\"10\" y=\"0\" width=\"20\" height=\"40\" stroke=\"none\"/>"},
      {"polygon", polygon, "<polygon points=\"0,0 10,0 5,8\" stroke=\"none\"/>"},
      {"quarter, increasing", Arc({0, 0}, {100, 0}, {0, 100}, true), "<path d=\"M100,0 A100,100 0 0,1 0,100\""},
      {"three quarters", Arc({0, 0}, {100, 0}, {0, 100}, false), "<path d=\"M100,0 A100,100 0 1,0 0,100\""},
      {"whole circle", Arc({0, 0}, {100, 0}, {100, 0}, false), "<circle cx=\"0\" cy=\"0\" r=\"100\" stroke-width"},
      {"text", Text("R<1> & \"C\xE9\"", {7, 8}, 500, TextAnchor::middle, TextBaseline::centre),
       "<text x=\"7\" y=\"8\" font-size=\"500\" stroke=\"none\" text-anchor=\"middle\" "
       "dominant-baseline=\"central\">R&lt;1&gt; &amp; &quot;C\xC3\xA9&quot;</text>"},
  };
  // The SVG is printed with a failure so that a missing element can be seen in context.
  for (const Case& c : cases) {
    const std::string svg = WriteSvg(OneLayer(c.primitive));
    EXPECT_NE(svg.find(c.element), std::string::npos) << c.name << "\n" << svg;
  }
}

TEST(SvgWriter, LayersAreNamedGroupsInOrderAndTheViewHoldsTheExtent) {
  DisplayList list = OneLayer(Line({0, 0}, {10000, 5000}, 100));
  list.layers.push_back({"Edge.Cuts", "#D0D2CD", {}});
  list.Add(1, Line({0, 0}, {10000, 0}, 150));
  const std::string svg = WriteSvg(list);
  // The group is expected to carry the layer's name as both id and label, and its colour as both
  // fill and stroke, so the primitives inside inherit them.
  const auto copper = svg.find("<g id=\"F.Cu\" class=\"layer\" inkscape:groupmode=\"layer\" inkscape:label=\"F.Cu\" "
                               "fill=\"#C83434\" stroke=\"#C83434\">");
  const auto edge = svg.find("<g id=\"Edge.Cuts\"");
  ASSERT_NE(copper, std::string::npos) << svg;
  ASSERT_NE(edge, std::string::npos) << svg;
  // The groups must follow the list's layer order.
  EXPECT_LT(copper, edge);
  // Extent -75..10075 x -75..5050, grown by a twentieth of its width (507).
  EXPECT_NE(svg.find("viewBox=\"-582 -582 11164 6139\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("width=\"28.356mm\""), std::string::npos) << svg;
  // Writing the same list twice must give identical bytes, so the output may depend on nothing but
  // the list.
  EXPECT_EQ(svg, WriteSvg(list)) << "the same list, the same bytes";
  EXPECT_TRUE(svg.ends_with("</g>\n</svg>\n"));
}

}  // namespace
}  // namespace solvane::testing

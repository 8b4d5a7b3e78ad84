// The board preview: each record kind drawn where the .kicad_pcb puts it, on
// the layer it lands on, pads by shape, holes, vias and the outline.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_page.h"
#include "board_preview.h"
#include "board_units.h"

namespace solvane::testing {
namespace {

using preview::Primitive;
using preview::Shape;
using preview::Vertex;

// The primitives of `layer` in drawing order (none for a layer not there).
std::vector<Primitive> Items(const preview::DisplayList& list, std::string_view layer) {
  std::vector<Primitive> items;
  if (const preview::Layer* found = list.Find(layer)) {
    for (const std::uint32_t item : found->items) items.push_back(list.primitives[item]);
  }
  return items;
}

std::vector<std::string> LayerNames(const preview::DisplayList& list) {
  std::vector<std::string> names;
  for (const preview::Layer& layer : list.layers) names.push_back(layer.name);
  return names;
}

// The board's drawing on the page its size asks for.
preview::DisplayList Preview(const pcb::BoardRecords& records, layout::ModuleTextOptions texts = {}) {
  return preview::BoardDisplayList(records, layout::LayOutBoard(records, ""), texts);
}

BoardPoint Board(std::int32_t x, std::int32_t y) { return {BoardCoordinate{x}, BoardCoordinate{y}}; }

// A board with one module at Tango (1000, 2000) inside the extent (0, 0)-(4000, 3000).
struct OneModuleBoard {
  pcb::BoardRecords records;
  Vertex origin;  // where the legacy board puts the module

  // Where the preview draws a point the legacy board puts at `at`: moved
  // onto the page as the .kicad_pcb moves the board as it stands.
  Vertex Drawn(Vertex at) const {
    const layout::BoardPage page = layout::LayOutBoard(records, "").page;
    return Vertex::Clamped(at.x + page.shiftX, at.y + page.shiftY);
  }

  explicit OneModuleBoard(std::vector<pcb::Pad> pads) {
    records.extent = {0, 0, 4000, 3000};
    pcb::BoardComponent footprint;
    footprint.reference.assign("U1", 2);
    footprint.value.assign("LM358", 5);
    footprint.position = {TangoCoordinate{1000}, TangoCoordinate{2000}};
    footprint.componentNumber.assign("1", 1);
    records.AddComponent(footprint);
    for (pcb::Pad& pad : pads) records.AddPadToCurrentModule(std::move(pad));
    records.PlaceModules();
    const BoardPoint at = records.modules().front().placement;
    origin = {at.x.value, at.y.value};
  }
};

pcb::Pad MakePad(pcb::PadShape shape, pcb::PadAttribute attribute, std::int32_t sizeX, std::int32_t sizeY,
              std::int32_t drill) {
  pcb::Pad pad;
  pad.name = "1";
  pad.shape = shape;
  pad.attribute = attribute;
  pad.sizeX = sizeX;
  pad.sizeY = sizeY;
  pad.drill = drill;
  pad.boardOffset = Board(100, -200);
  return pad;
}

TEST(BoardPreview, PadsAreDrawnByShapeAndSize) {
  struct Case {
    const char* name;
    pcb::PadShape shape;
    std::int32_t sizeX, sizeY;
    Shape drawn;
    Vertex a, b;  // relative to the pad's centre
    std::int64_t radius, width;
  } const cases[] = {
      {"round", pcb::PadShape::Round, 600, 600, Shape::circle, {0, 0}, {0, 0}, 300, 0},
      {"rectangle", pcb::PadShape::Rect, 600, 800, Shape::rectangle, {-300, -400}, {300, 400}, 0, 0},
      {"wide oval", pcb::PadShape::Oval, 1000, 600, Shape::line, {-200, 0}, {200, 0}, 0, 600},
      {"tall oval", pcb::PadShape::Oval, 500, 900, Shape::line, {0, -200}, {0, 200}, 0, 500},
      {"round oval", pcb::PadShape::Oval, 700, 700, Shape::circle, {0, 0}, {0, 0}, 350, 0},
  };
  for (const Case& c : cases) {
    const OneModuleBoard board({MakePad(c.shape, pcb::PadAttribute::Smd, c.sizeX, c.sizeY, 0)});
    const auto list = Preview(board.records);
    ASSERT_EQ(Items(list, "F.Cu").size(), 1u) << c.name;
    const Primitive pad = Items(list, "F.Cu").front();
    const Vertex centre = board.Drawn({board.origin.x + 100, board.origin.y - 200});
    EXPECT_EQ(pad.shape, c.drawn) << c.name;
    if (c.drawn == Shape::circle) {
      EXPECT_EQ(pad.a, centre) << c.name;
      EXPECT_TRUE(pad.filled) << c.name;
    } else {
      EXPECT_EQ(pad.a, (Vertex{centre.x + c.a.x, centre.y + c.a.y})) << c.name;
      EXPECT_EQ(pad.b, (Vertex{centre.x + c.b.x, centre.y + c.b.y})) << c.name;
    }
    EXPECT_EQ(pad.radius, c.radius) << c.name;
    EXPECT_EQ(pad.width, c.width) << c.name;
    EXPECT_TRUE(Items(list, "B.Cu").empty()) << c.name;
    EXPECT_TRUE(Items(list, preview::kHoleLayer).empty()) << c.name;
  }
}

// Drilled pads are on every copper layer the board declares, with their hole.
TEST(BoardPreview, DrilledPadsAreOnEveryCopperLayerWithTheirHole) {
  OneModuleBoard board({MakePad(pcb::PadShape::Round, pcb::PadAttribute::Std, 600, 600, 300)});
  board.records.AddTrack({2, Board(0, 0), Board(1000, 0), 100});  // In2.Cu: two inner layers declared
  const auto list = Preview(board.records);
  for (const char* layer : {"B.Cu", "In2.Cu", "In1.Cu", "F.Cu"}) {
    ASSERT_FALSE(Items(list, layer).empty()) << layer;
    EXPECT_EQ(Items(list, layer).front().radius, 300) << layer;
  }
  EXPECT_EQ(list.Find("In3.Cu"), nullptr);
  ASSERT_EQ(Items(list, preview::kHoleLayer).size(), 1u);
  EXPECT_EQ(Items(list, preview::kHoleLayer).front().radius, 150);
  EXPECT_EQ(Items(list, preview::kHoleLayer).front().a, board.Drawn({board.origin.x + 100, board.origin.y - 200}));
}

TEST(BoardPreview, TracksViasAndLinesLandOnTheirLayers) {
  OneModuleBoard board({});
  board.records.AddTrack({0, Board(10, 20), Board(30, 40), 120});
  board.records.AddTrack({21, Board(1, 2), Board(3, 4), 50});
  board.records.AddTrack({-1, Board(5, 6), Board(7, 8), 50});
  board.records.AddPolygonSegment({27, Board(0, 0), Board(900, 0), 150});
  board.records.AddVia({Board(500, 600), 400});
  const auto list = Preview(board.records);
  ASSERT_EQ(Items(list, "B.Cu").size(), 2u);  // the track and the via
  EXPECT_EQ(Items(list, "B.Cu")[0].a, board.Drawn({10, 20}));
  EXPECT_EQ(Items(list, "B.Cu")[0].width, 120);
  EXPECT_EQ(Items(list, "F.Cu").size(), 1u);  // the via
  EXPECT_EQ(Items(list, "F.SilkS").size(), 3u);  // the line and the two texts
  EXPECT_EQ(Items(list, "Cmts.User").size(), 1u);
  // The board has an outline of its own: the extent's rectangle is not added.
  ASSERT_EQ(Items(list, "Edge.Cuts").size(), 1u);
  const auto& holes = Items(list, preview::kHoleLayer);
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(holes.front().radius, 100);  // half the via's diameter is under the default drill
}

TEST(BoardPreview, ExtentGivesTheOutlineWhenTheBoardHasNone) {
  const OneModuleBoard board({});
  const auto list = Preview(board.records);
  const auto& edges = Items(list, "Edge.Cuts");
  ASSERT_EQ(edges.size(), 4u);
  const BoardPoint corner = pcb::ToBoardPoint({TangoCoordinate{0}, TangoCoordinate{0}}, board.records.extent);
  EXPECT_EQ(edges.front().a, board.Drawn({corner.x.value, corner.y.value}));
  EXPECT_EQ(LayerNames(list), (std::vector<std::string>{"B.Cu", "F.Cu", "F.SilkS", "Edge.Cuts"}));
}

TEST(BoardPreview, TextsFollowTheTextOptions) {
  struct Case {
    bool noReferenceNames, noValues;
    std::vector<std::string> texts;
  } const cases[] = {
      {false, false, {"U1", "LM358"}},
      {true, false, {"LM358"}},
      {false, true, {"U1"}},
      {true, true, {}},
  };
  const OneModuleBoard board({});
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    const auto list = Preview(board.records, {c.noReferenceNames, c.noValues});
    for (const Primitive& p : Items(list, "F.SilkS")) {
      if (p.shape == Shape::text) texts.emplace_back(p.text);
    }
    EXPECT_EQ(texts, c.texts) << c.noReferenceNames << c.noValues;
  }
  const auto list = Preview(board.records);
  const Primitive reference = Items(list, "F.SilkS").front();
  EXPECT_EQ(reference.a, board.Drawn({board.origin.x, board.origin.y + 2500}));  // below, as in the .kicad_pcb
}

}  // namespace
}  // namespace solvane::testing

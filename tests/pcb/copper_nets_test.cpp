// The nets of copper tracks and vias and the board outline in the .kicad_pcb,
// over records built by hand: no scanner, only the writer and its records.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_records.h"
#include "copper_nets.h"
#include "kicad_pcb_writer.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

using pcb::BoardLine;
using pcb::BoardVia;
using pcb::CopperPad;
using pcb::PadAttribute;
using pcb::PadShape;

// Layer numbers as the board records carry them; the cases expect tracks on kSilk and kEdge never
// to take a net, and an SMD pad to be met only from kTop.
constexpr std::int32_t kBottom = 0;  // B.Cu
constexpr std::int32_t kTop = 15;    // F.Cu
constexpr std::int32_t kSilk = 21;
constexpr std::int32_t kEdge = 27;   // Edge.Cuts

// Wraps two plain integers as a board point, so each case table below stays one short row per
// item.
BoardPoint At(std::int32_t x, std::int32_t y) { return {BoardCoordinate{x}, BoardCoordinate{y}}; }

// The width defaults to 250 and only the very wide tracks set their own. Width counts when a pad
// or another track's end is sought along a track: see AVeryWideTrack and
// AVeryWideTrackBetweenPadsOfOneNet.
BoardLine Track(std::int32_t layer, BoardPoint from, BoardPoint to, std::int32_t width = 250) {
  return {layer, from, to, width};
}

// A 600 by 600 pad, round and through-hole by default; passing throughHole false makes an SMD pad,
// which the cases expect to reach tracks on kTop only.
CopperPad Pad(std::int64_t x, std::int64_t y, std::int32_t net, PadShape shape = PadShape::Round,
              bool throughHole = true) {
  return {x, y, 600, 600, shape, throughHole, net};
}

// One table row: what is placed on the board, and the net each track and each via should end up
// with.
struct NetCase {
  const char* name;
  std::vector<CopperPad> pads;
  std::vector<BoardLine> tracks;
  std::vector<BoardVia> vias;
  // One entry per track of `tracks`, in the same order; viaNets likewise holds one entry per via
  // of `vias`.
  std::vector<std::int32_t> trackNets;  // 0: no net
  std::vector<std::int32_t> viaNets;
};

// gtest calls this to show a parameter, so a failing row is reported by its name rather than by a
// dump of its bytes.
void PrintTo(const NetCase& c, std::ostream* out) { *out << c.name; }

class CopperNetTest : public ::testing::TestWithParam<NetCase> {};

// The records start empty and take tracks and vias in table order, so entry i of nets.tracks and
// nets.vias belongs to the i-th item added; comparing whole vectors also fails when a count is
// wrong.
TEST_P(CopperNetTest, TracksAndViasTakeTheNetOfThePadsTheyReach) {
  const NetCase& c = GetParam();
  pcb::BoardRecords records;
  for (const BoardLine& track : c.tracks) records.AddTrack(track);
  for (const BoardVia& via : c.vias) records.AddVia(via);
  const pcb::CopperNets nets = pcb::ConnectCopper(records, c.pads);
  EXPECT_EQ(nets.tracks, c.trackNets);
  EXPECT_EQ(nets.vias, c.viaNets);
}

// Worked numbers: in AnEndMustLieInsideThePadsShape, 290² + 290² = 168200 exceeds 300² = 90000, so
// that end misses the round pad yet lies within the square's ±300; the oval's half circles have
// radius 300, centred 300 either side, so (550, 250) lies √125000 from one centre, outside, and
// (300, 290) lies 290 from it, inside. In AVeryWideTrack a half width of 1,500,000 reaches the
// net-6 pad at 1,400,000 besides both net-5 pads, so that group gets none; a half width of 500,000
// takes in the second track's end at 400,000.
INSTANTIATE_TEST_SUITE_P(
    Groups, CopperNetTest,
    ::testing::Values(
        NetCase{"TrackBetweenTwoPadsOfOneNet",
                {Pad(0, 0, 4), Pad(10000, 0, 4)},
                {Track(kBottom, At(0, 0), At(10000, 0))},
                {},
                {4},
                {}},
        NetCase{"ChainThroughAVia",
                // The second track starts inside the via, off its centre.
                {Pad(0, 0, 3)},
                {Track(kBottom, At(0, 0), At(5000, 0)), Track(kTop, At(5100, 0), At(5100, 6000))},
                {BoardVia{At(5000, 0), 600}},
                {3, 3},
                {3}},
        NetCase{"TrackTouchingTwoNetsHasNone",
                {Pad(0, 0, 1), Pad(10000, 0, 2)},
                {Track(kBottom, At(0, 0), At(10000, 0))},
                {},
                {0},
                {}},
        NetCase{"LoneTrackAndViaHaveNone",
                {Pad(0, 0, 1)},
                {Track(kBottom, At(2000, 0), At(9000, 0))},
                {BoardVia{At(20000, 0), 600}},
                {0},
                {0}},
        NetCase{"TracksMeetingEndToEnd",
                {Pad(0, 0, 8)},
                {Track(kBottom, At(0, 0), At(3000, 0)), Track(kBottom, At(3000, 0), At(3000, 3000)),
                 Track(kBottom, At(3000, 3000), At(9000, 9000))},
                {},
                {8, 8, 8},
                {}},
        NetCase{"TJunctions",
                // An end on a straight track and one on a diagonal; a track on
                // another layer crossing the same point joins nothing.
                {Pad(0, 0, 6)},
                {Track(kBottom, At(0, 0), At(10000, 0)), Track(kBottom, At(5000, 0), At(5000, 5000)),
                 Track(kBottom, At(0, 0), At(-10000, -10000)), Track(kBottom, At(-4000, -4000), At(-4000, 3000)),
                 Track(kTop, At(5000, 0), At(5000, -5000))},
                {},
                {6, 6, 6, 6, 0},
                {}},
        NetCase{"TwoNetsMeetingAtATJunctionLeaveTheGroupWithout",
                {Pad(0, 0, 1), Pad(5000, 5000, 2)},
                {Track(kBottom, At(0, 0), At(10000, 0)), Track(kBottom, At(5000, 5000), At(5000, 0))},
                {},
                {0, 0},
                {}},
        NetCase{"SmdPadsAreOnTheComponentSideOnly",
                {Pad(0, 0, 5, PadShape::Rect, false)},
                {Track(kBottom, At(0, 0), At(0, 5000)), Track(kTop, At(0, 0), At(0, -5000))},
                {},
                {0, 5},
                {}},
        NetCase{"AnEndMustLieInsideThePadsShape",
                // (290, 290) from the centre is inside a 600 x 600 square but
                // outside a circle of that diameter; a 1200 x 600 oval ends in
                // half circles: (550, 250) from its centre is outside, (300, 290) inside.
                {Pad(0, 0, 1, PadShape::Round), Pad(10000, 0, 2, PadShape::Rect),
                 CopperPad{20000, 0, 1200, 600, PadShape::Oval, true, 3}},
                {Track(kBottom, At(290, 290), At(290, 5000)), Track(kBottom, At(10290, 290), At(10290, 5000)),
                 Track(kBottom, At(20550, 250), At(20550, 5000)), Track(kBottom, At(20300, 290), At(20300, -5000))},
                {},
                {0, 2, 0, 3},
                {}},
        NetCase{"AViaOnAPadTakesItsNet",
                {Pad(0, 0, 7), Pad(8000, 0, 9, PadShape::Rect, false)},
                {},
                {BoardVia{At(100, 0), 400}, BoardVia{At(8000, 0), 400}},
                {},
                {7, 9}},
        NetCase{"AViaOnATracksMiddleJoinsIt",
                {Pad(0, 0, 2)},
                {Track(kBottom, At(0, 0), At(10000, 0)), Track(kTop, At(5000, 0), At(5000, 5000))},
                {BoardVia{At(5000, 0), 600}},
                {2, 2},
                {2}},
        NetCase{"ATrackAcrossAPadsCentre",
                // Neither end lies on the pad; SMD pads are met on F.Cu only.
                {Pad(5000, 0, 3), Pad(5000, 8000, 4, PadShape::Rect, false)},
                {Track(kBottom, At(0, 0), At(10000, 0)), Track(kBottom, At(0, 8000), At(10000, 8000)),
                 Track(kTop, At(0, 8100), At(10000, 8100))},
                {},
                {3, 0, 4},
                {}},
        NetCase{"TracksOffCopperTakeNoNet",
                {Pad(0, 0, 4)},
                {Track(kSilk, At(0, 0), At(5000, 0)), Track(kEdge, At(0, 0), At(0, 5000))},
                {},
                {0, 0},
                {}},
        NetCase{"AVeryWideTrack",
                // 3,000,000 wide: its own cells, not millions of the board's.
                {Pad(0, 0, 5), Pad(20000, 0, 5), Pad(1'400'000, 0, 6)},
                {Track(kBottom, At(0, 0), At(20000, 0), 3'000'000), Track(kBottom, At(30000, 900'000), At(30000, 2'000'000))},
                {},
                {0, 0},
                {}},
        NetCase{"AVeryWideTrackBetweenPadsOfOneNet",
                {Pad(0, 0, 5), Pad(20000, 0, 5)},
                {Track(kBottom, At(0, 0), At(20000, 0), 1'000'000), Track(kBottom, At(20000, 400'000), At(20000, 2'000'000))},
                {},
                {5, 5},
                {}},
        NetCase{"EndsAtOnePlaceOnTwoLayersStayApart",
                {Pad(0, 0, 1), Pad(10000, 0, 2, PadShape::Rect, false)},
                {Track(kTop, At(0, 0), At(5000, 0)), Track(kBottom, At(5000, 0), At(10000, 0)),
                 Track(kTop, At(5000, 0), At(5000, 3000))},
                {},
                {1, 0, 1},
                {}},
        NetCase{"PadsOfTwoNetsAtOnePlace",
                // Through-hole pads meet both layers, the SMD pad the component side only.
                {Pad(0, 0, 1), Pad(0, 0, 2), Pad(9000, 0, 3), Pad(9000, 0, 4, PadShape::Rect, false)},
                {Track(kBottom, At(-5000, 0), At(5000, 0)), Track(kBottom, At(6000, 0), At(14000, 0)),
                 Track(kTop, At(8000, 3000), At(10000, -3000))},
                {},
                {0, 3, 0},
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A track that crosses many cells of the grid is found wherever another
// track ends on it, among many other tracks.
TEST(CopperNets, ALongTrackIsFoundAlongItsWholeLength) {
  pcb::BoardRecords records;
  records.AddTrack(Track(kBottom, At(0, 0), At(2'000'000, 1'000'000)));  // through (1'000'000, 500'000)
  // Starts on the long track's middle, not on an end, and ends on the only pad at (1'000'000,
  // 900'000); the long track gets net 12 only if this meeting is found.
  records.AddTrack(Track(kBottom, At(1'000'000, 500'000), At(1'000'000, 900'000)));
  // Meets the long track end to end at its far corner, so it can take net 12 only through the long
  // track.
  records.AddTrack(Track(kBottom, At(2'000'000, 1'000'000), At(2'000'000, 1'500'000)));
  // 400 short tracks spread over the same area, filling many grid cells the long track crosses
  // with items that must stay apart from it.
  for (std::int32_t i = 0; i < 400; ++i) {
    // For i = 0 the short track runs from (7'000, 3'000) to (9'000, 3'000), while the long track
    // passes y = 3'000 at x = 6'000; every row it crosses keeps that 1'000 gap in x, which the
    // count below expects to keep them apart.
    const std::int32_t x = (i % 20) * 100'000 + 7'000;
    const std::int32_t y = (i / 20) * 100'000 + 3'000;
    records.AddTrack(Track(kBottom, At(x, y), At(x + 2'000, y)));
  }
  const std::vector<CopperPad> pads = {Pad(1'000'000, 900'000, 12)};
  const pcb::CopperNets nets = pcb::ConnectCopper(records, pads);
  EXPECT_EQ(nets.tracks[0], 12);
  EXPECT_EQ(nets.tracks[1], 12);
  EXPECT_EQ(nets.tracks[2], 12);
  // Exactly three: none of the 400 grid tracks may pick up net 12.
  EXPECT_EQ(std::count(nets.tracks.begin(), nets.tracks.end(), 12), 3);
}

// Many ends at one place are looked at once, and every track there joins.
TEST(CopperNets, ManyTracksMeetingAtOnePointShareItsNet) {
  pcb::BoardRecords records;
  // Each pass adds two tracks from the origin, one into x > 0 and one into x < 0, with far ends
  // spread 10 apart; for example i = 101 ends at (5'010, 5'010) and (-5'010, 5'010). In all, 6000
  // track ends meet at the origin.
  constexpr std::int32_t kTracks = 3000;
  for (std::int32_t i = 0; i < kTracks; ++i) {
    records.AddTrack(Track(kBottom, At(0, 0), At(10 * (i % 100) + 5000, 10 * (i / 100) + 5000)));
    records.AddTrack(Track(kBottom, At(0, 0), At(-5000 - 10 * (i % 100), 5000 + 10 * (i / 100))));
  }
  // Added last, so nets.tracks.back() is this track; it touches neither the origin nor any pad.
  records.AddTrack(Track(kBottom, At(50'000, 0), At(60'000, 0)));  // elsewhere
  // Two pads at one spot, one through-hole and one SMD. Both carry net 7, so the group meets a
  // single net and keeps it, unlike PadsOfTwoNetsAtOnePlace.
  const std::vector<CopperPad> pads = {Pad(0, 0, 7), Pad(0, 0, 7, PadShape::Rect, false)};
  const pcb::CopperNets nets = pcb::ConnectCopper(records, pads);
  // All 6000 tracks at the origin share net 7.
  EXPECT_EQ(std::count(nets.tracks.begin(), nets.tracks.end(), 7), 2 * kTracks);
  EXPECT_EQ(nets.tracks.back(), 0);
}

// Keeps the lines of `text` that begin with `start`, in order and without their line ends; the
// callers put the leading indentation into `start`, so only lines indented exactly that way count.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(start)) lines.push_back(line);
  }
  return lines;
}

// The "(net N)" of each line.
std::vector<std::string> NetsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> nets;
  for (const std::string& line : lines) {
    const std::size_t at = line.find("(net ");
    // Takes the text from "(net " to the first ')' after it, e.g. "(net 2)"; a line without a net
    // gives "", so the result keeps one entry per input line.
    nets.push_back(at == std::string::npos ? "" : line.substr(at, line.find(')', at) - at + 1));
  }
  return nets;
}

// A component at Tango (2000, 2500) on the board "0 0 10000 8000", so at
// board units (25000, 60000), with pads of every kind and net rule.
void AddComponent(pcb::BoardRecords& records) {
  // The extent's top edge of 8000 is what y is reversed about when the component is placed.
  records.extent = {0, 0, 10000, 8000};
  pcb::Tfootprint footprint;
  footprint.reference = "U1";
  // The board point works out as x = (2000 + 500) × 10 = 25000 and y = (8000 − 2500 + 500) × 10 =
  // 60000.
  footprint.position = TangoPoint{TangoCoordinate{2000}, TangoCoordinate{2500}};
  footprint.componentNumber = "1";
  records.AddComponent(footprint);
  // Adds one 600 × 600 rectangular pad at an offset in board units from the component; SMD pads
  // get a drill of 0, the others a drill of 300.
  const auto pad = [&](const char* name, std::int32_t dx, std::int32_t dy, std::int32_t net, PadAttribute attribute) {
    pcb::Tpad p;
    p.name = name;
    p.sizeX = p.sizeY = 600;
    p.drill = attribute == PadAttribute::Smd ? 0 : 300;
    p.net = net;
    p.boardOffset = At(dx, dy);
    p.shape = PadShape::Rect;
    p.attribute = attribute;
    records.AddPadToCurrentModule(p);
  };
  // The pads land at (24000, 60000) with net 5, (26000, 60000) with net 0, (25000, 61000) as SMD
  // with net 6, and (25000, 59000) as a mounting hole with net 9; the cases below end tracks on
  // these points.
  pad("1", -1000, 0, 5, PadAttribute::Std);
  pad("2", 1000, 0, 0, PadAttribute::Std);
  pad("3", 0, 1000, 6, PadAttribute::Smd);
  pad("M", 0, -1000, 9, PadAttribute::Meca);
  // Placing comes after every pad has been added, and the cases below rely on the placed board
  // positions.
  records.PlaceModules();
}

TEST(KicadPcbCopperNets, SegmentsAndViasCarryTheNetCodeOfTheirPads) {
  pcb::BoardRecords records;
  AddComponent(records);
  struct Case {
    const char* name;
    BoardLine track;
    const char* net;  // net codes: N-5 is 1, N-6 is 2
  } const cases[] = {
      {"ends on pad 1 (net 5)", Track(kBottom, At(24000, 60000), At(10000, 60000)), "(net 1)"},
      {"ends on pad 2 (net 0)", Track(kBottom, At(26000, 60000), At(40000, 60000)), "(net 0)"},
      {"SMD pad from the solder side", Track(kBottom, At(25000, 61000), At(25000, 70000)), "(net 0)"},
      {"SMD pad on the component side", Track(kTop, At(25000, 61000), At(25000, 70000)), "(net 2)"},
      {"mounting hole", Track(kBottom, At(25000, 59000), At(25000, 50000)), "(net 0)"},
  };
  // Added in table order, so segment i of the output belongs to case i.
  for (const Case& c : cases) records.AddTrack(c.track);
  // It lies on the first track's end far from pad 1, so it joins that group and must carry net
  // code 1.
  records.AddVia(BoardVia{At(10000, 60000), 600});  // at the far end of the first track
  const std::string board = pcb::WriteKicadPcb(records, {});
  // The net part of each segment line, in output order.
  const std::vector<std::string> segments = NetsOf(LinesStarting(board, "  (segment "));
  // ASSERT stops the test on a wrong count, so the loop below never reads past either array.
  ASSERT_EQ(segments.size(), std::size(cases)) << board;
  for (std::size_t i = 0; i < segments.size(); ++i) EXPECT_EQ(segments[i], cases[i].net) << cases[i].name;
  // Exactly one via line, with the net code of pad 1's group.
  EXPECT_EQ(NetsOf(LinesStarting(board, "  (via ")), std::vector<std::string>{"(net 1)"}) << board;
}

// One outline row: what goes into the records, and the Edge.Cuts lines the .kicad_pcb should hold,
// in order.
struct OutlineCase {
  const char* name;
  Extent extent;
  std::vector<BoardLine> tracks;
  std::vector<BoardLine> polygonSegments;
  std::vector<pcb::FreeLine> freeLines;
  // The board's lines on Edge.Cuts, where the legacy board puts them (board
  // units), and their width as written.
  struct Edge {
    // Endpoints before the page shift that the test adds itself; width is the text written inside
    // "(width ...)".
    std::int64_t x1, y1, x2, y2;
    const char* width;
  };
  std::vector<Edge> edgeLines;
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

class KicadPcbOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

// Gathers the Edge.Cuts lines in output order and compares them with expected lines built from the
// same page shift the writer used.
TEST_P(KicadPcbOutlineTest, TheExtentOutlinesABoardWithoutEdgeCuts) {
  const OutlineCase& c = GetParam();
  pcb::BoardRecords records;
  records.extent = c.extent;
  for (const BoardLine& track : c.tracks) records.AddTrack(track);
  for (const BoardLine& segment : c.polygonSegments) records.AddPolygonSegment(segment);
  for (const pcb::FreeLine& line : c.freeLines) records.AddFreeLine(line);
  const std::string board = pcb::WriteKicadPcb(records, {});
  std::vector<std::string> edges;
  for (const std::string& line : LinesStarting(board, "  (gr_line ")) {
    // Cut before " (tstamp", so the generated stamps stay out of the comparison; a line without a
    // stamp stays whole.
    if (line.find("(layer \"Edge.Cuts\")") != std::string::npos) edges.push_back(line.substr(0, line.find(" (tstamp")));
  }
  // Moved onto the page, as every item of the board.
  const pcb::BoardPage page = pcb::PlaceBoardOnPage(records, "");
  std::vector<std::string> expected;
  for (const OutlineCase::Edge& edge : c.edgeLines) {
    expected.push_back("  (gr_line " + KicadPoint("start", edge.x1, edge.y1, page) + " " +
                       KicadPoint("end", edge.x2, edge.y2, page) + " (layer \"Edge.Cuts\") (width " + edge.width +
                       ")");
  }
  EXPECT_EQ(edges, expected) << board;
}

// Worked numbers: for the extent 0 0 10000 8000, corner (0, 0) goes to ((0 + 500) × 10, (8000 − 0
// + 500) × 10) = (5000, 85000), and (10000, 8000) goes to (105000, 5000). For -1000 2000 1000
// 3000, x counts from the left edge, so 1000 gives (2000 + 500) × 10 = 25000, and y 2000 gives
// (3000 − 2000 + 500) × 10 = 15000. The free line's Tango (0, 8000) lands at (5000, 5000), as the
// board-unit segments do. An all-zero extent or one without height yields no outline.
INSTANTIATE_TEST_SUITE_P(
    Outlines, KicadPcbOutlineTest,
    ::testing::Values(
        // The extent's corners are placed as every point: x from 500, y
        // reversed about the top edge and shifted by 500, then x10 board units.
        OutlineCase{"NothingOnEdgeCuts",
                    {0, 0, 10000, 8000},
                    {Track(kBottom, At(0, 0), At(1000, 0))},
                    {Track(kSilk, At(0, 0), At(1000, 0))},
                    {},
                    {{5000, 85000, 105000, 85000, "0.381"},
                     {105000, 85000, 105000, 5000, "0.381"},
                     {105000, 5000, 5000, 5000, "0.381"},
                     {5000, 5000, 5000, 85000, "0.381"}}},
        OutlineCase{"ExtentAwayFromTheOrigin",
                    {-1000, 2000, 1000, 3000},
                    {},
                    {},
                    {},
                    {{5000, 15000, 25000, 15000, "0.381"},
                     {25000, 15000, 25000, 5000, "0.381"},
                     {25000, 5000, 5000, 5000, "0.381"},
                     {5000, 5000, 5000, 15000, "0.381"}}},
        OutlineCase{"APolygonOnEdgeCuts",
                    {0, 0, 10000, 8000},
                    {},
                    {Track(kEdge, At(5000, 5000), At(6000, 5000), 100)},
                    {},
                    {{5000, 5000, 6000, 5000, "0.254"}}},
        OutlineCase{"ATrackOnEdgeCuts",
                    {0, 0, 10000, 8000},
                    {Track(kEdge, At(5000, 5000), At(6000, 5000), 100)},
                    {},
                    {},
                    {{5000, 5000, 6000, 5000, "0.254"}}},
        OutlineCase{"AFreeLineOnEdgeCuts",
                    {0, 0, 10000, 8000},
                    {},
                    {},
                    {pcb::FreeLine{kEdge, TangoPoint{TangoCoordinate{0}, TangoCoordinate{8000}},
                                   TangoPoint{TangoCoordinate{100}, TangoCoordinate{8000}}, 100}},
                    {{5000, 5000, 6000, 5000, "0.254"}}},
        OutlineCase{"NoBoardRecord", {0, 0, 0, 0}, {Track(kBottom, At(0, 0), At(1000, 0))}, {}, {}, {}},
        OutlineCase{"ExtentWithoutHeight", {0, 500, 10000, 500}, {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solvane::testing

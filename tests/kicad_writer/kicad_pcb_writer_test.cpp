// The current-format board (.kicad_pcb): its number and text forms, the layer
// table, the derived UUIDs, and the items written for each kind of record.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_layers.h"
#include "kicad_pcb_writer.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whole-line match: a piece of a line, or a line with different indentation, does not count.
bool HasLine(const std::string& text, const std::string& line) {
  const auto lines = Lines(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  // Searching again from at + 1 counts overlapping matches, so "aa" is found twice in "aaa".
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(KicadLayers, EveryLegacyNumberHasOneDistinctName) {
  std::set<std::string_view> names;
  // Each number from 0 up to kKicadLayerChoices must get a name other than the unmapped one, and
  // the set insert fails if two numbers share a name.
  for (std::int32_t number = 0; number < kKicadLayerChoices; ++number) {
    const std::string_view name = layout::KicadLayerNameOf(number);
    EXPECT_NE(name, layout::kUnmappedLayerName) << number;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  using layout::LayerKind;
  struct Case {
    std::int32_t number;
    const char* name;
    bool copper;
    LayerKind kind;
  } const cases[] = {
      {0, "B.Cu", true, LayerKind::copper},
      {1, "In1.Cu", true, LayerKind::copper},
      {14, "In14.Cu", true, LayerKind::copper},
      {15, "F.Cu", true, LayerKind::copper},
      {16, "B.Adhes", false, LayerKind::technical},
      {19, "F.Paste", false, LayerKind::technical},
      {20, "B.SilkS", false, LayerKind::technical},
      {21, "F.SilkS", false, LayerKind::technical},
      {23, "F.Mask", false, LayerKind::technical},
      {24, "Dwgs.User", false, LayerKind::drawing},
      {26, "Eco2.User", false, LayerKind::drawing},
      {27, "Edge.Cuts", false, LayerKind::outline},
      {-1, "Cmts.User", false, LayerKind::unmapped},
      {28, "Cmts.User", false, LayerKind::unmapped},
  };
  // Numbers outside the table, here -1 and 28, fall back to Cmts.User with kind unmapped and are
  // not copper; 0 to 15 are copper, with B.Cu first and F.Cu last.
  for (const Case& c : cases) {
    EXPECT_EQ(layout::KicadLayerNameOf(c.number), c.name) << c.number;
    EXPECT_EQ(layout::IsCopperLayer(c.number), c.copper) << c.number;
    EXPECT_EQ(layout::LayerKindOf(c.number), c.kind) << c.number;
  }
}

// Two components, tracks, a via and a polygon after a Board record.
const char* const kBoard =
    "Board 0 0 10000 8000\r\n"
    "Comp \"R1\" \"RES\" \"10k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n"
    "Comp \"H1\" \"HOLE\" \"MH3\" \"\" \"\" 9000 7000 0 0 0 0 4 0\r\n"
    "Pad RR 60 80 35 TOP THRU \"1\" 1900 2500 7 1\r\n"
    "Pad SQ 40 20 0 TOP SMD \"2\" 2100 2400 3 1\r\n"
    "Pad XX 60 60 32 TOP THRU \"3\" 2000 2700 0 1\r\n"
    "Pad MH 125 125 125 ALL THRU \"M\" 9000 7000 5 4\r\n"
    "Line 10 8 1800 2400 2200 2400 0 0 1\r\n"
    "TR 25 0 1900 2500 4900 2500 0 0 0\r\n"
    "Line 25 9 2100 2500 2100 4000 0 0 0\r\n"
    "Line 25 5 100 100 200 100 0 0 0\r\n"
    "Via 60 30 3000 4000 0 0 0\r\n"
    "Poly 17 3 0 0 0 Pnt 500 500 Pnt 9500 500 Pnt 9500 7500\r\n";

// Converts kBoard as amp.brd; the two flags add hide to every reference or value text.
std::string ConvertedBoard(bool noReferenceNames = false, bool noValues = false) {
  PcbConversion conversion;
  conversion.inputs.pcbName = "amp.brd";
  conversion.inputs.noReferenceNames = noReferenceNames;
  conversion.inputs.noValues = noValues;
  conversion.ConvertRecords(kBoard);
  return conversion.KicadPcbText();
}

// Where the .kicad_pcb moves the board of `records` (PlaceBoardOnPage).
BoardPage PageOf(const std::string& records) {
  PcbConversion conversion;
  conversion.ConvertRecords(records);
  // The page comes from laying out the same records, so expected points shift exactly as the
  // writer's do.
  return LayOutBoard(conversion.result.records, "").page;
}

TEST(KicadPcbWriter, PadsCarryShapeTypeDrillLayersAndNet) {
  const std::string board = ConvertedBoard();
  struct Case {
    const char* name;
    const char* line;
  } const cases[] = {
      {"STD rectangle with a drill",
       "    (pad \"1\" thru_hole rect (at -2.54 0) (size 1.524 2.032) (drill 0.889) (layers *.Cu *.Mask)"},
      {"SMD: no drill, component side", "    (pad \"2\" smd rect (at 2.54 2.54) (size 1.016 0.508) "
                                        "(layers \"F.Cu\" \"F.Paste\" \"F.Mask\")"},
      {"unknown code: round; net 0: no net",
       "    (pad \"3\" thru_hole circle (at 0 -5.08) (size 1.524 1.524) (drill 0.8128) (layers *.Cu *.Mask) "
       "(tstamp 340ca71c-0005-0000-0000-000000000002))"},
      {"MECA: non-plated, no net", "    (pad \"M\" np_thru_hole circle (at 0 0) (size 3.175 3.175) (drill 3.175) "
                                   "(layers *.Cu *.Mask) (tstamp 310ca263-0005-0000-0001-000000000000))"},
      {"net 7 is code 2", "      (net 2 \"N-7\") (tstamp 340ca71c-0005-0000-0000-000000000000))"},
      {"net 3 is code 1", "      (net 1 \"N-3\") (tstamp 340ca71c-0005-0000-0000-000000000001))"},
  };
  // Pad sizes are mils: 60 by 80 gives 1.524 by 2.032 mm and drill 35 gives 0.889. Pad 1 at x 1900
  // beside R1 at 2000 sits at -2.54, and pad 3 at y 2700 sits at -5.08, since y is negated.
  for (const Case& c : cases) EXPECT_TRUE(HasLine(board, c.line)) << c.name << "\n" << board;
  // Nets of plated pads only, in ascending Tango order.
  EXPECT_NE(board.find("  (net 0 \"\")\n  (net 1 \"N-3\")\n  (net 2 \"N-7\")\n\n"), std::string::npos);
  // Only the mounting hole has net 5, and a non-plated pad adds no net, so N-5 appears nowhere.
  EXPECT_EQ(board.find("N-5"), std::string::npos);
}

TEST(KicadPcbWriter, FootprintsSitAtTheirBoardPositionWithTheirTexts) {
  struct Case {
    const char* name;
    bool noReferenceNames;
    bool noValues;
    const char* reference;
    const char* value;
  } const cases[] = {
      {"both shown", false, false, "    (fp_text reference \"R1\" (at 0 6.35) (layer \"F.SilkS\")",
       "    (fp_text value \"10k\" (at 0 -6.35) (layer \"F.SilkS\")"},
      {"references hidden", true, false, "    (fp_text reference \"R1\" (at 0 6.35) (layer \"F.SilkS\") hide",
       "    (fp_text value \"10k\" (at 0 -6.35) (layer \"F.SilkS\")"},
      {"values hidden", false, true, "    (fp_text reference \"R1\" (at 0 6.35) (layer \"F.SilkS\")",
       "    (fp_text value \"10k\" (at 0 -6.35) (layer \"F.SilkS\") hide"},
  };
  // One page serves all cases because the flags change texts only, not positions.
  const BoardPage page = PageOf(kBoard);
  for (const Case& c : cases) {
    const std::string board = ConvertedBoard(c.noReferenceNames, c.noValues);
    EXPECT_TRUE(HasLine(board, "  (footprint \"R1\" (layer \"F.Cu\")")) << c.name;
    // (2000 + 500) and (8000 - 2500 + 500), x 10, moved onto the page.
    EXPECT_TRUE(HasLine(board, "    " + KicadPoint("at", 25000, 60000, page))) << c.name;
    // H1 at 9000 7000: (9000 + 500) x 10 = 95000 and (8000 - 7000 + 500) x 10 = 15000.
    EXPECT_TRUE(HasLine(board, "    " + KicadPoint("at", 95000, 15000, page))) << c.name;
    EXPECT_TRUE(HasLine(board, c.reference)) << c.name;
    EXPECT_TRUE(HasLine(board, c.value)) << c.name;
  }
  const std::string board = ConvertedBoard();
  // R1's Line record, relative to R1 at 2000 2500, becomes an fp_line from -200 and -100 mils,
  // with y negated to 2.54; its width of 10 mils becomes 0.254.
  EXPECT_TRUE(HasLine(board, "    (attr through_hole)"));
  EXPECT_TRUE(HasLine(board, "    (fp_line (start -5.08 2.54) (end 5.08 2.54) (layer \"F.SilkS\") (width 0.254) "
                             "(tstamp 340ca71c-0004-0000-0000-000000000000))"));
}

TEST(KicadPcbWriter, BoardItemsGoToSegmentsViasAndGraphicLines) {
  const std::string board = ConvertedBoard();
  const BoardPage page = PageOf(kBoard);
  // Board points take x + 500 and 8000 - y + 500, both times ten, then the page shift; TR 1900
  // 2500 gives 24000 60000.
  const auto ends = [&page](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return KicadPoint("start", x1, y1, page) + " " + KicadPoint("end", x2, y2, page);
  };
  struct Case {
    const char* name;
    std::string line;
  } const cases[] = {
      {"copper track from pad 1 (net 7, code 2)",
       "  (segment " + ends(24000, 60000, 54000, 60000) + " (width 0.635) (layer \"B.Cu\") (net 2) "
       "(tstamp 350ca8af-0006-0000-0000-000000000000))"},
      {"inner copper track", "  (segment " + ends(6000, 84000, 7000, 84000) + " (width 0.635) (layer \"In5.Cu\") "
                             "(net 0) (tstamp 350ca8af-0006-0000-0000-000000000001))"},
      {"silkscreen track: graphic line",
       "  (gr_line " + ends(26000, 60000, 26000, 45000) + " (layer \"B.SilkS\") (width 0.635) "
       "(tstamp 350ca8af-0008-0000-0000-000000000000))"},
      {"polygon edge on copper: graphic line",
       "  (gr_line " + ends(100000, 10000, 10000, 80000) + " (layer \"B.Cu\") (width 0.254) "
       "(tstamp 350ca8af-0008-0000-0000-000000000003))"},
      {"via", "  (via " + KicadPoint("at", 35000, 45000, page) + " (size 1.524) (drill 0.635) (layers \"F.Cu\" "
              "\"B.Cu\") (net 0) (tstamp 350ca8af-0007-0000-0000-000000000000))"},
  };
  // Polygon points 500 500, 9500 500 and 9500 7500 map to 10000 80000, 100000 80000 and 100000
  // 10000; the edge checked runs from the last point back to the first, closing the outline.
  for (const Case& c : cases) EXPECT_TRUE(HasLine(board, c.line)) << c.name << "\n" << board;
  // Only the copper tracks become segments, one on B.Cu and one on In5.Cu; the silkscreen track
  // does not.
  EXPECT_EQ(Count(board, "(segment "), 2u);
  // One track, three polygon edges, and the board extent on Edge.Cuts: no line lands there.
  EXPECT_EQ(Count(board, "(gr_line "), 8u);
  // In5.Cu is used: five inner layers, rounded up to six.
  EXPECT_NE(board.find("    (0 \"F.Cu\" signal)\n    (1 \"In1.Cu\" signal)\n"), std::string::npos);
  EXPECT_TRUE(HasLine(board, "    (6 \"In6.Cu\" signal)"));
  EXPECT_FALSE(HasLine(board, "    (7 \"In7.Cu\" signal)"));
}

TEST(KicadPcbWriter, TheSameRecordsGiveTheSameBytes) {
  const std::string first = ConvertedBoard();
  EXPECT_EQ(first, ConvertedBoard());
  // rfind with position 0 matches only at the start, so this checks that the header is the file's
  // first line.
  EXPECT_EQ(first.rfind("(kicad_pcb (version 20211014) (generator solvane)\n", 0), 0u);
  EXPECT_EQ(first.substr(first.size() - 2), ")\n");
  // Equal counts of parentheses are a coarse balance check; it holds because no text in kBoard
  // contains one.
  EXPECT_EQ(Count(first, "("), Count(first, ")"));
}

// The lines of the footprint whose library name is `name`, from its opening
// line to its closing one; empty when there is none.
std::vector<std::string> FootprintBlock(const std::string& board, const std::string& name) {
  const auto lines = Lines(board);
  // The match is the whole opening line, so a footprint written on another layer is not found.
  const auto open = std::find(lines.begin(), lines.end(), "  (footprint \"" + name + "\" (layer \"F.Cu\")");
  if (open == lines.end()) return {};
  // The block runs from the opening line through the first two-space closing line after it, both
  // included.
  return {open, std::find(open, lines.end(), "  )") + 1};
}

// How many lines of `lines` start with `start`.
std::size_t CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); }));
}

// Every item's UUID, in file order.
std::vector<std::string> Uuids(const std::string& board) {
  std::vector<std::string> uuids;
  const std::string key = "(tstamp ";
  for (std::size_t at = board.find(key); at != std::string::npos; at = board.find(key, at + 1)) {
    // Each tstamp is read as the 36 characters after the key, the length every derived UUID has.
    uuids.push_back(board.substr(at + key.size(), 36));
  }
  return uuids;
}

// Pads and a drawing line that belong to no component, among two components
// that already have the names "FP1" and "FP3".
const char* const kBoardWithFreeItems =
    "Board 0 0 10000 8000\r\n"
    "Pad SQ 40 20 0 TOP SMD \"TP\" 1000 2000 9 0\r\n"
    "Line 10 8 1000 1000 1200 1000 0 0 5\r\n"
    "Comp \"FP1\" \"PKG\" \"1k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n"
    "Pad RR 60 80 35 TOP THRU \"1\" 1900 2500 7 1\r\n"
    "Pad RD 70 70 40 TOP THRU \"TP2\" 3000 4000 7 0\r\n"
    "Comp \"FP3\" \"PKG\" \"2k\" \"\" \"\" 5000 2500 0 0 0 0 2 0\r\n"
    "Pad MH 125 125 125 ALL THRU \"M\" 9000 7000 5 0\r\n";

TEST(KicadPcbWriter, FreePadsBecomeFootprintsOfTheirOwn) {
  PcbConversion conversion;
  conversion.ConvertRecords(kBoardWithFreeItems);
  const std::string board = conversion.KicadPcbText();
  const BoardPage page = LayOutBoard(conversion.result.records, "").page;
  // The TP pad at 1000 2000 gives (1500, 8000 - 2000 + 500) x 10 = 15000 65000.
  const auto at = [&page](std::int64_t x, std::int64_t y) { return "    " + KicadPoint("at", x, y, page); };
  // Free pads take names FP<n>, skipping those the components use: with FP1 and FP3 taken, the
  // three free pads become FP2, FP4 and FP5 in record order.
  struct Case {
    const char* name;
    const char* reference;
    std::vector<std::string> lines;
    std::size_t attributes;  // "(attr" lines
  } const cases[] = {
      {"SMD test point before the first Comp, FP1 taken",
       "FP2",
       {at(15000, 65000), "    (attr smd)", "    (fp_text reference \"FP2\" (at 0 6.35) (layer \"F.SilkS\")",
        "    (fp_text value \"\" (at 0 -6.35) (layer \"F.SilkS\")",
        "    (pad \"TP\" smd rect (at 0 0) (size 1.016 0.508) (layers \"F.Cu\" \"F.Paste\" \"F.Mask\")",
        "      (net 2 \"N-9\") (tstamp 350ca8af-0005-0000-0002-000000000000))"},
       1},
      {"component 0 among components, FP3 taken by a later Comp",
       "FP4",
       {at(35000, 45000), "    (attr through_hole)",
        "    (pad \"TP2\" thru_hole circle (at 0 0) (size 1.778 1.778) (drill 1.016) (layers *.Cu *.Mask)",
        "      (net 1 \"N-7\") (tstamp 350ca8af-0005-0000-0003-000000000000))"},
       1},
      {"mounting hole: no net, no attribute",
       "FP5",
       {at(95000, 15000), "    (pad \"M\" np_thru_hole circle (at 0 0) (size 3.175 3.175) (drill 3.175) "
                             "(layers *.Cu *.Mask) (tstamp 350ca8af-0005-0000-0004-000000000000))"},
       0},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> block = FootprintBlock(board, c.reference);
    ASSERT_FALSE(block.empty()) << c.name << "\n" << board;
    for (const std::string& line : c.lines) {
      EXPECT_NE(std::find(block.begin(), block.end(), line), block.end()) << c.name << ": " << line << "\n" << board;
    }
    // Each free footprint holds exactly its one pad.
    EXPECT_EQ(CountStarting(block, "    (pad "), 1u) << c.name;
    // The SMD pad gets attr smd and the plated through pad attr through_hole; the mounting hole
    // gets none.
    EXPECT_EQ(CountStarting(block, "    (attr "), c.attributes) << c.name;
  }
  // There are exactly three free pads, so no FP6 is written.
  EXPECT_TRUE(FootprintBlock(board, "FP6").empty());
  // Each component keeps its own pads only.
  EXPECT_EQ(CountStarting(FootprintBlock(board, "FP1"), "    (pad "), 1u);
  // FP3 has no pads in the records and takes none of the free ones.
  EXPECT_EQ(CountStarting(FootprintBlock(board, "FP3"), "    (pad "), 0u);
  // The free pads' nets are the board's nets too: N-9 is only on the test point.
  EXPECT_NE(board.find("  (net 0 \"\")\n  (net 1 \"N-7\")\n  (net 2 \"N-9\")\n\n"), std::string::npos);
  // The drawing line before the first Comp: a graphic line on its layer.
  EXPECT_TRUE(HasLine(board, "  (gr_line " + KicadPoint("start", 15000, 75000, page) + " " +
                                 KicadPoint("end", 17000, 75000, page) +
                                 " (layer \"F.SilkS\") (width 0.254) (tstamp 350ca8af-0008-0000-0000-000000000000))"))
      << board;
  // The free drawing line is a board-level gr_line and FP1 has no Line record, so no footprint
  // line appears.
  EXPECT_EQ(Count(board, "(fp_line "), 0u);
  // Free footprints are numbered after the modules: no UUID is used twice.
  const std::vector<std::string> uuids = Uuids(board);
  // A set as large as the list means no UUID repeats.
  EXPECT_EQ(std::set<std::string>(uuids.begin(), uuids.end()).size(), uuids.size());
}

TEST(KicadPcbWriter, AnEmptyScanGivesABoardWithoutItems) {
  PcbConversion conversion;
  // An empty record text still converts, giving the header, the no-net entry and no items.
  conversion.ConvertRecords("");
  const std::string board = conversion.KicadPcbText();
  EXPECT_TRUE(HasLine(board, "  (net 0 \"\")"));
  // The absence of net 1 shows that no net is made without pads.
  for (const char* item : {"(footprint ", "(segment ", "(via ", "(gr_line ", "(net 1 "}) {
    EXPECT_EQ(board.find(item), std::string::npos) << item;
  }
}

}  // namespace
}  // namespace solvane::testing

// The page of the .kicad_pcb, the board centred on it, and what lies beyond
// KiCad's coordinate range.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_page.h"
#include "board_placement.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// A track on B.Cu from (x1, y1) to (x2, y2), Tango units.
std::string Track(int x1, int y1, int x2, int y2) {
  // Builds only the record text; the cases use it to put points far beyond the Board extent, which
  // alone would keep the board small.
  return "TR 25 0 " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2) + " 0 0 0\r\n";
}

// The box of every point the .kicad_pcb writes for these records, after the move.
struct Placed {
  // The page LayOutBoard chose, whose shiftX and shiftY are added to every point below.
  BoardPage page;
  std::int64_t left, top, right, bottom;
};

Placed Place(const std::string& records, const std::string& paper = "") {
  PcbConversion conversion;
  conversion.ConvertRecords(records);
  const BoardRecords& board = conversion.result.records;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // Left and top start at the largest int64 and right and bottom at its negation, so the first
  // point added sets all four sides.
  Placed placed{LayOutBoard(board, paper).page, kMost, kMost, -kMost, -kMost};
  const auto add = [&placed](const BoardPoint& p) {
    placed.left = std::min<std::int64_t>(placed.left, p.x.value + placed.page.shiftX);
    placed.right = std::max<std::int64_t>(placed.right, p.x.value + placed.page.shiftX);
    placed.top = std::min<std::int64_t>(placed.top, p.y.value + placed.page.shiftY);
    placed.bottom = std::max<std::int64_t>(placed.bottom, p.y.value + placed.page.shiftY);
  };
  // Only the tracks and the extent's outline enter the box, so the centring checks speak for
  // boards made of just those.
  for (const BoardLine& track : board.tracks()) {
    add(track.from);
    add(track.to);
  }
  for (const BoardLine& edge : ExtentOutline(board.extent)) {
    add(edge.from);
    add(edge.to);
  }
  return placed;
}

TEST(BoardPage, TheSmallestPageThatHoldsTheBoardWithTheBoardCentredOnIt) {
  struct Case {
    const char* name;
    std::string records;
    std::string paper;  // the settings' choice
    const char* expected;
  } const cases[] = {
      {"a board of 100 x 76 mm", "Board 0 0 4000 3000\r\n", "", "A4"},
      {"a board of 305 x 203 mm, too wide for A4", "Board 0 0 12000 8000\r\n", "", "A3"},
      {"a board of 838 x 635 mm", "Board 0 0 33000 25000\r\n", "", "A0"},
      {"the settings' paper", "Board 0 0 4000 3000\r\n", "a2", "A2"},
      {"a paper the settings name wrongly", "Board 0 0 4000 3000\r\n", "Letter", "A4"},
      {"far from the origin", "Board 20000 30000 24000 33000\r\n", "", "A4"},
  };
  for (const Case& c : cases) {
    const Placed placed = Place(c.records, c.paper);
    // The setting matches regardless of case, as a2 gives A2, and a name that matches no page,
    // Letter here, falls back to the smallest page that holds the board.
    EXPECT_EQ(placed.page.paper.name, c.expected) << c.name;
    // Centred to a tenth of an inch (the move keeps the board's grid).
    EXPECT_LE(std::llabs(placed.left + placed.right - placed.page.paper.width), 1000) << c.name;
    EXPECT_LE(std::llabs(placed.top + placed.bottom - placed.page.paper.height), 1000) << c.name;
    EXPECT_EQ(placed.page.shiftX % 1000, 0) << c.name;
    EXPECT_EQ(placed.page.shiftY % 1000, 0) << c.name;
    // Every board in this table lies within range, so none is counted outside it.
    EXPECT_EQ(placed.page.outsideRange, 0u) << c.name;
  }
}

TEST(BoardPage, BoardsBeyondThePageOrKicadsRange) {
  struct Case {
    const char* name;
    std::string records;
    const char* paper;
    bool moved;
    // moved tells whether any shift was applied; outside counts items beyond the range before the
    // move, stillOutside those still beyond it after.
    std::uint64_t outside, stillOutside;
  } const cases[] = {
      {"larger than A0, within range: where the legacy board has it", "Board 0 0 50000 35000\r\n", "A0", false, 0, 0},
      {"a chosen page too small: where the legacy board has it", "Board 0 0 12000 8000\r\n" + std::string(), "A4",
       false, 0, 0},
      {"a track beyond the range: the board is moved within it",
       "Board 0 0 4000 3000\r\n" + Track(1000, 1000, 2000, 1000) + Track(70000, 1000, 72000, 1000), "A0", true, 1, 0},
      {"too large to come within the range", "Board 0 0 4000 3000\r\n" + Track(0, 1000, 130000, 1000), "A0", true, 1,
       1},
  };
  for (const Case& c : cases) {
    // A0 is what the size choice reaches for these large boards, so those cases pass no setting;
    // A4 is given explicitly to show that a page set too small is kept and leaves the board
    // unmoved.
    const std::string paper = std::string(c.paper) == "A0" ? "" : c.paper;
    const Placed placed = Place(c.records, paper);
    EXPECT_EQ(placed.page.paper.name, c.paper) << c.name;
    EXPECT_EQ(placed.page.shiftX != 0 || placed.page.shiftY != 0, c.moved) << c.name;
    // The far track at 70000 to 72000 units, about 1.8 m out, is the one item outside; the
    // 130000-unit track, about 3.3 m long, cannot fit within 1.5 m either side of the origin, so
    // it stays outside after the move.
    EXPECT_EQ(placed.page.outsideRange, c.outside) << c.name;
    EXPECT_EQ(placed.page.stillOutsideRange, c.stillOutside) << c.name;
  }
}

TEST(BoardPage, EveryKindOfItemCountsTowardsTheBoard) {
  // Each item alone beyond the range, the rest of the board small.
  const std::string board = "Board 0 0 4000 3000\r\n";
  // At x = 70000 the component lies about 1.78 m out, beyond the 1.5 m range, while the Board
  // record stays small.
  const std::string comp = "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 70000 2500 0 0 0 0 1 0\r\n";
  struct Case {
    const char* name;
    std::string records;
    std::uint64_t outside;
  } const cases[] = {
      {"nothing", "", 0},
      {"a footprint", comp + "Pad RR 60 80 35 TOP THRU \"1\" 70100 2500 7 1\r\n", 1},
      {"a free pad", "Pad RD 60 60 35 TOP THRU \"TP\" 70000 1000 3 0\r\n", 1},
      {"a via", "Via 60 30 70000 4000 0 0 0\r\n", 1},
      {"a polygon", "Poly 17 3 0 0 0 Pnt 500 500 Pnt 70000 500 Pnt 9500 7500\r\n", 2},
      {"a drawing line before the first Comp", "Line 10 8 70000 1000 70100 1000 0 0 5\r\n", 1},
  };
  for (const Case& c : cases) {
    PcbConversion conversion;
    conversion.ConvertRecords(board + c.records);
    // The polygon case expects 2, as many as the edges that meet at its far point (70000, 500),
    // and the footprint counts once though both its Comp and its pad lie out.
    EXPECT_EQ(LayOutBoard(conversion.result.records, "").page.outsideRange, c.outside) << c.name;
  }
}

TEST(BoardPage, TheWarningSaysHowManyItemsAndWhetherTheBoardFits) {
  const std::string range = " beyond KiCad's coordinate range (1.5 m from the origin): ";
  struct Case {
    std::uint64_t outside, stillOutside;
    std::string text;
  } const cases[] = {
      {0, 0, ""},
      {1, 0, "1 board item lies" + range + "the .kicad_pcb moves the board to fit"},
      {3, 0, "3 board items lie" + range + "the .kicad_pcb moves the board to fit"},
      {5, 2, "5 board items lie" + range + "the board is too large to fit, and 2 items stay beyond it in the .kicad_pcb"},
      {1, 1, "1 board item lies" + range + "the board is too large to fit, and 1 item stays beyond it in the .kicad_pcb"},
  };
  // The verb follows the count, item lies for 1 and items lie otherwise, and the second clause
  // depends on whether stillOutside is zero; with nothing outside the warning is empty.
  for (const Case& c : cases) {
    BoardPage page;
    page.outsideRange = c.outside;
    page.stillOutsideRange = c.stillOutside;
    EXPECT_EQ(OutsideRangeWarning(page), c.text) << c.outside << " " << c.stillOutside;
  }
}

// The conversion warns of it when the .kicad_pcb is to be written, after the
// warning of what the legacy files leave out.
TEST(BoardPage, TheConversionWarnsWhenTheKicadBoardIsWritten) {
  const std::string records = "Board 0 0 4000 3000\r\n" + Track(70000, 1000, 72000, 1000);
  // The same far track converts twice, with and without the .kicad_pcb; only the first warns, and
  // the second's empty list shows these records raise no other warning.
  for (const bool kicadPcb : {true, false}) {
    PcbConversion conversion;
    conversion.inputs.writeKicadPcb = kicadPcb;
    conversion.ConvertRecords(records);
    const std::vector<std::string> expected =
        kicadPcb ? std::vector<std::string>{"1 board item lies beyond KiCad's coordinate range (1.5 m from the "
                                            "origin): the .kicad_pcb moves the board to fit"}
                 : std::vector<std::string>{};
    EXPECT_EQ(conversion.host.warnings, expected) << kicadPcb;
  }
}

}  // namespace
}  // namespace solvane::testing

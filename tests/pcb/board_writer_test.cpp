// The writers over records built by hand, without a scanner: what each
// record kind becomes in the legacy board files and in the .kicad_pcb, and
// the one placement both boards share.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board_header.h"
#include "board_page.h"
#include "board_units.h"
#include "board_writer.h"
#include "conversion_error.h"
#include "golden.h"
#include "kicad_pcb_writer.h"
#include "kicad_sexpr.h"
#include "output_line_list.h"

namespace solvane::pcb {
namespace {

using testing::SameLines;

BoardPoint At(std::int32_t x, std::int32_t y) { return {BoardCoordinate{x}, BoardCoordinate{y}}; }
TangoPoint Tango(std::int32_t x, std::int32_t y) { return {TangoCoordinate{x}, TangoCoordinate{y}}; }

// A component at a Tango position; it becomes the current module.
void AddComponent(BoardRecords& records, const std::string& reference, const std::string& value,
                  TangoPoint position, const std::string& number) {
  Tfootprint footprint;
  footprint.reference = reference;
  footprint.value = value;
  footprint.position = position;
  footprint.componentNumber = number;
  records.AddComponent(std::move(footprint));
}

Tpad Pad(const std::string& name, PadShape shape, PadAttribute attribute, std::int32_t drill, std::int32_t net,
         std::int32_t offsetX, std::int32_t offsetY) {
  Tpad pad;
  pad.name = name;
  pad.shape = shape;
  pad.attribute = attribute;
  pad.sizeX = 600;
  pad.sizeY = 400;
  pad.drill = drill;
  pad.net = net;
  pad.offsetX = offsetX;
  pad.offsetY = offsetY;
  pad.boardOffset = ToBoardOffset(offsetX, offsetY, "Pad offset");
  return pad;
}

// The lines after the 48 header lines.
std::vector<std::string> AfterHeader(const OutputLineList& board) {
  const std::vector<std::string> lines = board.lines();
  return {lines.begin() + static_cast<std::ptrdiff_t>(kBoardHeaderLineCount), lines.end()};
}

// Tracks, vias and polygon segments come out of the .brd in the order they
// were read, whatever their kind.
TEST(BoardItemsWriter, WritesEveryKindInFileOrder) {
  BoardRecords records;
  records.header = {"1 Jan 2026", "amp.s01"};
  records.AddTrack({0, At(15000, 65000), At(35000, 65000), 100});
  records.AddVia({At(15000, 65000), 600});
  records.AddTrack({15, At(1, 2), At(3, 4), 250});
  records.AddPolygonSegment({27, At(0, 0), At(10, 0), 100});
  records.AddPolygonSegment({27, At(10, 0), At(0, 0), 100});
  records.AddVia({At(-5, 7), 450});

  OutputLineList board;
  WriteBoardItems(records, board);
  WriteBoardEnd(board);
  EXPECT_EQ(board[16], "Date \"1 Jan 2026\"");
  EXPECT_EQ(board[21], "Comment3 \"amp.s01\"");
  EXPECT_TRUE(SameLines({"Po 0  15000 65000 35000 65000 100", "De 0 0 1 0 0 ",
                         "Po 1 15000 65000 15000 65000 600", "De 15 1 1 0 800 ",
                         "Po 15  1 2 3 4 250", "De 15 0 1 0 0 ",
                         "Po 27  0 0 10 0 100", "De 27 0 1 0 0 ",
                         "Po 27  10 0 0 0 100", "De 27 0 1 0 0 ",
                         "Po 1 -5 7 -5 7 450", "De 15 1 1 0 800 ",
                         "$EndTRACK", "$EndBOARD"},
                        AfterHeader(board)));
}

// One pad per shape and attribute: the "Sh" and "At" lines of both files,
// the board's net line and the library's empty one.
TEST(ModuleWriters, PadShapesAndAttributesBecomeTheirCodes) {
  struct Case {
    const char* name;
    PadShape shape;
    PadAttribute attribute;
    std::int32_t drill;
    const char* shapeLine;
    const char* attributeLine;
  } const cases[] = {
      {"round through-hole", PadShape::Round, PadAttribute::Std, 350, "Sh \"1\" C 600 400 0  0  0",
       "At STD N 00E0FFFF"},
      {"oval mounting hole", PadShape::Oval, PadAttribute::Meca, 1250, "Sh \"1\" O 600 400 0  0  0",
       "At MECA N 00E0FFFF"},
      {"rectangular SMD", PadShape::Rect, PadAttribute::Smd, 0, "Sh \"1\" R 600 400 0  0  0",
       "At SMD N 00888000"},
  };
  for (const Case& c : cases) {
    BoardRecords records;
    AddComponent(records, "U1", "IC", Tango(1000, 2500), "4");
    records.AddPadToCurrentModule(Pad("1", c.shape, c.attribute, c.drill, 7, 100, 500));
    records.PlaceModules();
    OutputLineList board, library;
    WriteBoardModules(records, {}, board);
    WriteFootprintLibrary(records, {}, library);
    // The board's lines follow the empty line 0 of a fresh list.
    const std::vector<std::string> boardLines = board.lines();
    const std::vector<std::string> libraryLines = library.lines();
    const std::vector<std::string> boardPad(boardLines.begin() + 10, boardLines.begin() + 17);
    const std::vector<std::string> libraryPad(libraryLines.begin() + 13, libraryLines.begin() + 20);
    const std::string drillLine = "Dr " + std::to_string(c.drill) + " 0 0";
    EXPECT_TRUE(SameLines({"$PAD", c.shapeLine, drillLine, c.attributeLine, "Ne 7 \"N-7\"", "Po 1000 5000",
                           "$EndPAD"},
                          boardPad))
        << c.name;
    EXPECT_TRUE(SameLines({"$PAD", c.shapeLine, drillLine, c.attributeLine, "Ne 0 \"\"", "Po 1000 5000",
                           "$EndPAD"},
                          libraryPad))
        << c.name;
  }
}

// The netlist and the link file name each module, its value and its pads;
// a module without pads opens and closes at once.
TEST(ModuleWriters, NetlistAndLinkFileListEveryModule) {
  BoardRecords records;
  AddComponent(records, "R1", "10k", Tango(0, 0), "1");
  records.AddPadToCurrentModule(Pad("1", PadShape::Round, PadAttribute::Std, 350, 3, 0, 0));
  records.AddPadToCurrentModule(Pad("2", PadShape::Round, PadAttribute::Std, 350, 5, 100, 0));
  AddComponent(records, "J1", "CONN", Tango(0, 0), "2");

  OutputLineList netlist, link;
  Statistics stats;
  WriteNetlist(records, netlist, stats);
  WriteLinkFile(records, link);
  EXPECT_TRUE(SameLines({"( { Netlist by Cvpcb 31-jan-05, date = 23/3/2005-16:33:29 }", " ( 432A4387 R1 R1 10k",
                         "  (    1 N-3)", "  (    2 N-5)", " )", " ( 432A4387 J1 J1 CONN", " )", ")", "*"},
                        netlist.lines()));
  EXPECT_EQ(stats.netlistComponentCount, 2);
  EXPECT_TRUE(SameLines({"Cmp-Mod V01 Genere par Cvpcb 16-sep le 24/11/2005-03:40:47", "", "BeginCmp",
                         "TimeStamp = 432A4387;", "Reference = R1;", "ValeurCmp = 10k;", "IdModule  = R1;", "EndCmp",
                         " ", "BeginCmp", "TimeStamp = 432A4387;", "Reference = J1;", "ValeurCmp = CONN;",
                         "IdModule  = J1;", "EndCmp", " ", "EndListe"},
                        link.lines()));
}

std::string KicadFootprintAt(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("  (footprint ")) {
      std::getline(in, line);  // (tedit 0) (tstamp ...)
      std::getline(in, line);  // (at X Y)
      return line;
    }
  }
  return {};
}

// The legacy board and the .kicad_pcb put a module where PlaceModules put
// it: the extent's left and bottom edges land 500 mils in. The .kicad_pcb
// then moves the whole board onto its page.
TEST(ModulePlacement, IsComputedOnceAndSharedByBothBoards) {
  struct Case {
    const char* name;
    Extent extent;
    TangoPoint position;
    const char* legacyLine;
    BoardPoint placed;
  } const cases[] = {
      {"corner of the extent", {0, 0, 10000, 8000}, Tango(0, 8000), "Po 5000 5000 0 15 00200000 00000000 ~~",
       {{5000}, {5000}}},
      {"inside", {0, 0, 10000, 8000}, Tango(2000, 2500), "Po 25000 60000 0 15 00200000 00000000 ~~",
       {{25000}, {60000}}},
      {"left of the margin", {1000, 0, 5000, 3000}, Tango(0, 4000), "Po -5000 -5000 0 15 00200000 00000000 ~~",
       {{-5000}, {-5000}}},
  };
  for (const Case& c : cases) {
    BoardRecords records;
    records.extent = c.extent;
    AddComponent(records, "R1", "1k", c.position, "1");
    records.PlaceModules();
    OutputLineList board;
    WriteBoardModules(records, {}, board);
    EXPECT_EQ(board[2], c.legacyLine) << c.name;  // after the empty line 0 and "$MODULE R1"
    EXPECT_EQ(records.moduleList().front().placement, c.placed) << c.name;
    const BoardPage page = PlaceBoardOnPage(records, "");
    std::string at = "    ";
    AppendPoint(at, "at", c.placed.x.value + page.shiftX, c.placed.y.value + page.shiftY);
    EXPECT_EQ(KicadFootprintAt(WriteKicadPcb(records, {})), at) << c.name;
  }
}

// A placement outside 32 bits is refused before any module moves.
TEST(ModulePlacement, OutsideThirtyTwoBitsChangesNoModule) {
  BoardRecords records;
  AddComponent(records, "R1", "1k", Tango(100, 100), "1");
  AddComponent(records, "R2", "1k", Tango(2147483647, 100), "2");
  try {
    records.PlaceModules();
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Coordinate 2147484147 is out of the 32-bit range");
  }
  EXPECT_EQ(records.moduleList().front().placement, BoardPoint{});
}

}  // namespace
}  // namespace solvane::pcb

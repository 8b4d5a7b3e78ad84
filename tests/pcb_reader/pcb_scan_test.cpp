// The scan of a whole PCB file: the board header, the header check, the
// record loop and what survives from one conversion to the next.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "board_header.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// The exact text the ConversionError carries when the first line does not mark a Tango PCB. It is
// compared byte for byte, including its non-ASCII bytes.
const char* const kUnknownFormat = "Aten\xE7\xE3o: arquivo em formato desconhecido";

// Builds the 48 board lines written before any track. Only the Date and Comment3 lines vary,
// filled from the arguments; callers append track lines and end markers.
std::vector<std::string> ExpectedBoardHeader(const std::string& date, const std::string& schematic) {
  return {
      "PCBNEW-BOARD Version 1 date 16/9/2005-14:19:27",
      "$GENERAL",
      "LayerCount 2",
      "Ly 1FFF8001",
      "Links 19",
      "NoConn 0",
      "Di 41690 27374 68060 41226",
      "Ndraw 5",
      "Ntrack 65",
      "Nzone 1288",
      "Nmodule 9",
      "Nnets 14",
      "$EndGENERAL",
      "$SHEETDESCR",
      "Sheet A2 11700 8267",
      "Title \"Teste Convert\"",
      "Date \"" + date + "\"",
      "Rev \"0.1\"",
      "Comp \"Vastrel\"",
      "Comment1 \"\"",
      "Comment2 \"\"",
      "Comment3 \"" + schematic + "\"",
      "Comment4 \"Convertido por Solvane.exe v 0.87 beta\"",
      "$EndSHEETDESCR",
      "$SETUP",
      "InternalUnit 0.000100 INCH",
      "GridSize 50 50",
      "ZoneGridSize 100",
      "Layers 2",
      "TrackWidth 250",
      "TrackWidthHistory 250",
      "TrackClearence 60",
      "ZoneClearence 150",
      "DrawSegmWidth 150",
      "EdgeSegmWidth 150",
      "ViaSize 450",
      "ViaDrill 250",
      "ViaSizeHistory 450",
      "TextPcbWidth 170",
      "TextPcbSize 600 800",
      "EdgeModWidth 150",
      "TextModSize 600 600",
      "TextModWidth 120",
      "PadSize 600 600",
      "PadDrill 200",
      "AuxiliaryAxisOrg 0 0",
      "$EndSETUP",
      "$TRACK",
  };
}

// Takes the lines by value, so the caller's vector is left as it is and the extended copy is
// returned.
std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The frames the writer leaves in the library, netlist and link files when nothing is added to
// them.
const std::vector<std::string> kEmptyLibrary = {"PCBNEW-LibModule-V1  17/5/2005-07:34:19", "$INDEX",
                                                "$EndINDEX", "$EndLIBRARY"};
const std::vector<std::string> kEmptyNetlist = {
    "( { Netlist by Cvpcb 31-jan-05, date = 23/3/2005-16:33:29 }", ")", "*"};
const std::vector<std::string> kEmptyLink = {"Cmp-Mod V01 Genere par Cvpcb 16-sep le 24/11/2005-03:40:47", "",
                                             "EndListe"};

// The Date line comes from host.now rather than the clock, so the board can be compared line by
// line. Comment3 holds the schematic path unchanged, backslashes included.
TEST(BoardHeader, HoldsFortyEightLinesWithDateAndSchematicFilledIn) {
  PcbConversion conversion;
  conversion.inputs.schematicFile = "C:\\projetos\\amp.s01";
  conversion.host.now = {2027, 3, 9, 8, 0, 0, 0};
  conversion.ConvertRecords("");
  const auto header = ExpectedBoardHeader("9 Mar 2027", "C:\\projetos\\amp.s01");
  ASSERT_EQ(header.size(), kBoardHeaderLineCount);
  EXPECT_TRUE(SameLines(With(header, {"$EndTRACK", "$EndBOARD"}), conversion.result.files.board.lines()));
}

// Comment3 is index 21 of the header. An empty schematic name gives empty quotes, and CR and LF
// are dropped from the name so the header keeps one entry per line.
TEST(BoardHeader, CommentLineHasEmptyQuotesWithoutSchematicAndNeverBreaksALine) {
  PcbConversion conversion;
  conversion.inputs.schematicFile = "";
  conversion.ConvertRecords("");
  EXPECT_EQ(conversion.result.files.board[21], "Comment3 \"\"");
  conversion.inputs.schematicFile = "odd\r\nname.s01";
  conversion.ConvertRecords("");
  EXPECT_EQ(conversion.result.files.board[21], "Comment3 \"oddname.s01\"");
}

// With no records, the board holds only the header and end markers, and each other file only its
// frame. fileLines is 1, one more than the records passed; likewise five records give 6 further
// down.
TEST(PcbScan, HeaderOnlyFileGivesHeaderEndMarkersAndWriterFrames) {
  PcbConversion conversion;
  conversion.ConvertRecords("");
  const pcb::BoardFiles& files = conversion.result.files;
  EXPECT_TRUE(SameLines(With(ExpectedBoardHeader("7 Dec 2026", "amp.s01"), {"$EndTRACK", "$EndBOARD"}),
                        files.board.lines()));
  EXPECT_TRUE(SameLines(kEmptyLibrary, files.modules.lines()));
  EXPECT_TRUE(SameLines(kEmptyNetlist, files.netlist.lines()));
  EXPECT_TRUE(SameLines(kEmptyLink, files.link.lines()));
  EXPECT_EQ(conversion.result.records.counts.fileLines, 1);
  EXPECT_TRUE(conversion.host.messages.empty());
}

struct RefusedHeaderCase {
  const char* name;
  std::string text;
};

void PrintTo(const RefusedHeaderCase& c, std::ostream* out) { *out << c.name; }

class RefusedHeaderTest : public ::testing::TestWithParam<RefusedHeaderCase> {};

// Not a Tango PCB: the run stops with the message, and nothing of the file
// is converted.
TEST_P(RefusedHeaderTest, StopsWithTheMessageAfterTheBoardHeader) {
  PcbConversion conversion;
  try {
    // ConvertText takes the text as the whole file, so its first line is the header line under
    // test. The Comp after it must never be read.
    conversion.ConvertText(GetParam().text + "Comp \"R1\" \"\" \"1k\" \"\" \"\" 1 1 0 0 0 0 1 0\r\n");
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), kUnknownFormat);
  }
  // The board header is already written when the check fails, but no end marker follows it. The
  // library holds one empty line, no component is counted, and no message is added besides the
  // exception.
  const pcb::BoardFiles& files = conversion.result.files;
  EXPECT_TRUE(conversion.host.messages.empty());
  EXPECT_TRUE(SameLines(ExpectedBoardHeader("7 Dec 2026", "amp.s01"), files.board.lines()));
  EXPECT_TRUE(SameLines({""}, files.modules.lines()));
  EXPECT_EQ(conversion.result.records.counts.components, 0);
}

// Rejected are lower case, a blank after the semicolon, a schematic header, and a file with no
// header line at all.
INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedHeaderTest,
    ::testing::Values(RefusedHeaderCase{"LowerCase", ";tango-pcb\r\n"},
                      RefusedHeaderCase{"BlankAfterSemicolon", "; Tango-PCB\r\n"},
                      RefusedHeaderCase{"Schematic", ";Tango-Schematic\r\n"},
                      RefusedHeaderCase{"NoHeaderLine", ""}),
    [](const auto& info) { return info.param.name; });

// Keywords match in any case, Pnt inside Poly included. The lower-case line and tr each count as a
// track, and the upper-case PAD still reaches the netlist under the lower-case comp.
TEST(PcbScan, RecordKeywordsStartRecordsInAnyCase) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "BOARD 0 0 10000 8000\r\n"
      "comp \"R1\" \"\" \"1k\" \"\" \"\" 1000 1000 0 0 0 0 1 0\r\n"
      "PAD RR 60 60 35 TOP THRU \"1\" 1000 1000 1 1\r\n"
      "line 10 0 1000 2000 3000 2000 0 0 0\r\n"
      "tr 10 0 1000 2000 3000 2000 0 0 0\r\n"
      "VIA 60 30 1000 2000 0 0 0\r\n"
      "poly 0 1 0 0 0 pnt 1000 2000\r\n");
  const pcb::BoardCounts& counts = conversion.result.records.counts;
  EXPECT_EQ(counts.components, 1);
  EXPECT_EQ(counts.tracks, 2);
  EXPECT_EQ(counts.vias, 1);
  EXPECT_EQ(counts.polygons, 1);
  EXPECT_EQ(conversion.result.files.netlist[2], "  (    1 N-1)");
  // Line from (1000, 2000) to (3000, 2000) under the board extent: x 3000 gives 10 × 3000 + 5000 =
  // 35000.
  EXPECT_EQ(conversion.TrackLines().front(), "Po 0  15000 65000 35000 65000 100");
}

// Net, Arc and Text records and a comment change none of the four legacy files. Text and Arc are
// still tallied, and each of the five lines after the header counts in fileLines.
TEST(PcbScan, NetArcAndTextRecordsLeaveNoTrace) {
  PcbConversion plain;
  plain.ConvertRecords("Board 0 0 10000 8000\r\n");
  PcbConversion withSkipped;
  withSkipped.ConvertRecords(
      "Board 0 0 10000 8000\r\n"
      "Net \"GND\" 1 2 3\r\n"
      "Arc 10 0 5000 4000 300 0 360\r\n"
      "Text 0 500 7800 \"Solvane\"\r\n"
      "(* a comment *)\r\n");
  EXPECT_TRUE(SameLines(plain.result.files.board.lines(), withSkipped.result.files.board.lines()));
  EXPECT_TRUE(SameLines(plain.result.files.modules.lines(), withSkipped.result.files.modules.lines()));
  EXPECT_TRUE(SameLines(plain.result.files.netlist.lines(), withSkipped.result.files.netlist.lines()));
  EXPECT_TRUE(SameLines(plain.result.files.link.lines(), withSkipped.result.files.link.lines()));
  EXPECT_EQ(withSkipped.result.records.textCount(), 1u);
  EXPECT_EQ(withSkipped.result.records.arcCount(), 1u);
  EXPECT_EQ(withSkipped.result.records.counts.fileLines, 6);
}

// The current-format board names its nets by the Net records: read without
// moving the scanner, so that the legacy files stay as they are (above), and
// taken only as a name and a plain number.
TEST(PcbScan, NetRecordsNameNetsForTheCurrentBoard) {
  // The Comp after the Net records shows that reading them leaves the scan where it was, so R1 is
  // still found as the one module.
  const std::string comp = "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n";
  struct Case {
    const char* name;
    std::string records;
    std::map<std::int32_t, std::string> names;
  } const cases[] = {
      {"name and number", "Net \"IN\" 1\r\n", {{1, "IN"}}},
      {"fields after the number", "Net \"GND\" 6 2 3\r\n", {{6, "GND"}}},
      {"keyword in lower case", "net \"a b\" 2\r\n", {{2, "a b"}}},
      {"the first record of a number", "Net \"A\" 3\r\nNet \"B\" 3\r\n", {{3, "A"}}},
      {"no number before the next record", "Net \"X\"\r\n", {}},
      {"a signed number", "Net \"Y\" -4\r\n", {}},
      {"a number beyond 32 bits", "Net \"Z\" 99999999999\r\n", {}},
      {"a decimal number", "Net \"Z\" 4.5\r\n", {}},
      {"an empty name", "Net \"\" 5\r\n", {}},
      {"net 0, no net", "Net \"NC\" 0\r\n", {}},
  };
  // A name is kept only when it is quoted and non-empty, and is followed by an unsigned whole
  // number that fits 32 bits and is not 0. A repeated number keeps its first name.
  for (const Case& c : cases) {
    PcbConversion conversion;
    conversion.ConvertRecords(c.records + comp);
    EXPECT_EQ(conversion.result.records.netNames(), c.names) << c.name;
    EXPECT_EQ(conversion.result.records.modules().size(), 1u) << c.name;
  }
}

// The text and arc tallies belong to one scan, and lower-case arc counts too. The second
// conversion has neither record, so both tallies go back to zero.
TEST(PcbScan, TextAndArcRecordsAreCountedForEachScan) {
  PcbConversion conversion;
  conversion.ConvertRecords("Text 0 500 7800 \"A\"\r\nArc 10 0 5000 4000 300 0 360\r\narc 1 2 3 4 5 6 7\r\n");
  EXPECT_EQ(conversion.result.records.textCount(), 1u);
  EXPECT_EQ(conversion.result.records.arcCount(), 2u);
  conversion.ConvertRecords("Net \"A\" 1\r\n");
  EXPECT_EQ(conversion.result.records.textCount(), 0u);
  EXPECT_EQ(conversion.result.records.arcCount(), 0u);
}

// Vias, tracks and polygon segments are written in file order, two lines each, and are not grouped
// by kind.
TEST(PcbScan, BoardLinesKeepFileOrderBeforeTheEndMarkers) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "Board 0 0 10000 8000\r\n"
      "Via 60 30 1000 2000 0 0 0\r\n"
      "Line 10 0 1000 2000 3000 2000 0 0 0\r\n"
      "Poly 0 1 0 0 0 Pnt 1000 2000\r\n"
      "Via 60 30 3000 2000 0 0 0\r\n");
  EXPECT_TRUE(SameLines({"Po 1 15000 65000 15000 65000 600", "De 15 1 1 0 800 ",
                         "Po 0  15000 65000 35000 65000 100", "De 0 0 1 0 0 ",
                         "Po 0  15000 65000 15000 65000 100", "De 0 0 1 0 0 ",
                         "Po 1 35000 65000 35000 65000 600", "De 15 1 1 0 800 "},
                        conversion.TrackLines()));
  const auto& board = conversion.result.files.board.lines();
  // 48 header lines, four records of two lines each, then $EndTRACK and $EndBOARD: 58 lines.
  EXPECT_EQ(board.size(), kBoardHeaderLineCount + 8 + 2);
  EXPECT_EQ(board[board.size() - 2], "$EndTRACK");
  EXPECT_EQ(board.back(), "$EndBOARD");
}

// The extent outlives a conversion. After Board 1000 0 10000 8000, x 1000 maps to 10 × (1000 −
// 1000) + 5000 = 5000, and the next conversion, with no Board record, still uses that extent.
TEST(PcbScan, ExtentSurvivesIntoAConversionWithoutBoardRecord) {
  PcbConversion conversion;
  conversion.ConvertRecords("Board 1000 0 10000 8000\r\n");
  conversion.ConvertRecords("Via 60 30 1000 2000 0 0 0\r\n");
  EXPECT_EQ(conversion.TrackLines().front(), "Po 1 5000 65000 5000 65000 600");
  // A schematic Size record read in between writes the same extent.
  conversion.extent = Extent{0, 0, 20000, 10000};
  conversion.ConvertRecords("Via 60 30 1000 2000 0 0 0\r\n");
  // With extent (0, 0)-(20000, 10000), y 2000 maps to 10 × (10000 − 2000) + 5000 = 85000.
  EXPECT_EQ(conversion.TrackLines().front(), "Po 1 15000 85000 15000 85000 600");
}

// A Board record is not applied backwards. The first via uses the empty extent, so y 2000 gives 10
// × (0 − 2000) + 5000 = −15000. The second via uses (0, 0)-(10000, 8000) and gives 65000.
TEST(PcbScan, ABoardRecordAffectsOnlyTheRecordsAfterIt) {
  PcbConversion conversion;
  conversion.extent = Extent{};
  conversion.ConvertRecords(
      "Via 60 30 1000 2000 0 0 0\r\n"
      "Board 0 0 10000 8000\r\n"
      "Via 60 30 1000 2000 0 0 0\r\n");
  EXPECT_TRUE(SameLines({"Po 1 15000 -15000 15000 -15000 600", "De 15 1 1 0 800 ",
                         "Po 1 15000 65000 15000 65000 600", "De 15 1 1 0 800 "},
                        conversion.TrackLines()));
}

TEST(PcbScan, WithoutPcbFileTheWriterAddsFramesButNoEarlierModules) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "Comp \"R1\" \"\" \"1k\" \"\" \"\" 1000 1000 0 0 0 0 1 0\r\n"
      "Pad RR 60 60 35 TOP THRU \"1\" 1000 1000 1 1\r\n");
  ASSERT_EQ(conversion.result.records.counts.components, 1);

  // The next run clears the views, then finds no PCB file: the counts start again.
  conversion.inputs.pcbFile.clear();
  conversion.result.files.board.Clear();
  conversion.result.files.modules.Clear();
  conversion.result.files.netlist.Clear();
  conversion.result.files.link.Clear();
  // With pcbFile cleared, nothing is written to the board view, which keeps one empty line. The
  // library, netlist and link files still get their frames.
  conversion.Convert();

  EXPECT_TRUE(SameLines({""}, conversion.result.files.board.lines()));
  EXPECT_TRUE(SameLines(kEmptyLibrary, conversion.result.files.modules.lines()));
  EXPECT_TRUE(SameLines(kEmptyNetlist, conversion.result.files.netlist.lines()));
  EXPECT_TRUE(SameLines(kEmptyLink, conversion.result.files.link.lines()));
  // Counts and modules from the first run are not carried into this one.
  EXPECT_EQ(conversion.result.records.counts.components, 0);
  EXPECT_EQ(conversion.result.records.counts.fileLines, 0);
  EXPECT_TRUE(conversion.result.records.modules().empty());
}

// Each ConvertRecords starts from empty outputs and records. The library index lists only C1, and
// one module is kept rather than two.
TEST(PcbScan, EachScanStartsFromEmptyOutputsAndRecords) {
  PcbConversion conversion;
  conversion.ConvertRecords("Comp \"R1\" \"\" \"1k\" \"\" \"\" 1000 1000 0 0 0 0 1 0\r\n");
  conversion.ConvertRecords("Comp \"C1\" \"\" \"1n\" \"\" \"\" 1000 1000 0 0 0 0 2 0\r\n");
  const std::vector<std::string> library = conversion.result.files.modules.lines();
  EXPECT_TRUE(SameLines({"PCBNEW-LibModule-V1  17/5/2005-07:34:19", "$INDEX", "C1", "$EndINDEX"},
                        {library.begin(), library.begin() + 4}));
  EXPECT_EQ(conversion.result.records.modules().size(), 1u);
}

}  // namespace
}  // namespace solvane::testing

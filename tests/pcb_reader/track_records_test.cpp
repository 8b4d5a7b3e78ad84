// Board, Line/TR, Via and Poly records on the board.
#include <gtest/gtest.h>

#include <stdexcept>

#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// One list of records run after a Board record, with the Po/De lines and counts it must give.
struct BoardRecordCase {
  const char* name;
  std::string records;  // after "Board 0 0 10000 8000"
  std::vector<std::string> trackLines;
  std::int32_t trackCount;
  std::int32_t viaCount;
  std::int32_t polygonCount;
};

// Lets gtest print the case name instead of the struct's raw bytes.
void PrintTo(const BoardRecordCase& c, std::ostream* out) { *out << c.name; }

class BoardRecordTest : public ::testing::TestWithParam<BoardRecordCase> {};

// Under the extent (0, 0)-(10000, 8000), x maps to 10 × x + 5000 and y to 10 × (8000 − y) + 5000,
// so (1000, 2000) gives (15000, 65000). No Comp precedes the records, so no module line is
// counted.
TEST_P(BoardRecordTest, WritesLinesAndCounts) {
  const BoardRecordCase& c = GetParam();
  PcbConversion conversion;
  conversion.ConvertRecords("Board 0 0 10000 8000\r\n" + c.records);
  EXPECT_TRUE(SameLines(c.trackLines, conversion.TrackLines()));
  const pcb::BoardCounts& counts = conversion.result.records.counts;
  EXPECT_EQ(counts.tracks, c.trackCount);
  EXPECT_EQ(counts.vias, c.viaCount);
  EXPECT_EQ(counts.polygons, c.polygonCount);
  EXPECT_EQ(counts.moduleLines, 0);
}

// With keepBoardItems false, the legacy board and the counts stay the same, but no track, polygon
// segment or via is stored. Asking for the .kicad_pcb text then throws std::logic_error.
TEST_P(BoardRecordTest, ItemsNotKeptStillReachTheLegacyBoard) {
  const BoardRecordCase& c = GetParam();
  PcbConversion conversion;
  conversion.inputs.keepBoardItems = false;
  conversion.ConvertRecords("Board 0 0 10000 8000\r\n" + c.records);
  EXPECT_TRUE(SameLines(c.trackLines, conversion.TrackLines()));
  EXPECT_EQ(conversion.result.records.counts.tracks, c.trackCount);
  const pcb::BoardRecords& records = conversion.result.records;
  EXPECT_TRUE(records.tracks().empty());
  EXPECT_TRUE(records.polygonSegments().empty());
  EXPECT_TRUE(records.vias().empty());
  EXPECT_THROW(conversion.KicadPcbText(), std::logic_error);
}

// y above 8000 goes negative: 9000 gives −5000. A minus sign is passed over, so −150 is read as
// 150, giving 6500. The decimal 2.5 is skipped; punctuation, letters and a line break between
// numbers are also passed over. A Poly closes back to its first vertex. One vertex gives one
// zero-length segment, a count of 0 still reads the first Pnt, and numbers between points are
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Records, BoardRecordTest,
    ::testing::Values(
        BoardRecordCase{"Track",
                        "Line 10 0 1000 2000 3000 2000 0 0 0\r\n",
                        {"Po 0  15000 65000 35000 65000 100", "De 0 0 1 0 0 "},
                        1, 0, 0},
        BoardRecordCase{"TrIsATrackToo",
                        "TR 25 0 1000 2000 1000 3000 7 9 0\r\n",
                        {"Po 0  15000 65000 15000 55000 250", "De 0 0 1 0 0 "},
                        1, 0, 0},
        BoardRecordCase{"LeftOfAndAboveTheExtentGoNegative",
                        "Line 10 0 0 9000 1000 8600 0 0 0\r\n",
                        {"Po 0  5000 -5000 15000 -1000 100", "De 0 0 1 0 0 "},
                        1, 0, 0},
        BoardRecordCase{"MinusSignIsNotPartOfTheNumber",
                        "Line 10 0 -150 2000 3000 2000 0 0 0\r\n",
                        {"Po 0  6500 65000 35000 65000 100", "De 0 0 1 0 0 "},
                        1, 0, 0},
        BoardRecordCase{"DecimalFieldIsPassedOver",
                        "Line 2.5 10 0 1000 2000 3000 2000 0 0 0\r\n",
                        {"Po 0  15000 65000 35000 65000 100", "De 0 0 1 0 0 "},
                        1, 0, 0},
        BoardRecordCase{"FieldsAreFoundByKindNotColumn",
                        "Line 10 , 0 X 1000 ; 2000\r\n 3000 2000 0 0 0\r\n",
                        {"Po 0  15000 65000 35000 65000 100", "De 0 0 1 0 0 "},
                        1, 0, 0},
        BoardRecordCase{"Via",
                        "Via 60 30 1000 2000 0 0 0\r\n",
                        {"Po 1 15000 65000 15000 65000 600", "De 15 1 1 0 800 "},
                        0, 1, 0},
        BoardRecordCase{"PolygonWithFourVerticesIsClosed",
                        "Poly 0 4 0 0 0 Pnt 1000 2000 Pnt 3000 2000 Pnt 3000 4000 Pnt 1000 4000\r\n",
                        {"Po 0  15000 65000 35000 65000 100", "De 0 0 1 0 0 ",
                         "Po 0  35000 65000 35000 45000 100", "De 0 0 1 0 0 ",
                         "Po 0  35000 45000 15000 45000 100", "De 0 0 1 0 0 ",
                         "Po 0  15000 45000 15000 65000 100", "De 0 0 1 0 0 "},
                        0, 0, 1},
        BoardRecordCase{"PolygonWithOneVertexIsOneZeroLengthSegment",
                        "Poly 9 1 0 0 0 Pnt 1000 2000\r\n",
                        {"Po 20  15000 65000 15000 65000 100", "De 20 0 1 0 0 "},
                        0, 0, 1},
        BoardRecordCase{"PolygonWithNoVertexStillReadsTheFirstPoint",
                        "Poly 0 0 0 0 0 Pnt 1000 2000\r\n",
                        {"Po 0  15000 65000 15000 65000 100", "De 0 0 1 0 0 "},
                        0, 0, 1},
        BoardRecordCase{"PolygonVerticesAreFoundByTheirPointKeyword",
                        "Poly 0 2 0 0 0 7 Pnt 1000 2000 8 pnt 3000 2000\r\n",
                        {"Po 0  15000 65000 35000 65000 100", "De 0 0 1 0 0 ",
                         "Po 0  35000 65000 15000 65000 100", "De 0 0 1 0 0 "},
                        0, 0, 1}),
    [](const auto& info) { return info.param.name; });

// The last field of a Line is compared as text. 00 is not 0, so no track is written and the line
// is counted as a module line, even though R1's number is 12.
TEST(BoardRecords, ComponentNumberZeroIsComparedAsText) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "Board 0 0 10000 8000\r\n"
      "Comp \"R1\" \"\" \"1k\" \"\" \"\" 2000 2500 0 0 0 0 12 0\r\n"
      "Line 10 0 1000 2000 3000 2000 0 0 00\r\n");
  EXPECT_TRUE(conversion.TrackLines().empty());
  EXPECT_EQ(conversion.result.records.counts.tracks, 0);
  EXPECT_EQ(conversion.result.records.counts.moduleLines, 1);
}

}  // namespace
}  // namespace solvane::testing

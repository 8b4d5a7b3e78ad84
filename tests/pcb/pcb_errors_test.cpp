// Errors of the PCB conversion: the message, the place, and what the outputs keep.
#include <gtest/gtest.h>

#include "board_header.h"
#include "conversion_error.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

struct ErrorCase {
  const char* name;
  std::string records;  // after the header line and "Board 0 0 10000 8000"
  std::string message;
  std::int64_t line;
  // The record's text without its CRLF.
  std::string lineText;
  // Board lines written for records of `records` before the failing one; each good Via adds two,
  // as NumberOutOf32Bits shows.
  std::size_t trackLinesKept;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ScanErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The scan must throw ConversionError naming the input file and line; the outputs after the try
// are checked whether or not it threw.
TEST_P(ScanErrorTest, StopsWithMessageAndPlaceAndNoWriter) {
  const ErrorCase& c = GetParam();
  PcbConversion conversion;
  try {
    // This Via is a good record, so the two board lines it writes come before any the case keeps.
    conversion.ConvertRecords("Board 0 0 10000 8000\r\nVia 60 30 1000 2000 0 0 0\r\n" + c.records);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), c.message);
    EXPECT_EQ(error.file(), conversion.inputs.pcbFile);
    EXPECT_EQ(error.line(), c.line);
    EXPECT_EQ(error.lineText(), c.lineText);
  }
  const pcb::BoardFiles& files = conversion.result.files;
  // The lines written so far stay, without end markers; the writer did not run.
  EXPECT_EQ(files.board.size(), kBoardHeaderLineCount + 2 + c.trackLinesKept);
  EXPECT_NE(files.board.lines().back(), "$EndBOARD");
  // Each of these outputs must compare equal to a single empty line: nothing of the failed scan
  // reached them.
  EXPECT_TRUE(SameLines({""}, files.modules.lines()));
  EXPECT_TRUE(SameLines({""}, files.netlist.lines()));
  EXPECT_TRUE(SameLines({""}, files.link.lines()));
  // At least the header, Board and Via lines were read.
  EXPECT_GE(conversion.result.records.counts.fileLines, 3);
}

// Worked numbers: with the left edge at 0, board x is (value + 500) × 10, so 2147483000 gives
// 21474835000. For 2147483647, the sum 2147484147 already exceeds 2147483647 before multiplying.
// Widths, pad sizes and offsets are multiplied by 10, so 300000000 becomes 3000000000. A record
// cut short reads its missing number as ''.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScanErrorTest,
    ::testing::Values(
        ErrorCase{"NumberWithExponent", "Line 10 0 1E3 2000 3000 2000 0 0 0\r\n",
                  "'1E3' is not a valid integer value", 4, "Line 10 0 1E3 2000 3000 2000 0 0 0", 0},
        ErrorCase{"NumberOutOf32Bits", "Via 60 30 1000 2000 0 0 0\r\nVia 99999999999 0 0 0 0 0 0\r\n",
                  "'99999999999' is not a valid integer value", 5, "Via 99999999999 0 0 0 0 0 0", 2},
        ErrorCase{"RecordCutShortByTheEndOfTheFile", "Via 60 30 1000\r\n", "'' is not a valid integer value", 4,
                  "Via 60 30 1000", 0},
        ErrorCase{"LineOnLayerAbove32", "Line 10 33 1000 2000 3000 2000 0 0 0\r\n",
                  "List index out of bounds (33)", 4, "Line 10 33 1000 2000 3000 2000 0 0 0", 0},
        ErrorCase{"PolyOnLayerAbove32", "Poly 40 1 0 0 0 Pnt 0 0\r\n", "List index out of bounds (40)", 4,
                  "Poly 40 1 0 0 0 Pnt 0 0", 0},
        ErrorCase{"BoardCoordinateTimesTenOutOf32Bits", "Line 10 0 2147483000 2000 3000 2000 0 0 0\r\n",
                  "Coordinate 21474835000 is out of the 32-bit range", 4,
                  "Line 10 0 2147483000 2000 3000 2000 0 0 0", 0},
        ErrorCase{"MappedCoordinateOutOf32Bits", "Via 60 30 2147483647 2000 0 0 0\r\n",
                  "Coordinate 2147484147 is out of the 32-bit range", 4, "Via 60 30 2147483647 2000 0 0 0", 0},
        ErrorCase{"WidthOutOf32Bits", "Line 300000000 0 1000 2000 3000 2000 0 0 0\r\n",
                  "Width 3000000000 is out of the 32-bit range", 4,
                  "Line 300000000 0 1000 2000 3000 2000 0 0 0", 0},
        ErrorCase{"PadSizeOutOf32Bits",
                  "Comp \"R1\" \"\" \"1k\" \"\" \"\" 1 2 0 0 0 0 1 0\r\n"
                  "Pad RR 300000000 60 35 TOP THRU \"1\" 1 2 3 1\r\n",
                  "Pad size 3000000000 is out of the 32-bit range", 5,
                  "Pad RR 300000000 60 35 TOP THRU \"1\" 1 2 3 1", 0},
        ErrorCase{"PadOffsetTimesTenOutOf32Bits",
                  "Comp \"R1\" \"\" \"1k\" \"\" \"\" 0 0 0 0 0 0 1 0\r\n"
                  "Pad RR 60 60 35 TOP THRU \"1\" 300000000 0 3 1\r\n",
                  "Pad offset 3000000000 is out of the 32-bit range", 5,
                  "Pad RR 60 60 35 TOP THRU \"1\" 300000000 0 3 1", 0},
        ErrorCase{"DrawingLineOutOf32Bits",
                  "Comp \"R1\" \"\" \"1k\" \"\" \"\" 0 0 0 0 0 0 1 0\r\n"
                  "Line 10 8 300000000 0 0 0 0 0 1\r\n",
                  "Module coordinate 3000000000 is out of the 32-bit range", 5, "Line 10 8 300000000 0 0 0 0 0 1",
                  0}),
    [](const auto& info) { return info.param.name; });

TEST(PcbErrors, UnreadableFileStopsAfterTheBoardHeader) {
  PcbConversion conversion;
  // A path in a fresh directory, so no file exists there to open.
  conversion.inputs.pcbFile = (MakeTempDir("pcb-missing") / "missing.pcb").string();
  try {
    conversion.Convert();
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    // rfind at position 0 only tests that the message starts with this prefix; the rest of the
    // message is not compared.
    EXPECT_EQ(error.message().rfind("Cannot open file \"" + conversion.inputs.pcbFile.string() + "\". ", 0), 0u)
        << error.message();
  }
  // The board keeps just its header, ending at "$TRACK", and no line of the file was counted.
  EXPECT_EQ(conversion.result.files.board.size(), kBoardHeaderLineCount);
  EXPECT_EQ(conversion.result.files.board.lines().back(), "$TRACK");
  EXPECT_TRUE(SameLines({""}, conversion.result.files.modules.lines()));
  EXPECT_EQ(conversion.result.records.counts.fileLines, 0);
}

// The scan completes and the board is ended. Placing R1 at x 2147483000 then gives (2147483000 +
// 500) × 10 = 21474835000, which stops the run before the modules and netlist are written.
TEST(PcbErrors, ModulePlacementOutOf32BitsLeavesTheWriterOutputsUntouched) {
  PcbConversion conversion;
  try {
    conversion.ConvertRecords("Board 0 0 10000 8000\r\n"
                              "Comp \"R1\" \"\" \"1k\" \"\" \"\" 2147483000 0 0 0 0 0 1 0\r\n");
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Coordinate 21474835000 is out of the 32-bit range");
    EXPECT_EQ(error.file(), conversion.inputs.pcbFile);
  }
  EXPECT_EQ(conversion.result.files.board.lines().back(), "$EndBOARD");
  EXPECT_TRUE(SameLines({""}, conversion.result.files.modules.lines()));
  EXPECT_TRUE(SameLines({""}, conversion.result.files.netlist.lines()));
}

// Pads and drawing lines of no component stay out of the legacy board, so a
// value of theirs that does not fit in board units never stops its
// conversion; only the .kicad_pcb, which keeps them, is refused.
TEST(PcbErrors, FreeItemsOutOf32BitsStopOnlyTheKicadBoard) {
  struct Case {
    const char* name;
    std::string record;
    std::string message;
  } const cases[] = {
      {"pad size", "Pad RR 300000000 60 35 TOP THRU \"1\" 0 0 3 0\r\n",
       "Pad size 3000000000 is out of the 32-bit range"},
      {"pad place", "Pad RR 60 60 35 TOP THRU \"1\" 2147483000 0 3 0\r\n",
       "Coordinate 21474835000 is out of the 32-bit range"},
      {"drawing line end", "Line 10 8 2147483000 0 0 0 0 0 1\r\n",
       "Coordinate 21474835000 is out of the 32-bit range"},
  };
  // A fresh conversion for each case, so nothing carries over from one case to the next.
  for (const Case& c : cases) {
    PcbConversion conversion;
    // This must not throw, because the item belongs to no component.
    conversion.ConvertRecords("Board 0 0 10000 8000\r\n" + c.record);
    EXPECT_EQ(conversion.result.files.board.lines().back(), "$EndBOARD") << c.name;
    try {
      // Only building the .kicad_pcb text meets the out-of-range value and throws.
      conversion.KicadPcbText();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.message(), c.message) << c.name;
    }
  }
}

// The first text fails on "1E3" after R1 was read; the second text has a pad but no component.
TEST(PcbErrors, ALaterConversionStartsCleanAfterAnError) {
  PcbConversion conversion;
  EXPECT_THROW(conversion.ConvertRecords("Comp \"R1\" \"\" \"1k\" \"\" \"\" 0 0 0 0 0 0 1 0\r\nVia 1E3\r\n"),
               ConversionError);
  conversion.ConvertRecords("Pad RR 60 60 35 TOP THRU \"1\" 0 0 3 1\r\n");
  // No module survives from the failed run, so R1 was cleared before the second scan.
  EXPECT_TRUE(conversion.result.records.modules().empty());
  // The netlist holds three lines, from the second run only.
  EXPECT_EQ(conversion.result.files.netlist.size(), 3u);
}

}  // namespace
}  // namespace solvane::testing

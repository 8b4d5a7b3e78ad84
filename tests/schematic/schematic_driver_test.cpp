// The scan as a whole: the header and version check, the unknown format, the
// end of every scan (line count, library, closing line) and errors with their place.
#include <gtest/gtest.h>

#include <optional>

#include "schematic_run.h"

namespace solvane::testing {
namespace {

// Sheet and Size records appended after the header line so that a sheet description exists. Per
// the expected lines, Sheet's fourth and fifth numbers (100, 200) reach the $Descr line, and its
// last number 6 picks A4, as 9 picks A1 further down.
const std::string kSheetAndSize = "Sheet 0 0 100 200 6\r\nSize 0 0 1000 1000\r\n";

// One header-line variant. perInstance goes to the run's per-instance flag, and an answer is
// queued only when present. asked says whether exactly one question must be recorded, and
// versionMark is what VersionMark must report afterwards.
struct HeaderCase {
  const char* name;
  std::string headerLine;
  bool perInstance;
  std::optional<bool> answer;  // the answer given when the question is asked
  bool asked;
  const char* versionMark;
};

// Parameterised fixture, run once for each HeaderCase below.
class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The records on the lines after the header always reach the loop: here a
// Sheet record on line 2 must still describe the sheet.
TEST_P(HeaderTest, DecidesVersionAndKeepsFirstRecord) {
  const HeaderCase& c = GetParam();
  SchematicRun run;
  run.inputs.perInstanceSymbols = c.perInstance;
  // Queued before Convert so the host can answer when the question comes; cases that are never
  // asked queue nothing.
  if (c.answer) run.host.answers.push_back(*c.answer);
  run.Convert(c.headerLine + kSheetAndSize);
  EXPECT_EQ(run.host.questions.size(), c.asked ? 1u : 0u);
  // Per the cases, the mark is set when the question is answered Yes or per-instance symbols are
  // on, even without a version on the header line. It stays empty for any other header text.
  EXPECT_EQ(VersionMark(run.result.records), c.versionMark);
  EXPECT_TRUE(run.host.messages.empty());
  ASSERT_GE(run.result.files.schematic.size(), 5u);
  EXPECT_EQ(run.result.files.schematic[4], "$Descr A4 100 200");
  EXPECT_EQ(run.result.files.schematic.lines().back(), "$EndSCHEMATC");
}

// Each test takes its name from its case's name. The header accepts a lower-case v, a tab before
// the version, an LF-only line end and a blank line after it. Another version number, or other
// text after the header word, neither asks nor marks.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderTest,
    ::testing::Values(
        HeaderCase{"NoVersion", ";Tango-Schematic\r\n", false, std::nullopt, false, ""},
        HeaderCase{"NoVersionPerInstance", ";Tango-Schematic\r\n", true, std::nullopt, false, "V1.20"},
        HeaderCase{"NoVersionLfOnly", ";Tango-Schematic\n", false, std::nullopt, false, ""},
        HeaderCase{"VersionAnsweredYes", ";Tango-Schematic V1.20\r\n", false, true, true, "V1.20"},
        HeaderCase{"VersionAnsweredNo", ";Tango-Schematic V1.20\r\n", false, false, true, ""},
        HeaderCase{"VersionAnsweredNoButPerInstance", ";Tango-Schematic V1.20\r\n", true, false, true, "V1.20"},
        HeaderCase{"LowerCaseVersion", ";Tango-Schematic v1.20\r\n", false, true, true, "V1.20"},
        HeaderCase{"VersionAfterTab", ";Tango-Schematic\tV1.20\r\n", false, true, true, "V1.20"},
        HeaderCase{"OtherVersion", ";Tango-Schematic V1.10\r\n", false, std::nullopt, false, ""},
        HeaderCase{"OtherTextOnHeaderLine", ";Tango-Schematic by hand\r\n", false, std::nullopt, false, ""},
        HeaderCase{"CommentOnHeaderLine", ";Tango-Schematic (* x *)\r\n", false, std::nullopt, false, ""},
        HeaderCase{"BlankLineAfterHeader", ";Tango-Schematic\r\n\r\n", false, std::nullopt, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A Size record alone after the header is enough to write the whole header block: the format line
// comes first, with 16 lines in all.
TEST(SchematicHeader, SizeRecordOnSecondLineWritesTheHeader) {
  SchematicRun run;
  run.Convert(";Tango-Schematic\r\nSize 0 0 1000 1000\r\n");
  EXPECT_EQ(run.result.files.schematic[0], "EESchema Schematic File Version 1");
  EXPECT_EQ(run.result.files.schematic.size(), 16u);
}

TEST(SchematicHeader, HeaderWithoutLineEndIsAnEmptySchematic) {
  SchematicRun run;
  // With no line end after the header, no line is counted, and the schematic holds only an empty
  // line and the closing line.
  run.Convert(";Tango-Schematic");
  EXPECT_TRUE(SameLines({"", "$EndSCHEMATC"}, run.result.files.schematic.lines()));
  EXPECT_EQ(run.result.records.counters.lineCount, 0);
}

TEST(SchematicHeader, VersionQuestionIsTheSevenTextsWithLineEnds) {
  SchematicRun run;
  run.Convert(";Tango-Schematic V1.20\r\n");
  ASSERT_EQ(run.host.questions.size(), 1u);
  // Compared byte for byte: each of the seven lines ends in CR LF, and two blanks follow the last
  // one. The literal is split after \xED because a hex escape keeps taking hex digits and would
  // also swallow the c.
  EXPECT_EQ(run.host.questions[0],
            "Aten\xE7\xE3o: arquivo identificado como originado na vers\xE3o 1.20,\r\n"
            "   os componentes convertidos poder\xE3o apresentar problema de\r\n"
            "   rotacionamento e/ou espelhamento, isto pode ser amenizado\r\n"
            "  criando-se um componente na biblioteca para cada componente\r\n"
            "  encontrado no esquema ao inv\xE9s de uma \xFAnica c\xF3pia para cada\r\n"
            "  tipo de componente.\r\n"
            "  Deseja utilizar este artif\xED" "cio?\r\n"
            "  ");
}

// The parameter is the text placed where the header line would be.
class UnknownFormatTest : public ::testing::TestWithParam<std::string> {};

// Not a Tango schematic: the run stops with the message; the library is
// written empty and there is no closing line.
TEST_P(UnknownFormatTest, StopsWithTheMessageAndWritesEmptyLibrary) {
  SchematicRun run;
  try {
    // A Wire record follows, so a converter that accepted this header would write body lines.
    run.Convert(GetParam() + kSheetAndSize + "Wire 1 2 3 4\r\n");
    // Reached only when Convert returns without throwing.
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Aten\xE7\xE3o: arquivo em formato desconhecido");
    // The error names the run's input file.
    EXPECT_EQ(error.file(), run.inputs.schematicFile);
  }
  EXPECT_TRUE(run.host.messages.empty());
  EXPECT_TRUE(run.host.questions.empty());
  // Only an empty line: no header block, no body and no closing line.
  EXPECT_TRUE(SameLines({""}, run.result.files.schematic.lines()));
  // The library still gets its three lines: its header, one hash line and the end line.
  EXPECT_TRUE(SameLines({"EESchema-LIBRARY Version 2.3  Date: 17/8/2005-19:50:23", "#", "#End Library"},
                        run.result.files.library.lines()));
}

// Each value must be rejected: a character or bytes ahead of the semicolon, a lower-case header
// word, another header word, a character glued to the end of the word, and an empty input.
INSTANTIATE_TEST_SUITE_P(Headers, UnknownFormatTest,
                         ::testing::Values(" ;Tango-Schematic\r\n", "\xEF\xBB\xBF;Tango-Schematic\r\n",
                                           ";tango-schematic\r\n", ";Tango-PCB\r\n", ";Tango-SchematicX\r\n",
                                           ""));

TEST(SchematicScan, EmptyFileFieldReadsNothingAndWritesNothing) {
  SchematicRun run;
  // With no input file named, ConvertInput reads nothing. Unlike the unknown-format case, the
  // library too stays a single empty line, and no message is shown.
  run.inputs.schematicFile.clear();
  run.ConvertInput();
  EXPECT_TRUE(SameLines({""}, run.result.files.schematic.lines()));
  EXPECT_TRUE(SameLines({""}, run.result.files.library.lines()));
  EXPECT_TRUE(run.host.messages.empty());
}

TEST(SchematicScan, MissingFileRaisesAndStillWritesTheLibrary) {
  SchematicRun run;
  run.Convert(";Tango-Schematic\r\nJunc 1 2\r\n");  // an earlier scan's count: 2 lines
  ASSERT_EQ(run.result.records.counters.lineCount, 2);
  // A stale line, so the test can see the failing run clear the schematic.
  run.result.files.schematic.Append("old");
  // A fresh temporary folder, so the named file does not exist.
  run.inputs.schematicFile = (MakeTempDir("schematic-missing") / "none.s01").string();
  try {
    run.ConvertInput();
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    // rfind at position 0 matches only at the start, so this checks that the message begins with
    // the quoted path and allows more text after it.
    EXPECT_EQ(error.message().rfind("Cannot open file \"" + run.inputs.schematicFile.string() + "\".", 0), 0u)
        << error.message();
  }
  // The earlier scan's two-line count is reset even though opening failed, and the library is
  // still written with its three lines.
  EXPECT_EQ(run.result.records.counters.lineCount, 0);
  EXPECT_TRUE(SameLines({""}, run.result.files.schematic.lines()));
  EXPECT_EQ(run.result.files.library.size(), 3u);
}

// A run without a schematic file keeps nothing of the last one's sheet, so
// a KiCad project saved after it cannot carry an earlier design's parts.
TEST(SchematicScan, NoFileDropsTheLastScansRecords) {
  SchematicRun run;
  // The first scan leaves a part with a symbol and one junction, both of which the second run must
  // drop.
  run.Convert(
      ";Tango-Schematic\r\nPart 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\nAttr \"DESIGNATOR\" \"U1\" 0 0 0 0 0\r\nPartend\r\n"
      "Junc 1 2\r\n");
  // Preconditions proving the first scan recorded them, so the checks below show a real reset.
  ASSERT_EQ(run.result.records.counters.junctionCount, 1);
  ASSERT_FALSE(run.result.records.symbols.empty());
  run.inputs.schematicFile.clear();
  run.ConvertInput();
  EXPECT_EQ(run.result.records.counters.lineCount, 0);
  EXPECT_EQ(run.result.records.counters.junctionCount, 0);
  EXPECT_TRUE(run.result.records.symbols.empty());
}

TEST(SchematicScan, LineCountIsTheLineEndsRead) {
  SchematicRun run;
  // Worked count: the CR LF after the header, the LF and the lone CR are three line ends. The last
  // Junc has none yet is still read, giving three junctions and a line count of 3.
  run.Convert(";Tango-Schematic\r\nJunc 1 2\nJunc 3 4\rJunc 5 6");
  EXPECT_EQ(run.result.records.counters.lineCount, 3);
  EXPECT_EQ(run.result.records.counters.junctionCount, 3);
}

struct ErrorCase {
  const char* name;
  std::string records;  // after the header line, so the records start on line 2
  const char* message;
  std::int64_t line;
  const char* lineText;
};

class ScanErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The error carries its exact message and the place where the scan stopped;
// the lines written before it stay, the closing line is not written, and the
// library is written all the same.
TEST_P(ScanErrorTest, ReportsMessageAndPlace) {
  const ErrorCase& c = GetParam();
  SchematicRun run;
  try {
    run.Convert(kHeaderLine + std::string("Junc 0 0\r\n") + c.records);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), c.message);
    EXPECT_EQ(error.file(), run.inputs.schematicFile);
    EXPECT_EQ(error.line(), c.line);
    EXPECT_EQ(error.lineText(), c.lineText);
  }
  EXPECT_EQ(run.result.files.schematic[1], "Connection ~ 500 8100");
  // No closing line is written after an error, yet the library is still framed by its header and
  // end line.
  EXPECT_NE(run.result.files.schematic.lines().back(), "$EndSCHEMATC");
  EXPECT_EQ(run.result.files.library[0], "EESchema-LIBRARY Version 2.3  Date: 17/8/2005-19:50:23");
  EXPECT_EQ(run.result.files.library.lines().back(), "#End Library");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ScanErrorTest,
    ::testing::Values(
        ErrorCase{"NumberWithExponent", "Wire 1E3 2 3 4\r\n", "'1E3' is not a valid integer value", 3,
                  "Wire 1E3 2 3 4"},
        ErrorCase{"RecordCutShortByEndOfFile", "Size 0 0 100", "'' is not a valid integer value", 3,
                  "Size 0 0 100"},
        ErrorCase{"RecordCutShortBeforeFinalLineEnd", "Sheet 0 0 1\r\n", "'' is not a valid integer value", 3,
                  "Sheet 0 0 1"},
        ErrorCase{"NumberAbove32Bits", "Part 2147483648 0\r\n", "'2147483648' is not a valid integer value", 3,
                  "Part 2147483648 0"},
        ErrorCase{"MappedCoordinateAbove32Bits", "Junc 2147483647 0\r\n",
                  "Coordinate 2147484147 is out of the 32-bit range", 3, "Junc 2147483647 0"},
        ErrorCase{"FieldPlaceAbove32Bits",
                  "Part 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\nAttr \"DESIGNATOR\" \"U1\" 0 2147483647 0 0 0\r\nPartend\r\n",
                  "Coordinate 2147491747 is out of the 32-bit range", 5, "Partend"},
        ErrorCase{"ArcAngleAbove32Bits", "Part 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\nArc 0 0 1 300000000 0\r\n",
                  "Arc angle 3000000000 is out of the 32-bit range", 4, "Arc 0 0 1 300000000 0"},
        ErrorCase{"ArcEndAbove32Bits", "Part 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\nArc 2147483647 0 10 0 90\r\n",
                  "Arc end point 2147483657 is out of the 32-bit range", 4, "Arc 2147483647 0 10 0 90"},
        ErrorCase{"TypeFieldConvertedWhenPartEnds",
                  "Part 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\nAttr \"TYPE\" \"T\" 1E2 0 0 0 0\r\nPartend\r\n",
                  "'1E2' is not a valid integer value", 5, "Partend"},
        // The file ends inside an open construct: nothing after it would be
        // converted, so the run stops where it began.
        ErrorCase{"CommentNeverClosed", "Wire 1 2 3 4\r\n(* notes\r\nWire 5 6 7 8\r\n",
                  "file ends inside the comment begun at line 4", 5, "Wire 5 6 7 8"},
        ErrorCase{"CommentOpenInsideAPart",
                  "Part 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\n(* Partend\r\nPartend\r\n",
                  "file ends inside the comment begun at line 4", 5, "Partend"},
        ErrorCase{"PartWithoutPartend",
                  "Part 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\nAttr \"TYPE\" \"T\" 0 0 0 0 0\r\n",
                  "file ends inside the Part begun at line 3", 4, "Attr \"TYPE\" \"T\" 0 0 0 0 0"},
        ErrorCase{"PinCutByTheEndOfAPart", "Part 0 0 0 0 0 0 0 0 1 0 0 0 0 1\r\nPin 1010 1020 1000 1020",
                  "file ends inside the Part begun at line 3", 4, "Pin 1010 1020 1000 1020"},
        ErrorCase{"TextCutBeforeItsString", "Text\r\n", "file ends inside a record", 3, "Text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchematicScan, ErrorKeepsSymbolsCompletedBeforeIt) {
  SchematicRun run;
  EXPECT_THROW(run.Convert(kHeaderLine + PartLine(0, 0) + "Attr \"TYPE\" \"R\" 0 0 0 0 0\r\nPartend\r\n" +
                           PartLine(0, 0) + "Attr \"TYPE\" \"C\" 0 0 0 0 0\r\nLine 1E3 0 0 0\r\nPartend\r\n"),
               ConversionError);
  // Only the completed part yields a symbol; the part still open at the error leaves none.
  ASSERT_EQ(run.result.records.symbols.size(), 1u);
  EXPECT_EQ(run.result.files.library[2], "# R");
  EXPECT_EQ(run.result.records.symbols.size(), 1u);
  EXPECT_EQ(run.result.records.counters.lineCount, 6);  // stopped on line 7
}

// A scan abandoned inside a part leaves nothing behind for the next one.
TEST(SchematicScan, NextScanStartsOutsideAnyPart) {
  SchematicRun run;
  // The error strikes inside a part, after a Pin record.
  EXPECT_THROW(run.Convert(kHeaderLine + PartLine(0, 0) + "Pin 0 0 0 10 0 3 0 0 0 0 0 0\r\nLine 1E3\r\n"),
               ConversionError);
  // Outside any part, a Line record becomes a wire, with (1000, 2000)-(3000, 2000) mapping to 1500
  // 6100 3500 6100. The Attr with a number in its name slot writes nothing and adds no symbol.
  run.Convert(kHeaderLine + "Line 1000 2000 3000 2000\r\nAttr 0 \"X\" 0 0 0 0 3\r\n");
  EXPECT_TRUE(SameLines({"Wire Wire Line", "       1500 6100 3500 6100"}, run.BodyLines()));
  EXPECT_TRUE(run.result.records.symbols.empty());
}

TEST(SchematicScan, ExtentAndSheetSurviveBetweenScans) {
  SchematicRun run;
  // The first scan sets a 300 by 400 sheet with paper code 9, and an extent reaching y 2000.
  run.Convert(kHeaderLine + std::string("Sheet 0 0 300 400 9\r\nSize 100 0 0 2000\r\n"));
  // The Junc comes before this scan's Size record, so it is mapped with the extent left by the
  // first scan: (100, 2000) lands at (500, 500).
  run.Convert(kHeaderLine + std::string("Junc 100 2000\r\nSize 100 0 0 3000\r\n"));
  EXPECT_EQ(run.result.files.schematic[1], "Connection ~ 500 500");  // mapped with the first scan's extent
  // This scan has no Sheet record, so the first scan's sheet (A1, 300, 400) is written.
  EXPECT_EQ(run.result.files.schematic[5], "$Descr A1 300 400");
  // The extent now holds the second Size record, ready for a later scan.
  EXPECT_EQ(run.extent.y2, 3000);
}

}  // namespace
}  // namespace solvane::testing

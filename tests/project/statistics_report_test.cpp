/*
 * Tests the statistics report that BuildReport writes into result.report from the inputs, the
 * record counters, the sizes of the output lists and the run times. It also tests the text helpers
 * the report uses. FormatWithNumber and FormatWithText fill the single printf-style placeholder of
 * a language text. ElapsedTimeText and ElapsedMilliseconds turn the run times into durations, and
 * ReportTimeText and FormatDateTime format dates with the host's locale patterns. FinishedRun
 * builds one fixed run, and the golden report files are compared with the result byte for byte.
 */
#include "statistics_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conversion_error.h"
#include "date_time_text.h"
#include "fake_host.h"
#include "format_text.h"
#include "golden.h"

namespace solvane {
namespace {

using testing::FakeHost;
using testing::ReadBytes;
using testing::SameLines;
using testing::SplitCrLfLines;
using testing::TestDataPath;

// Only the size of the list matters here, so every line is the same "x".
void FillList(OutputLineList& list, std::size_t lines) {
  list.Assign(std::vector<std::string>(lines, "x"));
}

// The inputs, records and files right after a run that converted a schematic of 812
// lines (/in/amp.s01) and, unless `withPcb` is false, a PCB of 1500 lines.
// The run started at 10:00:00.000, the schematic part ended at 10:00:01.250
// and the PCB part at 10:00:03.500 (10:00:01.260 without a PCB).
struct FinishedRun {
  explicit FinishedRun(bool withPcb) {
    ConversionInputs& in = inputs;
    in.schematicFile = "/in/amp.s01";
    in.projectName = "amp.pro";
    in.projectDirectory = "/proj/";
    SchematicCounters& n = result.schematic.records.counters;
    n.lineCount = 812;
    n.noteTextCount = 3, n.labelCount = 4, n.wireCount = 57, n.busCount = 2, n.junctionCount = 9;
    n.componentCount = 12, n.symbolLineCount = 31, n.arcCount = 5, n.pinCount = 44;
    n.rectangleCount = 7, n.symbolPolygonCount = 8;
    for (int symbol = 0; symbol < 6; ++symbol) {
      // Six distinct names give six separate library entries.
      result.schematic.records.symbols.Add("S" + std::to_string(symbol), std::make_unique<LibrarySymbol>());
    }
    FillList(result.schematic.files.schematic, 140);
    FillList(result.schematic.files.library, 230);
    result.times.start = {2026, 12, 7, 10, 0, 0, 0};
    result.times.schematicEnd = {2026, 12, 7, 10, 0, 1, 250};
    // Without a PCB the run ends 10 ms after the schematic part. With a PCB, pcbEnd is set again
    // below, so the total is 3500 ms.
    result.times.pcbEnd = {2026, 12, 7, 10, 0, 1, 260};
    if (!withPcb) return;
    in.pcbFile = "/in/board.pcb";
    in.pcbName = "board.brd";
    in.pcbDirectory = "/pcb/";
    pcb::BoardCounts& b = result.board.records.counts;
    b.fileLines = 1500, b.tracks = 250, b.vias = 17, b.polygons = 3, b.components = 10, b.moduleLines = 66;
    FillList(result.board.files.netlist, 61);
    FillList(result.board.files.link, 73);
    FillList(result.board.files.board, 420);
    FillList(result.board.files.modules, 310);
    result.times.pcbEnd = {2026, 12, 7, 10, 0, 3, 500};
  }
  // The qualified name calls the free function instead of this member, passing the run's own host,
  // inputs and result.
  void BuildReport(const LanguageTable& texts) { solvane::BuildReport(host, inputs, texts, result); }

  FakeHost host;
  ConversionInputs inputs;
  ConversionResult result;
};

TEST(StatisticsReport, FullRunMatchesTheGoldenReport) {
  FinishedRun run(true);
  run.BuildReport(LanguageTable());
  const OutputLineList& report = run.result.report;
  const std::string expected = ReadBytes(TestDataPath("project/report_full.txt"));
  // SameLines points to the first line that differs, and the exact CRLF text then checks the line
  // endings as well.
  EXPECT_TRUE(SameLines(SplitCrLfLines(expected), report.lines()));
  EXPECT_EQ(report.ToCrLfText(), expected);
}

TEST(StatisticsReport, SchematicOnlyRunShowsThePcbFieldsAsTheyStand) {
  FinishedRun run(false);
  // Without a PCB, the PCB inputs, counts and lists keep their defaults, and the golden file shows
  // what those print.
  run.BuildReport(LanguageTable());
  const OutputLineList& report = run.result.report;
  const std::string expected = ReadBytes(TestDataPath("project/report_schematic_only.txt"));
  EXPECT_TRUE(SameLines(SplitCrLfLines(expected), report.lines()));
  EXPECT_EQ(report.ToCrLfText(), expected);
}

TEST(StatisticsReport, SelectedLinesWithDefaultTexts) {
  FakeHost host;
  ConversionResult result;
  BuildReport(host, ConversionInputs{}, LanguageTable(), result);
  const auto& lines = result.report.lines();
  // With empty inputs and an empty result the report still has 65 lines, the first of them empty.
  ASSERT_EQ(lines.size(), 65u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[21], "   Componentes: 0  , incluindo fontes de alimenta\xE7\xE3o");
  EXPECT_EQ(lines[35], "   .net") << "empty PCB fields give the extension alone";
  EXPECT_EQ(lines[51], "   Quantidade de linhas do arquivo: 1") << "an emptied view counts one line";
}

TEST(StatisticsReport, ATextThatDoesNotFitStopsTheReportAtItsLine) {
  FinishedRun run(true);
  const OutputLineList& report = run.result.report;
  LanguageTable texts;
  // ln06 receives a number, so a %s there cannot be filled.
  texts.SetText("ln06", "Linhas: %s");
  try {
    run.BuildReport(texts);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Format 'Linhas: %s' invalid or incompatible with argument");
  }
  // The report is built line by line in result.report, so the lines written before the failing
  // text remain: ten lines, the last being the schematic path.
  ASSERT_EQ(report.size(), 10u) << "the empty line and report lines 1-9 stay";
  EXPECT_EQ(report[9], "   /in/amp.s01");
}

TEST(StatisticsReport, TranslatedTextsTakeTheirPlaceholders) {
  FinishedRun run(true);
  const OutputLineList& report = run.result.report;
  LanguageTable texts;
  texts.SetText("ln03", "Total elapsed time: %s");
  texts.SetText("ln24", "For 100% CvPcb");  // a banner title is used as it stands
  texts.SetText("ln38", "No count here");
  run.BuildReport(texts);
  // The total runs from 10:00:00.000 to 10:00:03.500, which is 3500 ms and is written as
  // "00:00:03.500".
  EXPECT_EQ(report[5], "   Total elapsed time: 00:00:03.500");
  EXPECT_EQ(report[33], "-------For 100% CvPcb-------------------------------------------");
  // A text with no placeholder is printed as it stands, and the count is dropped.
  EXPECT_EQ(report[54], "   No count here");
}

TEST(FormatText, FillsTheOnePlaceholder) {
  struct Case {
    const char* text;
    std::int32_t value;
    const char* expected;
  };
  // Among the cases: "%%" gives one percent sign, a precision pads the digits after the sign
  // ("-007"), "%D" is taken like "%d", and a text without a placeholder comes back unchanged.
  const Case numbers[] = {
      {"Vias: %d", 17, "Vias: 17"},
      {"Vias: %d", -3, "Vias: -3"},
      {"%d%%", 50, "50%"},
      {"[%5d]", 42, "[   42]"},
      {"[%-5d]", 42, "[42   ]"},
      {"[%.3d]", -7, "[-007]"},
      {"%D items", 2, "2 items"},
      {"no placeholder", 9, "no placeholder"},
  };
  for (const Case& c : numbers) EXPECT_EQ(FormatWithNumber(c.text, c.value), c.expected) << c.text;
  EXPECT_EQ(FormatWithText("Tempo: %s", "00:00:01.250"), "Tempo: 00:00:01.250");
  // A precision on %s cuts the text, so "abcdef" becomes "abc".
  EXPECT_EQ(FormatWithText("[%.3s]", "abcdef"), "[abc]");
}

TEST(FormatText, RejectsPlaceholdersThatDoNotFit) {
  // Rejected are a wrong conversion, two placeholders, a lone "%" at the end, an unknown letter, a
  // space flag, an unfinished "%5", and widths or precisions past the limit.
  const char* const numberTexts[] = {"%s", "%d and %d", "50%", "%x", "% d", "%5",
                                     // Counts too large to build, or beyond 64 bits.
                                     "%1999999999d", "[%.4097d]", "%18446744073709551614d",
                                     "%99999999999999999999d"};
  for (const char* text : numberTexts) {
    try {
      FormatWithNumber(text, 1);
      ADD_FAILURE() << text << ": no error";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.message(), std::string("Format '") + text + "' invalid or incompatible with argument");
    }
  }
  EXPECT_THROW(FormatWithText("Tempo: %d", "x"), ConversionError);
  EXPECT_THROW(FormatWithText("%-5000s", "x"), ConversionError);
  // A width of 4096 plus the two brackets gives 4098 characters. A precision of 4097 was rejected
  // above.
  EXPECT_EQ(FormatWithNumber("[%4096d]", 1).size(), 4098u) << "the largest width still works";
}

TEST(DateTimeText, ElapsedTimes) {
  struct Case {
    const char* name;
    std::int64_t milliseconds;
    const char* separator;
    const char* expected;
  };
  const Case cases[] = {
      {"zero", 0, ":", "00:00:00.000"},
      {"worked example", 3500, ":", "00:00:03.500"},
      {"hours minutes seconds", ((5 * 60 + 7) * 60 + 9) * 1000 + 42, ":", "05:07:09.042"},
      {"a day and more starts again at 0", (25 * 3600 + 1) * 1000, ":", "01:00:01.000"},
      {"locale separator", 61000, ".", "00.01.01.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(ElapsedTimeText(c.milliseconds, c.separator), c.expected) << c.name;

  const LocalDateTime before{2026, 12, 31, 23, 59, 59, 900};
  const LocalDateTime after{2027, 1, 1, 0, 0, 1, 0};
  // From 23:59:59.900 to 00:00:01.000 on the next day is 100 ms plus one second, which makes 1100
  // ms.
  EXPECT_EQ(ElapsedMilliseconds(before, after), 1100) << "across the new year";
  // An end earlier than the start gives 0, never a negative number.
  EXPECT_EQ(ElapsedMilliseconds(after, before), 0) << "a clock set back counts nothing";
}

// A host with a US-style locale, as Qt describes it.
class UsHost : public FakeHost {
 public:
  // The patterns are Qt's: "AP" gives AM or PM, and the case below shows that the zone letter "t"
  // is left out of the report.
  std::string ShortDateFormat() override { return "M/d/yy"; }
  std::string LongTimeFormat() override { return "h:mm:ss AP t"; }
};

TEST(DateTimeText, ReportTimeUsesTheLocaleFormats) {
  FakeHost host;
  UsHost us;
  struct Case {
    const char* name;
    ConversionHost& host;
    LocalDateTime when;
    const char* expected;
  };
  // Only an exact midnight, with zero milliseconds, drops the time. On the 12-hour clock, hour 14
  // is 2 PM and hour 0 is 12 AM.
  const Case cases[] = {
      {"default formats", host, {2026, 12, 7, 14, 30, 15, 250}, "07/12/2026 14:30:15"},
      {"midnight leaves the time out", host, {2026, 3, 1, 0, 0, 0, 0}, "01/03/2026"},
      {"a millisecond after midnight keeps it", host, {2026, 3, 1, 0, 0, 0, 1}, "01/03/2026 00:00:00"},
      {"12-hour clock, zone left out", us, {2026, 12, 7, 14, 30, 15, 0}, "12/7/26 2:30:15 PM"},
      {"12-hour clock just after midnight", us, {2026, 1, 2, 0, 5, 0, 0}, "1/2/26 12:05:00 AM"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportTimeText(c.when, c.host), c.expected) << c.name;
  // Quoted text is literal, two single quotes give one quote, "zzz" gives milliseconds in three
  // digits ("006"), "d" is not padded and "HH" is.
  EXPECT_EQ(FormatDateTime("d MMM yyyy 'at' HH'h'mm ''zzz''", {2026, 5, 4, 9, 8, 7, 6}, host),
            "4 May 2026 at 09h08 '006'");
}

}  // namespace
}  // namespace solvane

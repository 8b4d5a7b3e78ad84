// Sheet and Size records and the schematic header.
#include <gtest/gtest.h>

#include "schematic_run.h"
#include "schematic_tables.h"

namespace solvane::testing {
namespace {

// Builds the sixteen lines a run writes for one Size record. descr fills the fifth line and path
// the third comment line. The default date is the one the first test expects from a run whose
// clock it leaves alone.
std::vector<std::string> ExpectedHeader(const std::string& descr, const std::string& path,
                                        const std::string& date = "7 Dec 2026") {
  return {"EESchema Schematic File Version 1",
          "LIBS:./board.lib",
          "EELAYER 23  0",
          "EELAYER END",
          descr,
          "Sheet 1 1",
          "Title \"Teste Convert\"",
          "Date \"" + date + "\"",
          "Rev \"0.1\"",
          "Comp \"Vastrel\"",
          "Comment1 \"\"",
          "Comment2 \"\"",
          "Comment3 \"" + path + "\"",
          "Comment4 \"Convertido por Solvane.exe v 0.87 beta\"",
          "$EndDescr",
          "$EndSCHEMATC"};
}

// Paper code 7 names A3, and the fourth and fifth Sheet fields give 16535 and 11700 to the
// description. The Size record's third and fourth numbers become the extent's far corner.
TEST(SchematicHeader, SheetThenSizeWriteTheWholeHeader) {
  SchematicRun run;
  run.inputs.projectName = "board.pro";
  run.Convert(kHeaderLine + "Sheet 0 0 16535 11700 7\r\nSize 0 0 16000 11000\r\n");
  EXPECT_TRUE(SameLines(ExpectedHeader("$Descr A3 16535 11700", run.inputs.schematicFile),
                        run.result.files.schematic.lines()));
  EXPECT_EQ(run.extent.x2, 16000);
  EXPECT_EQ(run.extent.y2, 11000);
}

// With no Sheet record the paper name is empty, which leaves two spaces after $Descr, and both
// sizes are 0. The date line follows host.now as day, short month name and year.
TEST(SchematicHeader, WithoutAnySheetRecordTheDescriptionIsEmpty) {
  SchematicRun run;
  run.inputs.projectName = "board.pro";
  run.host.now = {2027, 3, 5, 0, 0, 0, 0};
  run.Convert(kHeaderLine + "Size 0 0 1000 1000\r\n");
  EXPECT_TRUE(SameLines(ExpectedHeader("$Descr  0 0", run.inputs.schematicFile, "5 Mar 2027"),
                        run.result.files.schematic.lines()));
}

// Codes 1 to 10 follow the table, while 0 and 11 both give A3 and -1 gives A.
TEST(SchematicHeader, PaperCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "A3"}, {"1", "A"},   {"2", "B"},   {"3", "C"},   {"4", "D"},  {"5", "E"},  {"6", "A4"},
      {"7", "A3"}, {"8", "A2"},  {"9", "A1"},  {"10", "A0"}, {"11", "A3"}, {"-1", "A"},
  };
  for (const auto& [code, paper] : cases) {
    SchematicRun run;
    run.Convert(kHeaderLine + "Sheet 0 0 10 20 " + code + "\r\nSize 0 0 1000 1000\r\n");
    EXPECT_EQ(run.result.files.schematic[4], std::string("$Descr ") + paper + " 10 20") << code;
  }
  // Rows run in code order from 1, so row code - 1 holds code.
  EXPECT_EQ(PaperCodes().size(), 10u);
  for (std::int32_t code = 1; code <= 10; ++code) EXPECT_EQ(PaperCodes()[code - 1].code, code);
}

// The Connection line goes in right after the first line, ahead of the fourteen lines from LIBS
// on, so the count is 1 + 1 + 14 + 1 = 17.
TEST(SchematicHeader, RecordsBeforeSizeSitAfterTheFirstHeaderLine) {
  SchematicRun run;
  run.Convert(kHeaderLine + "Junc 0 0\r\nSize 0 0 1000 1000\r\n");
  ASSERT_EQ(run.result.files.schematic.size(), 17u);
  EXPECT_EQ(run.result.files.schematic[0], "EESchema Schematic File Version 1");
  EXPECT_EQ(run.result.files.schematic[1], "Connection ~ 500 8100");
  EXPECT_EQ(run.result.files.schematic[2], "LIBS:./.lib");
}

// The first line appears once, but each Size adds the fourteen lines from LIBS to $EndDescr: 1 +
// 14 + 14 + 1 closing line = 30.
TEST(SchematicHeader, EverySizeRecordWritesTheHeaderAgain) {
  SchematicRun run;
  run.Convert(kHeaderLine + "Size 0 0 1000 1000\r\nSize 0 0 2000 2000\r\n");
  const auto& lines = run.result.files.schematic.lines();
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "EESchema Schematic File Version 1");
  EXPECT_EQ(lines[1], "LIBS:./.lib");
  EXPECT_EQ(lines[15], "LIBS:./.lib");
  EXPECT_EQ(lines[28], "$EndDescr");
}

// A run without Size leaves only an empty first line and the closing line.
TEST(SchematicHeader, WithoutSizeThereIsNoHeader) {
  SchematicRun run;
  run.Convert(kHeaderLine + "Sheet 0 0 10 20 6\r\n");
  EXPECT_TRUE(SameLines({"", "$EndSCHEMATC"}, run.result.files.schematic.lines()));
}

// The CR and LF are dropped from a\r\nb.pro, and .pro becomes .lib.
TEST(SchematicHeader, NamesLoseLineBreaks) {
  SchematicRun run;
  run.inputs.projectName = "a\r\nb.pro";
  run.Convert(kHeaderLine + "Size 0 0 1000 1000\r\n");
  EXPECT_EQ(run.result.files.schematic[1], "LIBS:./ab.lib");
}

}  // namespace
}  // namespace solvane::testing

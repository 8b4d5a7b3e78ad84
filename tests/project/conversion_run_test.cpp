/*
 * Drives RunConversion with scripted conversion steps and a fake host. ScriptedSteps logs the
 * order in which the steps are called, records and changes state shared through the read context,
 * fills in one file line and one count per half, and can return an error instead of throwing one.
 * The fixture's clock is expected to be read three times: at the start, at the end of the
 * schematic, and at the end of the PCB. The tests check which steps run for empty names, and the
 * 65-line report with its counts and elapsed times. They also check that an error ends the run
 * with the files written so far and the previous report handed back unchanged.
 */
#include "conversion_run.h"

#include <gtest/gtest.h>

#include "conversion_error.h"
#include "fake_host.h"
#include "format_text.h"

namespace solvane {
namespace {

using testing::FakeHost;

// Conversions that log their calls, write a line, read records with counts
// (5 wires, 2 vias) as a reader does, and may fail.
class ScriptedSteps : public ConversionSteps {
 public:
  // The step records descCounter as it finds it and then bumps both descCounter and extent.x2
  // through run. The full-run test uses this to show that the counter starts at 1 and that the
  // extent change reaches the caller's extent.
  SchematicResult ConvertSchematic(const ReadContext& run) override {
    calls.push_back("schematic");
    descCounterAtStart = run.descCounter;
    ++run.descCounter;
    run.extent.x2 += 1;
    SchematicResult result;
    result.files.schematic.ReplaceFirst("EESchema Schematic File Version 1");
    result.records.counters.wireCount = 5;
    // The failure is returned inside result rather than thrown, and result still carries the line
    // written before it.
    if (schematicFails) result.error = std::make_exception_ptr(ConversionError("'12.5' is not a valid integer value"));
    return result;
  }
  BoardResult ConvertBoard(const ReadContext&) override {
    calls.push_back("pcb");
    BoardResult result;
    result.files.board.ReplaceFirst("PCBNEW-BOARD Version 0");
    result.records.counts.vias = 2;
    // The PCB step fails the same way, after its board line is written and its via count is set.
    if (pcbFails) result.error = std::make_exception_ptr(ConversionError("List index out of bounds (33)"));
    return result;
  }

  // calls logs "schematic" and "pcb" in the order the run calls them, and tests clear it before
  // each run they repeat.
  std::vector<std::string> calls;
  bool schematicFails = false;
  bool pcbFails = false;
  // Set from run.descCounter on entry to the schematic step, and left at 0 if that step never
  // runs.
  std::int32_t descCounterAtStart = 0;
};

// The schematic ends 1.250 s after the start and the PCB ends 3.500 s after the start, so the PCB
// half takes 2.250 s.
constexpr LocalDateTime kStart{2026, 12, 7, 10, 0, 0, 0};
constexpr LocalDateTime kSchematicEnd{2026, 12, 7, 10, 0, 1, 250};
constexpr LocalDateTime kPcbEnd{2026, 12, 7, 10, 0, 3, 500};

// Compares all seven fields, down to the millisecond.
bool Same(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

class ConversionRunTest : public ::testing::Test {
 protected:
  ConversionRunTest() {
    // The clock hands out these three times in turn.
    host_.clock = {kStart, kSchematicEnd, kPcbEnd};
    inputs_.projectName = "amp.pro";
    inputs_.pcbName = "amp.brd";
  }
  // The previous report has one line, "old report", which a failed run must give back as it is.
  ConversionResult Run() {
    OutputLineList previous;
    previous.Assign({"old report"});
    return RunConversion(host_, inputs_, extent_, texts_, steps_, std::move(previous));
  }

  FakeHost host_;
  ConversionInputs inputs_;
  Extent extent_;
  LanguageTable texts_;
  ScriptedSteps steps_;
};

TEST_F(ConversionRunTest, FullRunConvertsBothAndReports) {
  // The schematic step adds 1 to this, so the run must leave 101 behind.
  extent_.x2 = 100;
  const ConversionResult result = Run();
  EXPECT_EQ(steps_.calls, (std::vector<std::string>{"schematic", "pcb"}));
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.report[29], "     " + FormatWithNumber(texts_.Text("ln21"), 0));
  EXPECT_EQ(result.report[63], "     " + FormatWithNumber(texts_.Text("ln45"), 0));
  EXPECT_EQ(result.report[18], "   Segmentos de Cabos: 5");
  EXPECT_EQ(steps_.descCounterAtStart, 1) << "1 at the start of the run";
  EXPECT_EQ(extent_.x2, 101) << "the extent the run left stays for the next";
  EXPECT_EQ(result.schematic.files.schematic.lines(), (std::vector<std::string>{"EESchema Schematic File Version 1"}));
  EXPECT_EQ(result.schematic.files.library.lines(), (std::vector<std::string>{""}));
  EXPECT_EQ(result.board.files.link.lines(), (std::vector<std::string>{""}));
  EXPECT_TRUE(Same(result.times.start, kStart));
  EXPECT_TRUE(Same(result.times.schematicEnd, kSchematicEnd));
  EXPECT_TRUE(Same(result.times.pcbEnd, kPcbEnd));
  const OutputLineList& report = result.report;
  ASSERT_EQ(report.size(), 65u);
  // The total runs from start to PCB end, 3.500 s.
  EXPECT_EQ(report[5], "   Tempo total decorrido: 00:00:03.500");
  EXPECT_EQ(report[11], "   Tempo decorrido: 00:00:01.250");
  // The PCB time is 3.500 - 1.250 = 2.250 s, which shows it is measured from the schematic's end
  // rather than from the start.
  EXPECT_EQ(report[47], "   Tempo decorrido: 00:00:02.250");
  EXPECT_EQ(report[54], "   Vias: 2");
}

// An empty project name skips the schematic step and an empty PCB name skips the PCB step, yet the
// report still has all 65 lines, with 0 for the skipped half's count.
TEST_F(ConversionRunTest, EmptyNamesSkipTheirConversions) {
  struct Case {
    const char* name;
    const char* projectName;
    const char* pcbName;
    std::vector<std::string> calls;
    const char* wires;  // a skipped half counts 0
    const char* vias;
  };
  const Case cases[] = {
      {"both names", "amp.pro", "amp.brd", {"schematic", "pcb"}, "5", "2"},
      {"schematic only", "amp.pro", "", {"schematic"}, "5", "0"},
      {"PCB only", "", "amp.brd", {"pcb"}, "0", "2"},
      {"neither", "", "", {}, "0", "0"},
  };
  for (const Case& c : cases) {
    steps_.calls.clear();
    inputs_.projectName = c.projectName;
    inputs_.pcbName = c.pcbName;
    const ConversionResult result = Run();
    EXPECT_EQ(steps_.calls, c.calls) << c.name;
    EXPECT_FALSE(result.error) << c.name;
    ASSERT_EQ(result.report.size(), 65u) << c.name << ": the report is always complete";
    EXPECT_EQ(result.report[18], std::string("   Segmentos de Cabos: ") + c.wires) << c.name;
    EXPECT_EQ(result.report[54], std::string("   Vias: ") + c.vias) << c.name;
  }
}

// A conversion's error ends the run: the files keep what was written, the
// report stays the one shown before.
TEST_F(ConversionRunTest, SchematicErrorStopsTheRun) {
  // The error comes back in result.error, not as a throw, and the PCB step is never called.
  steps_.schematicFails = true;
  const ConversionResult result = Run();
  ASSERT_TRUE(result.error);
  try {
    std::rethrow_exception(result.error);
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "'12.5' is not a valid integer value");
  }
  EXPECT_EQ(steps_.calls, (std::vector<std::string>{"schematic"}));
  EXPECT_EQ(result.schematic.files.schematic[0], "EESchema Schematic File Version 1") << "what was written stays";
  // The board file is left as one empty line because the PCB step did not run.
  EXPECT_EQ(result.board.files.board.lines(), (std::vector<std::string>{""}));
  EXPECT_EQ(result.report.lines(), (std::vector<std::string>{"old report"}));
}

// The schematic step has finished, so its end time is kept and the board line written before the
// error survives, but no new report is built.
TEST_F(ConversionRunTest, PcbErrorSkipsTheReport) {
  steps_.pcbFails = true;
  const ConversionResult result = Run();
  EXPECT_TRUE(result.error);
  EXPECT_EQ(steps_.calls, (std::vector<std::string>{"schematic", "pcb"}));
  EXPECT_TRUE(Same(result.times.schematicEnd, kSchematicEnd));
  EXPECT_EQ(result.board.files.board[0], "PCBNEW-BOARD Version 0");
  EXPECT_EQ(result.report.lines(), (std::vector<std::string>{"old report"}));
}

}  // namespace
}  // namespace solvane

#include "conversion_run.h"

#include <gtest/gtest.h>


#include "conversion_error.h"
#include "fake_host.h"
#include "format_text.h"

namespace solvane {
namespace {

using testing::FakeHost;

// Conversions that log their calls, write a line, read records with counts
// (5 wires, 2 vias) as a reader does, afresh at each call, and may fail.
class ScriptedSteps : public ConversionSteps {
 public:
  explicit ScriptedSteps(ConversionState& state) : state_(state) {}
  const SchematicRecords* ConvertSchematic() override {
    calls.push_back("schematic");
    state_.schematicOut.ReplaceFirst("EESchema Schematic File Version 1");
    schematic = SchematicRecords{};
    schematic.counters.wireCount = 5;
    ++state_.descCounter;
    if (schematicFails) throw ConversionError("'12.5' is not a valid integer value");
    return &schematic;
  }
  const pcb::BoardRecords* ConvertBoard() override {
    calls.push_back("pcb");
    state_.boardOut.ReplaceFirst("PCBNEW-BOARD Version 0");
    board.Clear();
    board.counts.vias = 2;
    if (pcbFails) throw ConversionError("List index out of bounds (33)");
    return &board;
  }

  std::vector<std::string> calls;
  bool schematicFails = false;
  bool pcbFails = false;
  // The last records read, kept as a converter keeps them.
  SchematicRecords schematic;
  pcb::BoardRecords board;

 private:
  ConversionState& state_;
};

constexpr LocalDateTime kStart{2026, 12, 7, 10, 0, 0, 0};
constexpr LocalDateTime kSchematicEnd{2026, 12, 7, 10, 0, 1, 250};
constexpr LocalDateTime kPcbEnd{2026, 12, 7, 10, 0, 3, 500};
constexpr LocalDateTime kEarlier{2001, 1, 1, 1, 1, 1, 1};

bool Same(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

class ConversionRunTest : public ::testing::Test {
 protected:
  ConversionRunTest() : state_(host_), steps_(state_) {
    host_.clock = {kStart, kSchematicEnd, kPcbEnd};
    state_.inputs.projectName = "amp.pro";
    state_.inputs.pcbName = "amp.brd";
    state_.schematicEndTime = state_.pcbEndTime = kEarlier;
    state_.statsOut.Assign({"old report"});
    for (OutputLineList* list : {&state_.schematicOut, &state_.libraryOut, &state_.boardOut,
                                 &state_.moduleOut, &state_.netlistOut, &state_.linkOut}) {
      list->Assign({"stale", "lines"});
    }
    steps_.schematic.counters.pinCount = 99;  // records of an earlier run
    state_.descCounter = 40;
  }
  void Run() { RunConversion(state_, texts_, steps_, saveEnabled_); }

  FakeHost host_;
  ConversionState state_;
  LanguageTable texts_;
  ScriptedSteps steps_;
  bool saveEnabled_ = false;
};

TEST_F(ConversionRunTest, FullRunResetsConvertsBothAndReports) {
  Run();
  EXPECT_EQ(steps_.calls, (std::vector<std::string>{"schematic", "pcb"}));
  EXPECT_TRUE(saveEnabled_);
  EXPECT_EQ(state_.statsOut[29], "     " + FormatWithNumber(texts_.Text("ln21"), 0)) << "pins of an earlier run";
  EXPECT_EQ(state_.statsOut[63], "     " + FormatWithNumber(texts_.Text("ln45"), 0));
  EXPECT_EQ(state_.statsOut[18], "   Segmentos de Cabos: 5");
  EXPECT_EQ(state_.descCounter, 2) << "1 at the start of the run";
  EXPECT_EQ(state_.schematicOut.lines(), (std::vector<std::string>{"EESchema Schematic File Version 1"}));
  EXPECT_EQ(state_.libraryOut.lines(), (std::vector<std::string>{""}));
  EXPECT_EQ(state_.linkOut.lines(), (std::vector<std::string>{""}));
  EXPECT_TRUE(Same(state_.startTime, kStart));
  EXPECT_TRUE(Same(state_.schematicEndTime, kSchematicEnd));
  EXPECT_TRUE(Same(state_.pcbEndTime, kPcbEnd));
  ASSERT_EQ(state_.statsOut.size(), 65u);
  EXPECT_EQ(state_.statsOut[5], "   Tempo total decorrido: 00:00:03.500");
  EXPECT_EQ(state_.statsOut[11], "   Tempo decorrido: 00:00:01.250");
  EXPECT_EQ(state_.statsOut[47], "   Tempo decorrido: 00:00:02.250");
  EXPECT_EQ(state_.statsOut[54], "   Vias: 2");
}

TEST_F(ConversionRunTest, EmptyNamesSkipTheirConversions) {
  struct Case {
    const char* name;
    const char* projectName;
    const char* pcbName;
    std::vector<std::string> calls;
    const char* wires;  // a skipped half counts 0, whatever its converter's records hold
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
    state_.inputs.projectName = c.projectName;
    state_.inputs.pcbName = c.pcbName;
    saveEnabled_ = false;
    Run();
    EXPECT_EQ(steps_.calls, c.calls) << c.name;
    EXPECT_TRUE(saveEnabled_) << c.name;
    ASSERT_EQ(state_.statsOut.size(), 65u) << c.name << ": the report is always complete";
    EXPECT_EQ(state_.statsOut[18], std::string("   Segmentos de Cabos: ") + c.wires) << c.name;
    EXPECT_EQ(state_.statsOut[54], std::string("   Vias: ") + c.vias) << c.name;
  }
}

TEST_F(ConversionRunTest, ASecondRunCountsOnlyItsOwnRecords) {
  Run();
  host_.clock = {kStart, kSchematicEnd, kPcbEnd};
  Run();
  EXPECT_EQ(state_.statsOut[18], "   Segmentos de Cabos: 5");
  EXPECT_EQ(state_.statsOut[54], "   Vias: 2");
}

TEST_F(ConversionRunTest, SchematicErrorStopsTheRunBeforeItsTimeStamp) {
  steps_.schematicFails = true;
  try {
    Run();
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "'12.5' is not a valid integer value");
  }
  EXPECT_EQ(steps_.calls, (std::vector<std::string>{"schematic"}));
  EXPECT_FALSE(saveEnabled_);
  EXPECT_TRUE(Same(state_.startTime, kStart));
  EXPECT_TRUE(Same(state_.schematicEndTime, kEarlier));
  EXPECT_TRUE(Same(state_.pcbEndTime, kEarlier));
  EXPECT_EQ(state_.schematicOut[0], "EESchema Schematic File Version 1") << "what was written stays";
  EXPECT_EQ(state_.boardOut.lines(), (std::vector<std::string>{""})) << "all six were cleared first";
  EXPECT_EQ(state_.statsOut.lines(), (std::vector<std::string>{"old report"}));
}

// Saving stays off after a failed run, even when an earlier run had enabled
// it: the lists hold a partial result.
TEST_F(ConversionRunTest, PcbErrorSkipsTheLastTimeStampAndTheReportAndDisablesSaving) {
  steps_.pcbFails = true;
  saveEnabled_ = true;
  EXPECT_THROW(Run(), ConversionError);
  EXPECT_EQ(steps_.calls, (std::vector<std::string>{"schematic", "pcb"}));
  EXPECT_FALSE(saveEnabled_);
  EXPECT_TRUE(Same(state_.schematicEndTime, kSchematicEnd));
  EXPECT_TRUE(Same(state_.pcbEndTime, kEarlier));
  EXPECT_EQ(state_.boardOut[0], "PCBNEW-BOARD Version 0");
  EXPECT_EQ(state_.statsOut.lines(), (std::vector<std::string>{"old report"}));
}

}  // namespace
}  // namespace solvane

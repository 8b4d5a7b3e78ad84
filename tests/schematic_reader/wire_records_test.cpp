// Wires, buses, junctions, notes and module frames: one named case per
// shape of record, input records -> the lines they add to the schematic.
#include <gtest/gtest.h>

#include "schematic_run.h"

namespace solvane::testing {
namespace {

// The records that follow the header line, and the body lines they must produce.
struct RecordCase {
  const char* name;
  std::string records;
  std::vector<std::string> lines;
};

class WireRecordTest : public ::testing::TestWithParam<RecordCase> {};

// There is no Size record, so BodyLines holds only what the records add.
TEST_P(WireRecordTest, WritesLines) {
  SchematicRun run;
  run.Convert(kHeaderLine + GetParam().records);
  // With MapX(x) = x + 500 and MapY(y) = 8100 - y, Wire 1000 2000 1000 3000 gives 1500 6100 1500
  // 5100. Bus -100 100 200 -300 loses its minus signs and gives 600 8000 700 7800. In Wire 1000
  // 20.5 2000 3000, the 20.5 is skipped and the next numbers fill its place.
  EXPECT_TRUE(SameLines(GetParam().lines, run.BodyLines()));
  // The closing line is written even when no header exists.
  EXPECT_EQ(run.result.files.schematic.lines().back(), "$EndSCHEMATC");
}

// kTestExtent: MapX(x) = x + 500, MapY(y) = 8100 - y.
INSTANTIATE_TEST_SUITE_P(
    Records, WireRecordTest,
    ::testing::Values(
        RecordCase{"WireMapsBothEnds", "Wire 1000 2000 1000 3000 0\r\n",
                   {"Wire Wire Line", "       1500 6100 1500 5100"}},
        RecordCase{"LineOutsidePartIsWire", "Line 1000 2000 3000 2000 1\r\n",
                   {"Wire Wire Line", "       1500 6100 3500 6100"}},
        RecordCase{"BusDropsMinusSigns", "Bus -100 100 200 -300\r\n",
                   {"Wire Bus Line", "       600 8000 700 7800"}},
        RecordCase{"JuncAtExtentCorner", "Junc 0 7600\r\n", {"Connection ~ 500 500"}},
        RecordCase{"FieldsSpanLines", "Wire 1000\r\n 2000\r\n 3000 4000\r\n",
                   {"Wire Wire Line", "       1500 6100 3500 4100"}},
        RecordCase{"FloatIsPassedOverAndFieldsShift", "Wire 1000 20.5 2000 3000 4000\r\n",
                   {"Wire Wire Line", "       1500 6100 3500 4100"}},
        RecordCase{"TextNote", "Text \"Gain stage\" 1000 2000 0 0\r\n",
                   {"Text Notes 1500 6100 0 60 ~", "Gain stage"}},
        RecordCase{"TextKeepsApostrophesDropsDoubleQuotes", "Text 'say \"hi\"' 1000 2000\r\n",
                   {"Text Notes 1500 6100 0 60 ~", "'say hi'"}},
        RecordCase{"TextEmpty", "Text \"\" 0 0\r\n", {"Text Notes 500 8100 0 60 ~", ""}},
        RecordCase{"TextKeepsWindows1252Bytes", "Text \"est\xE1gio  dois\" 0 0\r\n",
                   {"Text Notes 500 8100 0 60 ~", "est\xE1gio  dois"}},
        RecordCase{"UnterminatedTextDropsLineEnd", "Text \"open\r\n 1000 2000\r\n",
                   {"Text Notes 1500 6100 0 60 ~", "open"}},
        RecordCase{"UnterminatedTextDropsLoneLf", "Text \"open\n 1000 2000\n",
                   {"Text Notes 1500 6100 0 60 ~", "open"}},
        RecordCase{"TextWithoutStringTakesNextString", "Text 5 6\r\nPort \"P1\" 1000 2000\r\n",
                   {"Text Notes 1500 6100 0 60 ~", "P1"}},
        RecordCase{"ModuleIsFourWires", "Module 1000 2000 3000 4000 \"frame\"\r\n",
                   {"Wire Wire Line", "       1500 6100 3500 6100", "Wire Wire Line",
                    "       3500 6100 3500 4100", "Wire Wire Line", "       3500 4100 1500 4100",
                    "Wire Wire Line", "       1500 4100 1500 6100"}},
        RecordCase{"BareKeywordInFieldsStartsRecord", "Junc 100 200 Text \"n\" 300 400\r\n",
                   {"Connection ~ 600 7900", "Text Notes 800 7700 0 60 ~", "n"}},
        RecordCase{"RestOfRecordIgnored", "Wire 1 2 3 4 5 6 7\r\nJunc 8 9\r\n",
                   {"Wire Wire Line", "       501 8098 503 8096", "Connection ~ 508 8091"}},
        RecordCase{"OtherRecordsPassedOver", "Port 1 2 3 4\r\nPin 1 2 3 4\r\nPartend\r\n// c\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Line record sits outside any part, so it counts as a wire. The Module writes four Wire lines
// without adding to wireCount.
TEST(WireRecords, CountWiresBusesJunctionsAndNotes) {
  SchematicRun run;
  run.Convert(std::string(kHeaderLine) +
              "Wire 1 2 3 4\r\nLine 1 2 3 4\r\nBus 1 2 3 4\r\nJunc 1 2\r\nJunc 3 4\r\n"
              "Text \"a\" 1 2\r\nModule 1 2 3 4\r\n");
  const SchematicCounters& counts = run.result.records.counters;
  EXPECT_EQ(counts.wireCount, 2);  // the Module frame is not counted
  EXPECT_EQ(counts.busCount, 1);
  EXPECT_EQ(counts.junctionCount, 2);
  EXPECT_EQ(counts.noteTextCount, 1);
}

// 1E3 makes the field read throw ConversionError after Bus or Text has already been counted.
TEST(WireRecords, BusAndTextCountBeforeTheirFieldsFail) {
  for (const char* record : {"Bus 1 2 3 1E3\r\n", "Text \"a\" 1 1E3\r\n"}) {
    SchematicRun run;
    EXPECT_THROW(run.Convert(kHeaderLine + std::string(record)), ConversionError) << record;
    // Only the one record that was counted appears in the sum, so it is 1.
    EXPECT_EQ(run.result.records.counters.busCount + run.result.records.counters.noteTextCount, 1) << record;
    // The failing record adds no lines.
    EXPECT_TRUE(run.BodyLines().empty()) << record;
  }
  SchematicRun run;
  // Wire fails the same way but is counted only after its fields are read, so wireCount stays 0.
  EXPECT_THROW(run.Convert(kHeaderLine + std::string("Wire 1 2 3 1E3\r\n")), ConversionError);
  EXPECT_EQ(run.result.records.counters.wireCount, 0);
}

}  // namespace
}  // namespace solvane::testing

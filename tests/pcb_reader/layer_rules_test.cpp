// The layer settings as the Line/TR and Poly records apply them.
#include "layer_rules.h"

#include <gtest/gtest.h>

#include "conversion_error.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// With no layer marked, tracks and polygons share one table for all thirty-three Tango layers. For
// example, layer 1 goes to 15, layer 8 to 21, layer 9 to 20 and layer 17 back to 0.
TEST(LayerRules, DefaultTableMapsEveryTangoLayer) {
  const LayerMapping layers;
  // One entry per Tango layer, indexed by the Tango number, so the row count must equal
  // kTangoLayerCount.
  const std::int32_t expected[kTangoLayerCount] = {0,  15, 15, 3,  4,  5,  6,  7,  21, 20, 25,
                                                   25, 25, 25, 25, 25, 26, 0,  25, 25, 25, 25,
                                                   25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
  for (std::int32_t n = 0; n < kTangoLayerCount; ++n) {
    // The streamed layer number names the failing row, because one loop checks all of them.
    EXPECT_EQ(TrackKicadLayer(layers, n), expected[n]) << "Tango layer " << n;
    EXPECT_EQ(PolygonKicadLayer(layers, n), expected[n]) << "Tango layer " << n;
  }
}

// Each mark moves only its own rule. ignoredLayer drops tracks on that layer but keeps its
// polygons. polygonLayer sends polygons to kMarkedPolygonKicadLayer, while tracks on the same
// layer keep their table entry.
TEST(LayerRules, MarkedRowsChangeOnlyTheirOwnRule) {
  LayerMapping layers;
  layers.ignoredLayer = 5;
  layers.polygonLayer = 3;
  EXPECT_EQ(TrackKicadLayer(layers, 5), std::nullopt);
  EXPECT_EQ(PolygonKicadLayer(layers, 5), 5);  // the ignore mark does not apply to polygons
  EXPECT_EQ(TrackKicadLayer(layers, 3), 3);    // tracks stay on the chosen layer
  EXPECT_EQ(PolygonKicadLayer(layers, 3), kMarkedPolygonKicadLayer);
  // An unmarked neighbour keeps its table entry, so a mark on 5 or 3 does not spill onto layer 6.
  EXPECT_EQ(TrackKicadLayer(layers, 6), 6);
}

// A table entry of -1 is returned as it stands by both rules, so it is not taken as a dropped
// layer.
TEST(LayerRules, LayerWithoutChoiceIsWrittenAsMinusOne) {
  LayerMapping layers;
  layers.layer[4] = -1;
  EXPECT_EQ(TrackKicadLayer(layers, 4), -1);
  EXPECT_EQ(PolygonKicadLayer(layers, 4), -1);
}

// Only 0 to 32 are valid. Beyond that both rules throw ConversionError, and the message carries
// the layer number in parentheses. The full text is checked for tracks; for polygons only the type
// is checked.
TEST(LayerRules, LayerAboveThirtyTwoIsAListIndexError) {
  const LayerMapping layers;
  for (const std::int32_t n : {33, 1000}) {
    try {
      TrackKicadLayer(layers, n);
      // Reached only when no exception was thrown.
      ADD_FAILURE() << n;
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.message(), "List index out of bounds (" + std::to_string(n) + ")");
    }
    EXPECT_THROW(PolygonKicadLayer(layers, n), ConversionError);
  }
}

// Through whole records: which layer each Line/TR/Poly record lands on.
struct LayerCase {
  const char* name;
  // An empty optional marks no layer as ignored.
  std::optional<std::int32_t> ignored;
  // An empty optional leaves no layer with the polygon rule.
  std::optional<std::int32_t> polygon;
  std::string records;
  // The expected Po and De lines on the legacy board, two lines for each written segment.
  std::vector<std::string> trackLines;
  std::int32_t trackCount;
  // Lines whose last field is not 0 become module drawing lines; every case here expects none.
  std::int32_t moduleLineCount;
};

// Lets gtest print the case name instead of the struct's raw bytes.
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

class LayerRecordTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerRecordTest, WritesTheMappedLayer) {
  const LayerCase& c = GetParam();
  PcbConversion conversion;
  conversion.layers.ignoredLayer = c.ignored;
  conversion.layers.polygonLayer = c.polygon;
  // Each case follows a Board record with extent (0, 0)-(10000, 8000) and component R1. So Tango
  // (1000, 2000) is written as (15000, 65000), and width 10 as 100.
  conversion.ConvertRecords("Board 0 0 10000 8000\r\n"
                            "Comp \"R1\" \"\" \"1k\" \"\" \"\" 1000 2000 0 0 0 0 1 0\r\n" +
                            c.records);
  EXPECT_TRUE(SameLines(c.trackLines, conversion.TrackLines()));
  EXPECT_EQ(conversion.result.records.counts.tracks, c.trackCount);
  EXPECT_EQ(conversion.result.records.counts.moduleLines, c.moduleLineCount);
}

// In the ignored case, the Line, TR and drawing line on layer 5 all vanish, leaving one track on
// 6. In the polygon case, the two-vertex Poly gives two segments on 27, out and back, while the
// Line on 3 stays on 3. Vias take neither mark.
INSTANTIATE_TEST_SUITE_P(
    Records, LayerRecordTest,
    ::testing::Values(
        LayerCase{"DefaultsLayer1",
                  {},
                  {},
                  "Line 10 1 1000 2000 1000 2000 0 0 0\r\nTR 10 2 1000 2000 1000 2000 0 0 0\r\n",
                  {"Po 15  15000 65000 15000 65000 100", "De 15 0 1 0 0 ", "Po 15  15000 65000 15000 65000 100",
                   "De 15 0 1 0 0 "},
                  2,
                  0},
        LayerCase{"DefaultsLayer8And17",
                  {},
                  {},
                  "Line 10 8 1000 2000 1000 2000 0 0 0\r\nLine 10 17 1000 2000 1000 2000 0 0 0\r\n",
                  {"Po 21  15000 65000 15000 65000 100", "De 21 0 1 0 0 ", "Po 0  15000 65000 15000 65000 100",
                   "De 0 0 1 0 0 "},
                  2,
                  0},
        LayerCase{"IgnoredLayerDropsLineTrAndDrawingLines",
                  5,
                  {},
                  "Line 10 5 1000 2000 1000 2000 0 0 0\r\nTR 10 5 1000 2000 1000 2000 0 0 0\r\n"
                  "Line 10 5 1000 2000 1000 2000 0 0 1\r\nLine 10 6 1000 2000 1000 2000 0 0 0\r\n",
                  {"Po 6  15000 65000 15000 65000 100", "De 6 0 1 0 0 "},
                  1,
                  0},
        LayerCase{"PolygonLayerGoesTo27WhileItsTracksStay",
                  {},
                  3,
                  "Poly 3 2 0 0 0 Pnt 1000 2000 Pnt 2000 2000\r\nLine 10 3 1000 2000 1000 2000 0 0 0\r\n",
                  {"Po 27  15000 65000 25000 65000 100", "De 27 0 1 0 0 ", "Po 27  25000 65000 15000 65000 100",
                   "De 27 0 1 0 0 ", "Po 3  15000 65000 15000 65000 100", "De 3 0 1 0 0 "},
                  1,
                  0},
        LayerCase{"PolygonOnIgnoredLayerIsStillConverted",
                  4,
                  {},
                  "Poly 4 1 0 0 0 Pnt 1000 2000\r\n",
                  {"Po 4  15000 65000 15000 65000 100", "De 4 0 1 0 0 "},
                  0,
                  0},
        LayerCase{"ViasIgnoreTheSettings",
                  15,
                  15,
                  "Via 60 30 1000 2000 0 0 0\r\n",
                  {"Po 1 15000 65000 15000 65000 600", "De 15 1 1 0 800 "},
                  0,
                  0}),
    [](const auto& info) { return info.param.name; });

// The mapping is read at each conversion rather than kept from the first one. Layer 9 writes 20
// from the default table, then 24 once its entry changes.
TEST(LayerRecords, AChangedChoiceTakesEffectAtTheNextConversion) {
  PcbConversion conversion;
  const std::string records = "Board 0 0 10000 8000\r\nLine 10 9 1000 2000 1000 2000 0 0 0\r\n";
  conversion.ConvertRecords(records);
  EXPECT_EQ(conversion.TrackLines().front(), "Po 20  15000 65000 15000 65000 100");
  conversion.layers.layer[9] = 24;
  conversion.ConvertRecords(records);
  EXPECT_EQ(conversion.TrackLines().front(), "Po 24  15000 65000 15000 65000 100");
}

// A Line whose last field is 1 becomes a drawing segment of R1, with coordinates relative to it.
// From (1000, 2000) to (1100, 2000) under R1 at (1000, 2000), it gives (0, 0) to (1000, 0), with
// width 10 becoming 100.
TEST(LayerRecords, ModuleDrawingLinesUseTheMappedLayer) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "Comp \"R1\" \"\" \"1k\" \"\" \"\" 1000 2000 0 0 0 0 1 0\r\n"
      "Line 10 8 1000 2000 1100 2000 0 0 1\r\n");
  const auto& module = conversion.result.records.modules().front();
  // Layer 8 is the silkscreen, KiCad layer 21.
  EXPECT_EQ(module.drawingSegments, (std::vector<pcb::BoardLine>{{21, 0, 0, 1000, 0, 100}}));
}

}  // namespace
}  // namespace solvane::testing

// Part records: the component block each one writes, its default names and
// orientation, the per-instance suffixes, and the net labels after wires.
#include <gtest/gtest.h>

#include "schematic_run.h"
#include "transform_lines.h"
#include "schematic_tables.h"

namespace solvane::testing {
namespace {

// TYPE 7400 at (1100, 2050), an offset of (100, 50) from the part origin (1000, 2000) used by most
// cases.
const std::string kType7400 = "Attr \"TYPE\" \"7400\" 1100 2050 0 0 0\r\n";
// DESIGNATOR U3 at (1000, 2100), an offset of (0, 100) from that origin.
const std::string kDesignatorU3 = "Attr \"DESIGNATOR\" \"U3\" 1000 2100 0 0 0\r\n";
const std::string kPartend = "Partend\r\n";

// The records placed after the header line, and the whole body expected from them.
struct PartCase {
  const char* name;
  std::string records;
  std::vector<std::string> lines;
};

class PartBlockTest : public ::testing::TestWithParam<PartCase> {};

// Worked example: the mapped origin (1500, 6100) is the P line. Both field lines take X by mapping
// the TYPE's X with its minus sign dropped (1100 gives 1600, -100 gives 600). Y is the mapped
// origin Y plus the attribute's Y offset, not flipped: 6100 + 50 = 6150 for the TYPE and 6100 +
// 100 = 6200 for the DESIGNATOR. A missing designator takes the origin Y. Without a TYPE, both
// TYPE coordinates read as 0, giving 500 and 4100.
TEST_P(PartBlockTest, WritesComponentBlock) {
  SchematicRun run;
  // Per the cases, a TYPE without a DESIGNATOR gets the reference # plus the type. A part without
  // TYPE is named DescN from a counter that moves once per such part; with no attribute at all the
  // reference is DescN too, and with only another attribute it is a bare #. A VALUE replaces F1's
  // text but not its place. Unit 2 appears in the U line and before the position line. Mirror 5
  // leaves out the matrix line. Double quotes are dropped from strings, and Wire and Text records
  // inside a part write nothing.
  run.Convert(kHeaderLine + GetParam().records);
  EXPECT_TRUE(SameLines(GetParam().lines, run.BodyLines()));
}

// kTestExtent: MapX(x) = x + 500, MapY(y) = 8100 - y; the part origin (1000, 2000) maps to (1500, 6100).
INSTANTIATE_TEST_SUITE_P(
    Parts, PartBlockTest,
    ::testing::Values(
        PartCase{"WorkedExample", PartLine(1000, 2000) + kType7400 + kDesignatorU3 + kPartend,
                 {"$Comp", "L 7400 U3", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 1600 6200  60 0000 L C", "F 1 \"7400\" H 1600 6150  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"ValueShownInSecondField",
                 PartLine(1000, 2000) + kType7400 + kDesignatorU3 +
                     "Attr \"VALUE\" \"74HC00\" 900 1900 0 0 0\r\n" + kPartend,
                 {"$Comp", "L 7400 U3", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 1600 6200  60 0000 L C", "F 1 \"74HC00\" H 1600 6150  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"TypeWithoutDesignatorIsHashReference",
                 PartLine(1000, 2000) + "Attr \"TYPE\" \"GND\" 1000 1900 0 0 0\r\n" + kPartend,
                 {"$Comp", "L GND #GND", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"#GND\" H 1500 6100  60 0000 L C", "F 1 \"GND\" H 1500 6000  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"DesignatorWithoutTypeIsDesc", PartLine(1000, 2000) + kDesignatorU3 + kPartend,
                 {"$Comp", "L Desc1 U3", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 500 6200  60 0000 L C", "F 1 \"Desc1\" H 500 4100  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"OtherAttributeOnlyIsHashAndDesc",
                 PartLine(1000, 2000) + "Attr \"PACKAGE\" \"DIP14\" 1 2 3 4 5\r\n" + kPartend,
                 {"$Comp", "L Desc1 #", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"#\" H 500 6100  60 0000 L C", "F 1 \"Desc1\" H 500 4100  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"NoAttributesIsDescTwice", PartLine(1000, 2000) + kPartend,
                 {"$Comp", "L Desc1 Desc1", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"Desc1\" H 500 4100  60 0000 L C", "F 1 \"Desc1\" H 500 4100  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"DescCountsOnePerPart",
                 PartLine(1000, 2000) + kDesignatorU3 + kPartend + PartLine(1000, 2000) + kPartend,
                 {"$Comp", "L Desc1 U3", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 500 6200  60 0000 L C", "F 1 \"Desc1\" H 500 4100  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp", "$Comp", "L Desc2 Desc2",
                  "U 1 1 4329E6FD", "P 1500 6100", "F 0 \"Desc2\" H 500 4100  60 0000 L C",
                  "F 1 \"Desc2\" H 500 4100  60 0000 L C", "      1 1500 6100", "      1 0 0 -1",
                  "$EndComp"}},
        PartCase{"UnitCountAndUnit", PartLine(1000, 2000, 0, 0, 4, 2) + kType7400 + kDesignatorU3 + kPartend,
                 {"$Comp", "L 7400 U3", "U 2 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 1600 6200  60 0000 L C", "F 1 \"7400\" H 1600 6150  60 0000 L C",
                  "      2 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"MirrorOutsideTableWritesNoMatrix",
                 PartLine(1000, 2000, 0, 5) + kType7400 + kDesignatorU3 + kPartend,
                 {"$Comp", "L 7400 U3", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 1600 6200  60 0000 L C", "F 1 \"7400\" H 1600 6150  60 0000 L C",
                  "      1 1500 6100", "$EndComp"}},
        PartCase{"MinusSignOfFieldIsDropped",
                 PartLine(1000, 2000) + "Attr \"TYPE\" \"R\" -100 2050 0 0 0\r\n" + kDesignatorU3 + kPartend,
                 {"$Comp", "L R U3", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 600 6200  60 0000 L C", "F 1 \"R\" H 600 6150  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"QuotesRemovedApostrophesKept",
                 PartLine(1000, 2000) + "Attr \"TYPE\" 'R\"1\"' 1000 2000 0 0 0\r\n" +
                     "Attr \"DESIGNATOR\" \"U\"\"3\" 1000 2000 0 0 0\r\n" + kPartend,
                 {"$Comp", "L 'R1' U", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U\" H 1500 6100  60 0000 L C", "F 1 \"'R1'\" H 1500 6100  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}},
        PartCase{"RecordsInsideBodyArePassedOver",
                 PartLine(1000, 2000) + kType7400 + "Wire 1 2 3 4\r\nText \"x\" 1 2\r\n" + kDesignatorU3 +
                     kPartend,
                 {"$Comp", "L 7400 U3", "U 1 1 4329E6FD", "P 1500 6100",
                  "F 0 \"U3\" H 1600 6200  60 0000 L C", "F 1 \"7400\" H 1600 6150  60 0000 L C",
                  "      1 1500 6100", "      1 0 0 -1", "$EndComp"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One rotation and mirror as the part record gives them, with the matrix line expected; nullptr
// means the block closes right after the position line.
struct MatrixCase {
  int rotation, mirror;
  const char* line;  // nullptr: no matrix line
};

// Each rotation and mirror as read, after the four rewrites, to the line written.
TEST(PartBlock, OrientationMatrixByRotationAndMirrorAsRead) {
  // Per these rows, rotations 45 and 360 give rotation 0's lines, and mirrors 4 and 5 give no
  // matrix line.
  const MatrixCase cases[] = {
      {0, 0, "      1 0 0 -1"},    {0, 1, "      -1 0 0 -1"},  {0, 2, "      1 0 0 1"},
      {0, 3, "      -1 0 0 1"},    {90, 0, "      0 -1 -1 0"}, {90, 1, "      0 -1 1 0"},
      {90, 2, "      0 1 -1 0"},   {90, 3, "      0 1 1 0"},   {180, 0, "      -1 0 0 1"},
      {180, 1, "      1 0 0 1"},   {180, 2, "      -1 0 0 -1"}, {180, 3, "      1 0 0 -1"},
      {270, 0, "      0 1 1 0"},   {270, 1, "      0 1 -1 0"},  {270, 2, "      0 -1 1 0"},
      {270, 3, "      0 -1 -1 0"}, {45, 1, "      -1 0 0 -1"},  {360, 2, "      1 0 0 1"},
      {90, 4, nullptr},            {0, 5, nullptr},
  };
  for (const MatrixCase& c : cases) {
    SchematicRun run;
    run.Convert(kHeaderLine + PartLine(1000, 2000, c.rotation, c.mirror) + kType7400 + kPartend);
    const auto body = run.BodyLines();
    // Nine body lines with a matrix and eight without, so body[7] is either the matrix or
    // $EndComp.
    ASSERT_EQ(body.size(), c.line ? 9u : 8u) << c.rotation << "/" << c.mirror;
    EXPECT_EQ(body[7], c.line ? c.line : "$EndComp") << c.rotation << "/" << c.mirror;
  }
}

// Rotation 180 with mirror 1 or 3 is always rewritten before the table is
// read, but the table holds their seven-blank lines all the same.
TEST(PartBlock, MatrixTableHoldsSevenBlankRows) {
  EXPECT_EQ(OrientationMatrixLine(180, 1), "       1 0 0 1");
  EXPECT_EQ(OrientationMatrixLine(180, 3), "       1 0 0 -1");
  // A rotation with no row of its own reads rotation 0's row, and a mirror out of range gives no
  // value at all.
  EXPECT_EQ(OrientationMatrixLine(7, 0), "      1 0 0 -1");
  EXPECT_FALSE(OrientationMatrixLine(0, -1).has_value());
}

TEST(PartBlock, PerInstanceModeSuffixesTypesAndUsesUnitOne) {
  SchematicRun run;
  run.inputs.perInstanceSymbols = true;
  std::string records;
  // Three identical parts, each declaring unit 2 of 4, with TYPE 7400.
  for (int i = 0; i < 3; ++i) records += PartLine(1000, 2000, 0, 0, 4, 2) + kType7400 + kPartend;
  run.Convert(kHeaderLine + records);
  const auto body = run.BodyLines();
  // Nine lines per component block makes 27 for three. In this mode the type gets the instance
  // number 0, 1 or 2 appended, the reference is # plus that name, and the unit is written as 1 in
  // both places.
  ASSERT_EQ(body.size(), 27u);
  EXPECT_EQ(body[1], "L 74000 #74000");
  EXPECT_EQ(body[10], "L 74001 #74001");
  EXPECT_EQ(body[19], "L 74002 #74002");
  EXPECT_EQ(body[2], "U 1 1 4329E6FD");
  EXPECT_EQ(body[6], "      1 1500 6100");
}

TEST(PartBlock, InstanceSuffixRestartsWithEachScanAndDescDoesNot) {
  SchematicRun run;
  run.inputs.perInstanceSymbols = true;
  // A part with a TYPE, followed by one without any attribute.
  const std::string input = kHeaderLine + PartLine(0, 0) + kType7400 + kPartend + PartLine(0, 0) + kPartend;
  run.Convert(input);
  EXPECT_EQ(run.BodyLines()[1], "L 74000 #74000");
  EXPECT_EQ(run.BodyLines()[10], "L Desc1 Desc1");
  run.Convert(input);
  // The second scan restarts the suffix at 0 but continues the Desc numbering, so descCounter ends
  // at 3, one past the last DescN written.
  EXPECT_EQ(run.BodyLines()[1], "L 74000 #74000");
  EXPECT_EQ(run.BodyLines()[10], "L Desc2 Desc2");
  EXPECT_EQ(run.descCounter, 3);
  EXPECT_EQ(run.result.records.counters.componentCount, 2) << "each scan counts its own parts";
}

// The records after the header, the whole expected body, and how many labels are counted.
struct LabelCase {
  const char* name;
  std::string records;
  std::vector<std::string> lines;
  int labelCount;
};

class WireLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(WireLabelTest, LabelsTheLastWire) {
  SchematicRun run;
  run.Convert(kHeaderLine + GetParam().records);
  EXPECT_TRUE(SameLines(GetParam().lines, run.BodyLines()));
  EXPECT_EQ(run.result.records.counters.labelCount, GetParam().labelCount);
}

// A wire from (1000, 2000) to (3000, 2000), which maps to the two lines below.
const std::string kWire = "Wire 1000 2000 3000 2000 0\r\n";
const std::string kWireLines[] = {"Wire Wire Line", "       1500 6100 3500 6100"};
// The NAME attribute that labels the last wire.
const std::string kNameVout = "Attr \"NAME\" \"VOUT\" 1000 2000 0 0 0\r\n";

// The label line stands at the wire's mapped start with Y plus 20 (1500, 6120), and is written
// where the NAME record is read, after anything in between. Only the first NAME writes a label;
// other attributes count toward labelCount yet leave the label pending. A Line record becomes a
// wire line but is never labelled. A Rectan inside a part whose designator is exactly CH10, in
// upper case, cancels the pending label; one in a ch10 part does not.
INSTANTIATE_TEST_SUITE_P(
    Labels, WireLabelTest,
    ::testing::Values(
        LabelCase{"NameAfterWire", kWire + kNameVout,
                  {kWireLines[0], kWireLines[1], "Text Label 1500 6120 0 60 ~", "VOUT"}, 1},
        LabelCase{"SecondNameIsIgnoredAndNotCounted", kWire + kNameVout + kNameVout,
                  {kWireLines[0], kWireLines[1], "Text Label 1500 6120 0 60 ~", "VOUT"}, 1},
        LabelCase{"OtherAttributeCountsAndKeepsLabelPending",
                  kWire + "Attr \"NET\" \"x\" 1 2 0 0 0\r\n" + kNameVout,
                  {kWireLines[0], kWireLines[1], "Text Label 1500 6120 0 60 ~", "VOUT"}, 2},
        LabelCase{"NameAfterLineOnlyIsIgnored", "Line 1000 2000 3000 2000\r\n" + kNameVout,
                  {kWireLines[0], kWireLines[1]}, 0},
        LabelCase{"LineKeepsLabelOfEarlierWire",
                  kWire + "Line 1 2 3 4\r\n" + kNameVout,
                  {kWireLines[0], kWireLines[1], "Wire Wire Line", "       501 8098 503 8096",
                   "Text Label 1500 6120 0 60 ~", "VOUT"},
                  1},
        LabelCase{"LabelSurvivesPart", kWire + PartLine(0, 0) + kType7400 + kPartend + kNameVout,
                  {kWireLines[0], kWireLines[1], "$Comp", "L 7400 #7400", "U 1 1 4329E6FD", "P 500 8100",
                   "F 0 \"#7400\" H 1600 8100  60 0000 L C", "F 1 \"7400\" H 1600 10150  60 0000 L C",
                   "      1 500 8100", "      1 0 0 -1", "$EndComp", "Text Label 1500 6120 0 60 ~", "VOUT"},
                  1},
        LabelCase{"RectangleOfCh10CancelsLabel",
                  kWire + PartLine(0, 0) + "Attr \"DESIGNATOR\" \"CH10\" 0 0 0 0 0\r\nRectan 0 0 1 1\r\n" +
                      kPartend + kNameVout,
                  {kWireLines[0], kWireLines[1], "$Comp", "L Desc1 CH10", "U 1 1 4329E6FD", "P 500 8100",
                   "F 0 \"CH10\" H 500 8100  60 0000 L C", "F 1 \"Desc1\" H 500 8100  60 0000 L C",
                   "      1 500 8100", "      1 0 0 -1", "$EndComp"},
                  0},
        LabelCase{"RectangleOfOtherPartKeepsLabel",
                  kWire + PartLine(0, 0) + "Attr \"DESIGNATOR\" \"ch10\" 0 0 0 0 0\r\nRectan 0 0 1 1\r\n" +
                      kPartend + kNameVout,
                  {kWireLines[0], kWireLines[1], "$Comp", "L Desc1 ch10", "U 1 1 4329E6FD", "P 500 8100",
                   "F 0 \"ch10\" H 500 8100  60 0000 L C", "F 1 \"Desc1\" H 500 8100  60 0000 L C",
                   "      1 500 8100", "      1 0 0 -1", "$EndComp", "Text Label 1500 6120 0 60 ~", "VOUT"},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WireLabel, PendingLabelCarriesIntoTheNextScan) {
  SchematicRun run;
  // The first scan ends with a label pending for its wire.
  run.Convert(kHeaderLine + kWire);
  run.Convert(kHeaderLine + kNameVout);
  EXPECT_TRUE(SameLines({"Text Label 1500 6120 0 60 ~", "VOUT"}, run.BodyLines()));
  // The wire it follows is no item of this scan.
  const auto& items = run.result.records.items;
  ASSERT_EQ(items.size(), 1u);
  // The only item is the label, and it has no wire index because its wire belongs to the earlier
  // scan.
  EXPECT_EQ(std::get<SheetLabel>(items[0]).wireItem, std::nullopt);
}

// A label record keeps which wire it names: the item of the last Wire record.
TEST(WireLabel, ALabelKnowsTheWireItFollows) {
  // Each case gives where the label item and its wire item sit in the item list.
  struct Case {
    const char* name;
    std::string records;
    std::size_t labelItem;
    std::size_t wireItem;
  } const cases[] = {
      {"right after it", kWire + kNameVout, 1, 0},
      {"after a Line record", kWire + "Line 1 2 3 4\r\n" + kNameVout, 2, 0},
      {"after a part", kWire + PartLine(0, 0) + kType7400 + kPartend + kNameVout, 2, 0},
      {"the last of two wires", kWire + kWire + kNameVout, 2, 1},
  };
  // Line records and whole parts take item slots too, which moves the label to index 2; with two
  // wires, the label points at the second.
  for (const Case& c : cases) {
    SchematicRun run;
    run.Convert(kHeaderLine + c.records);
    const auto& items = run.result.records.items;
    ASSERT_LT(c.labelItem, items.size()) << c.name;
    EXPECT_EQ(std::get<SheetLabel>(items[c.labelItem]).wireItem, c.wireItem) << c.name;
  }
}

// Where Tango draws each attribute, mapped as every point: kept beside the
// legacy fields, which take both X from the TYPE.
TEST(PartBlock, TheAttributesKeepTheirOwnPlaces) {
  const std::optional<SheetPoint> none;
  const auto at = [](std::int32_t x, std::int32_t y) { return std::optional<SheetPoint>(SheetPoint{{x}, {y}}); };
  // The expected mapped places of the DESIGNATOR, VALUE and TYPE attributes. Unlike the field
  // lines, they are flipped like any point: U3 at (1000, 2100) gives (1500, 6000).
  struct Case {
    const char* name;
    std::string attributes;
    std::optional<SheetPoint> designator, value, type;
  } const cases[] = {
      {"all three",
       kType7400 + kDesignatorU3 + "Attr \"VALUE\" \"74HC00\" 900 1900 0 0 0\r\n", at(1500, 6000), at(1400, 6200),
       at(1600, 6050)},
      {"no attribute", "", none, none, none},
      {"a DESIGNATOR whose X is no integer takes the TYPE's X",
       kType7400 + "Attr \"DESIGNATOR\" \"U3\" 1E3 2100 0 0 0\r\n", at(1600, 6000), none, at(1600, 6050)},
      {"an empty DESIGNATOR is none", kType7400 + "Attr \"DESIGNATOR\" \"\" 1000 2100 0 0 0\r\n", none, none,
       at(1600, 6050)},
  };
  // A DESIGNATOR whose X is not an integer raises no error here and takes the TYPE's X; an empty
  // DESIGNATOR records no place.
  for (const Case& c : cases) {
    SchematicRun run;
    run.Convert(kHeaderLine + PartLine(1000, 2000) + c.attributes + kPartend);
    // The component is the scan's first item; at throws if the item list is empty.
    const auto& part = std::get<ComponentPlacement>(run.result.records.items.at(0));
    EXPECT_EQ(part.designatorAt, c.designator) << c.name;
    EXPECT_EQ(part.valueAt, c.value) << c.name;
    EXPECT_EQ(part.typeAt, c.type) << c.name;
  }
}

}  // namespace
}  // namespace solvane::testing

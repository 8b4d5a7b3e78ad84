// The symbol library written at the end of every scan.
#include <gtest/gtest.h>

#include "schematic_run.h"

namespace solvane::testing {
namespace {

// The first line expected of every library written in these tests.
const std::string kLibraryHeader = "EESchema-LIBRARY Version 2.3  Date: 17/8/2005-19:50:23";

TEST(SymbolLibrary, WorkedExample) {
  SchematicRun run;
  // The part sits at (1000, 2000). The Line from it to (1100, 2000) becomes a polyline from 0 0 to
  // 100 0. The Pin from (1000, 2000) to (1000, 2100) becomes pin A, number 1, at 0 100 with length
  // 100 and direction D. The TYPE at (1100, 2050) gives F1 at 100 50.
  run.Convert(kHeaderLine + PartLine(1000, 2000) + "Attr \"TYPE\" \"7400\" 1100 2050 0 0 0\r\n" +
              "Attr \"DESIGNATOR\" \"U3\" 1000 2100 0 0 0\r\nLine 1000 2000 1100 2000\r\n" +
              "Pin 1000 2000 1000 2100 0 3 0 0 0 0 0 0\r\nAttr 0 \"A\" 0 0 0 0 3\r\nPindes \"1\" 0 0 0 0 3\r\n" +
              "Partend\r\n");
  EXPECT_TRUE(SameLines({kLibraryHeader, "#", "# 7400", "#", "DEF 7400 U3 0 40 Y  Y 1 F N",
                         "F0 \"U3\"  300 300 70 H V L C", "F1 \"7400\" 100 50 70 H V L C", "DRAW",
                         "P 2 1 0 0 0 0 100 0 N", "X A 1 0 100 100 D 40 40 1 1 P", "ENDDRAW", "ENDDEF", "#",
                         "#End Library"},
                        run.result.files.library.lines()));
  EXPECT_EQ(run.result.records.symbols.size(), 1u);
}

TEST(SymbolLibrary, EmptyWhenThereAreNoParts) {
  SchematicRun run;
  run.Convert(kHeaderLine + "Wire 1 2 3 4\r\n");
  // With no parts, the library has only its header, one hash line and the end line.
  EXPECT_TRUE(SameLines({kLibraryHeader, "#", "#End Library"}, run.result.files.library.lines()));
  EXPECT_EQ(run.result.records.symbols.size(), 0u);
}

struct DefCase {
  const char* name;
  std::string body;
  int rotation, mirror;
  const char* def;
  const char* f1;
};

class SymbolDefinitionTest : public ::testing::TestWithParam<DefCase> {};

TEST_P(SymbolDefinitionTest, WritesDefAndTypeField) {
  const DefCase& c = GetParam();
  SchematicRun run;
  // The part sits at (1000, 1000) and declares 4 units, which the DEF line carries.
  run.Convert(kHeaderLine + PartLine(1000, 1000, c.rotation, c.mirror, 4, 1) + c.body + "Partend\r\n");
  ASSERT_GE(run.result.files.library.size(), 7u);
  EXPECT_EQ(run.result.files.library[4], c.def);
  EXPECT_EQ(run.result.files.library[6], c.f1);
}

// Per the cases, a pin-name Attr whose last number is 0 turns the first flag after 40 to N, and a
// Pindes whose last number is 1 turns the second to N. Rotation and mirror leave the F1 offset
// (100, -50) unchanged. A part without TYPE is named Desc1, with F1 at -1000 -1000, its origin
// negated.
INSTANTIATE_TEST_SUITE_P(
    Definitions, SymbolDefinitionTest,
    ::testing::Values(
        DefCase{"NamesHiddenNumbersShown",
                "Attr \"TYPE\" \"X\" 1100 950 0 0 0\r\nPin 0 0 0 1 0 3 0 0 0 0 0 0\r\nAttr 0 \"A\" 0 0 0 0 0\r\n"
                "Pindes \"1\" 0 0 0 0 3\r\n",
                0, 0, "DEF X #X 0 40 N  Y 4 F N", "F1 \"X\" 100 -50 70 H V L C"},
        DefCase{"NumbersHidden", "Attr \"TYPE\" \"X\" 1100 950 0 0 0\r\nPindes \"1\" 0 0 0 0 1\r\n", 0, 0,
                "DEF X #X 0 40 Y  N 4 F N", "F1 \"X\" 100 -50 70 H V L C"},
        DefCase{"TypeOffsetIgnoresOrientation", "Attr \"TYPE\" \"X\" 1100 950 0 0 0\r\n", 90, 1,
                "DEF X #X 0 40 Y  Y 4 F N", "F1 \"X\" 100 -50 70 H V L C"},
        DefCase{"DescReference", "", 0, 0, "DEF Desc1 Desc1 0 40 Y  Y 4 F N",
                "F1 \"Desc1\" -1000 -1000 70 H V L C"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolLibrary, PerInstanceSymbolsHaveOneUnitEach) {
  SchematicRun run;
  run.inputs.perInstanceSymbols = true;
  const std::string part = PartLine(0, 0, 0, 0, 4, 3) + "Attr \"TYPE\" \"G\" 0 0 0 0 0\r\nPartend\r\n";
  // Two identical parts in per-instance mode each get their own symbol, G0 and G1, with one unit
  // even though the part declares 4.
  run.Convert(kHeaderLine + part + part);
  const auto& lines = run.result.files.library.lines();
  // The header, nine lines per symbol and the two closing lines, which puts the second DEF nine
  // lines after the first.
  ASSERT_EQ(lines.size(), 1u + 2 * 9 + 2);
  EXPECT_EQ(lines[4], "DEF G0 #G0 0 40 Y  Y 1 F N");
  EXPECT_EQ(lines[13], "DEF G1 #G1 0 40 Y  Y 1 F N");
}

}  // namespace
}  // namespace solvane::testing

// The .sch writer over records built by hand: no scanner, no Tango file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "golden.h"
#include "schematic_sheet_writer.h"

namespace solvane::testing {
namespace {

// Builds a sheet-space point from two raw integers.
SheetPoint At(std::int32_t x, std::int32_t y) { return {SheetCoordinate{x}, SheetCoordinate{y}}; }

// One fixed part in which only rotation and mirror vary, so the expected lines of the component
// cases differ only in the matrix line.
ComponentPlacement Placement(std::int32_t rotation, Mirror mirror) {
  ComponentPlacement part;
  part.typeName = "7400";
  part.reference = "U3";
  part.shownValue = "NAND";
  part.unitCount = 4;
  part.unit = 2;
  part.origin = At(1500, 6100);
  part.referenceField = At(1600, 6000);
  part.valueField = At(1600, 6050);
  part.rotation = rotation;
  part.mirror = mirror;
  return part;
}

// The component block every placement case expects. The origin appears both on the P line and
// again on the indented line before the matrix.
std::vector<std::string> PlacementLines(const std::string& matrixLine) {
  std::vector<std::string> lines = {"$Comp",
                                    "L 7400 U3",
                                    "U 2 1 4329E6FD",
                                    "P 1500 6100",
                                    "F 0 \"U3\" H 1600 6000  60 0000 L C",
                                    "F 1 \"NAND\" H 1600 6050  60 0000 L C",
                                    "      2 1500 6100"};
  // An empty matrix line means none is written, as for a mirror value outside the table.
  if (!matrixLine.empty()) lines.push_back(matrixLine);
  lines.push_back("$EndComp");
  return lines;
}

// One parameter row: name suffix, a single sheet item, and the lines it must append.
struct ItemCase {
  const char* name;
  SheetItem item;
  std::vector<std::string> lines;
};

class SheetItemTest : public ::testing::TestWithParam<ItemCase> {};

// Each item appended after the (empty) first line, as the records give it.
TEST_P(SheetItemTest, WritesItsLines) {
  // With no header among the items, the output starts with one empty line that a header would
  // replace, so the expected list begins with "".
  const ItemCase& c = GetParam();
  FakeHost host;
  SchematicRecords records;
  records.items.push_back(c.item);
  OutputLineList out;
  WriteSchematic(records, host, out);
  std::vector<std::string> expected = {""};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_TRUE(SameLines(expected, out.lines()));
}

// The label at y 0 is written at y 20 while the note keeps its y. The frame with corners (1,2) and
// (3,4) becomes four wires walking (1,2), (3,2), (3,4), (1,4) and back to (1,2).
INSTANTIATE_TEST_SUITE_P(
    Items, SheetItemTest,
    ::testing::Values(
        ItemCase{"Wire", SheetWire{WireKind::wire, At(1, -2), At(30, 40)}, {"Wire Wire Line", "       1 -2 30 40"}},
        ItemCase{"Bus", SheetWire{WireKind::bus, At(1, 2), At(3, 4)}, {"Wire Bus Line", "       1 2 3 4"}},
        ItemCase{"Junction", SheetJunction{At(500, -7)}, {"Connection ~ 500 -7"}},
        ItemCase{"Note", SheetNote{"a note", At(10, 20)}, {"Text Notes 10 20 0 60 ~", "a note"}},
        ItemCase{"Label", SheetLabel{"CLK", At(10, 0)}, {"Text Label 10 20 0 60 ~", "CLK"}},
        ItemCase{"ModuleFrameIsFourWires",
                 ModuleFrame{At(1, 2), At(3, 4)},
                 {"Wire Wire Line", "       1 2 3 2", "Wire Wire Line", "       3 2 3 4", "Wire Wire Line",
                  "       3 4 1 4", "Wire Wire Line", "       1 4 1 2"}},
        ItemCase{"ComponentUnturned", Placement(0, Mirror::none), PlacementLines("      1 0 0 -1")},
        ItemCase{"ComponentTurnedAndMirrored", Placement(180, Mirror::leftRight), PlacementLines("       1 0 0 1")},
        ItemCase{"ComponentMirrorOutsideTheTable", Placement(0, static_cast<Mirror>(7)), PlacementLines("")}),
    [](const auto& info) { return std::string(info.param.name); });

// A header replaces the first line wherever it stands among the items, and
// appends the rest of itself after the items before it.
TEST(SchematicSheetWriter, HeaderReplacesTheFirstLineInFileOrder) {
  // The header comes after a junction, yet its first line replaces the empty first line and the
  // rest follows the junction. The library name "board" becomes "LIBS:./board.lib", the source
  // path goes into Comment3, and EndSchematic adds the closing "$EndSCHEMATC".
  FakeHost host;
  SchematicRecords records;
  records.items.push_back(SheetJunction{At(1, 2)});
  SheetHeader header;
  header.paperName = "A4";
  header.width = 11700;
  header.height = 8267;
  header.libraryName = "board";
  header.date = LocalDateTime{2005, 8, 17, 19, 50, 23, 0};
  header.sourceFile = "C:\\tango\\board.s01";
  records.items.push_back(header);
  OutputLineList out;
  WriteSchematic(records, host, out);
  EndSchematic(out);
  EXPECT_TRUE(SameLines({"EESchema Schematic File Version 1", "Connection ~ 1 2", "LIBS:./board.lib",
                         "EELAYER 23  0", "EELAYER END", "$Descr A4 11700 8267", "Sheet 1 1",
                         "Title \"Teste Convert\"", "Date \"17 Aug 2005\"", "Rev \"0.1\"", "Comp \"Vastrel\"",
                         "Comment1 \"\"", "Comment2 \"\"", "Comment3 \"C:\\tango\\board.s01\"",
                         "Comment4 \"Convertido por Solvane.exe v 0.87 beta\"", "$EndDescr", "$EndSCHEMATC"},
                        out.lines()));
}

}  // namespace
}  // namespace solvane::testing

// The fixed tables of the conversion are complete and consistent, and the
// small helpers behind them (case folding) do what the files need. The arc
// points have tests of their own (arc_geometry_test.cpp).
#include <gtest/gtest.h>

#include <set>

#include "transform_lines.h"
#include "schematic_tables.h"
#include "symbol_list.h"
#include "windows1252.h"

namespace solvane {
namespace {

// Every direction, mirror and quarter finds exactly the row of its own
// direction, and only the "other" rows catch mirrors outside 0-3.
TEST(SchematicTables, PinPlacementCoversEveryCombination) {
  EXPECT_EQ(PinPlacements().size(), 24u);
  for (char direction : {'0', '1', '2', '3'}) {
    for (std::int32_t mirror : {0, 1, 2, 3, 4, -1}) {
      for (bool quarter : {false, true}) {
        const PinPlacement* row = FindPinPlacement(direction, mirror, quarter);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->direction, direction);
        EXPECT_EQ(row->mirror == PinMirror::other, mirror < 0 || mirror > 3 || mirror == 0);
      }
    }
  }
  for (char direction : {'4', '9', 'x', '\0'}) EXPECT_EQ(FindPinPlacement(direction, 0, false), nullptr);
}

TEST(SchematicTables, PinTurnsArePermutationsThatComposeToQuarters) {
  for (std::int32_t rotation : {0, 90, 180, 270, 45}) {
    std::set<char> letters;
    for (char letter : {'D', 'L', 'R', 'U'}) letters.insert(TurnPinOrientation(letter, rotation));
    EXPECT_EQ(letters, (std::set<char>{'D', 'L', 'R', 'U'})) << rotation;
  }
  for (char letter : {'D', 'L', 'R', 'U'}) {
    EXPECT_EQ(TurnPinOrientation(TurnPinOrientation(letter, 90), 90), TurnPinOrientation(letter, 180));
    EXPECT_EQ(TurnPinOrientation(TurnPinOrientation(letter, 90), 180), TurnPinOrientation(letter, 270));
    EXPECT_EQ(TurnPinOrientation(letter, 0), letter);
  }
}

TEST(SchematicTables, MatrixHasEveryRotationAndMirror) {
  ASSERT_EQ(MatrixRows().size(), 4u);
  for (const MatrixRow& row : MatrixRows()) {
    for (std::string_view line : row.byMirror) {
      EXPECT_TRUE(line.starts_with("      ")) << line;
      EXPECT_EQ(line.find_first_not_of(' ') == 7, line.substr(6, 2) == " 1") << line;
    }
  }
}

TEST(SchematicTables, RewritesLeaveOtherOrientationsAlone) {
  std::int32_t rotation = 90, mirror = 2;
  NormaliseOrientation(rotation, mirror);
  EXPECT_EQ(rotation, 270);
  EXPECT_EQ(mirror, 1);
  rotation = 270, mirror = 2;
  NormaliseOrientation(rotation, mirror);
  EXPECT_EQ(rotation, 270);
  EXPECT_EQ(mirror, 2);
  EXPECT_EQ(OrientationRewrites().size(), 4u);
}

TEST(SymbolList, FindsCaseInsensitivelyInInsertionOrder) {
  SymbolList list;
  list.Add("b\xE7", std::make_unique<LibrarySymbol>());
  list.Add("A", std::make_unique<LibrarySymbol>());
  EXPECT_EQ(list.Find("B\xC7"), list.entries()[0].second.get());
  EXPECT_EQ(list.Find("a"), list.entries()[1].second.get());
  EXPECT_EQ(list.Find("c"), nullptr);
  EXPECT_EQ(FoldCase("\xFF\x9A\x9C\x9E\xF7\xDF"), "\x9F\x8A\x8C\x8E\xF7\xDF");
  list.Clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.Find("a"), nullptr);
}

}  // namespace
}  // namespace solvane

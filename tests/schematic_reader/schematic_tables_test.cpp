// The fixed tables of the conversion are complete and consistent, and the
// small helpers behind them (arc points, case folding) do what the files need.
#include <gtest/gtest.h>

#include <set>

#include "arc_geometry.h"
#include "conversion_error.h"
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

TEST(ArcGeometry, RoundsHalvesToEven) {
  const std::pair<long double, long double> cases[] = {
      {0.5L, 0.0L},  {1.5L, 2.0L},   {2.5L, 2.0L},   {-0.5L, -0.0L}, {-1.5L, -2.0L},
      {-2.5L, -2.0L}, {2.4999L, 2.0L}, {2.5001L, 3.0L}, {-7.0L, -7.0L},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << static_cast<double>(value);
}

TEST(ArcGeometry, ReducesAnglesByWholeTurns) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0}, {3600, 3600}, {3601, 1}, {7200, 3600}, {7201, 1}, {3700, 100}, {2147483647, 847},
  };
  for (const auto& [angle, reduced] : cases) EXPECT_EQ(ReduceArcAngle(angle), reduced) << angle;
}

TEST(ArcGeometry, EndPointsInExtendedPrecision) {
  EXPECT_EQ(kRadiansPerDegree, 0.0174532925199432957691L);
  const ArcPoint quarter = ArcEndPoint(10, 20, 100, 900);
  EXPECT_EQ(quarter.x, 10);  // cos 90° is not exactly 0, but rounds to it
  EXPECT_EQ(quarter.y, 120);
  const ArcPoint sixty = ArcEndPoint(0, 0, 1, 600);  // cos 60° is exactly 0.5 here
  EXPECT_EQ(sixty.x, 0);
  EXPECT_EQ(ArcEndPoint(0, 0, 3, 600).x, 2);
  EXPECT_THROW(ArcEndPoint(2147483647, 0, 1, 0), ConversionError);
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

// The symbol records of a Part body, turned into library lines in the
// symbol's own coordinates, and the merge of components into symbols.
#include <gtest/gtest.h>

#include "schematic_run.h"

namespace solvane::testing {
namespace {

// Closes each part body; DrawOf and the merge tests append it after the body records.
const std::string kPartend = "Partend\r\n";

// Converts one part with origin (1000, 1000) and the given body records, and
// returns the DRAW section of its symbol.
std::vector<std::string> DrawOf(const std::string& body, int rotation = 0, int mirror = 0) {
  // Each call uses a fresh run, so no pin name or symbol carries over between cases.
  SchematicRun run;
  // With the part origin at (1000, 1000), body coordinates come out relative to it, so Pin 1010
  // 1020 gives 10 and 20.
  run.Convert(kHeaderLine + PartLine(1000, 1000, rotation, mirror) + body + kPartend);
  return run.DrawLines();
}

// One pin placement row: the second Pin direction field, the part's mirror and rotation, and the
// expected text between "X ~ ~" and "40 40". name becomes the test name suffix.
struct PinCase {
  const char* name;
  char direction;
  int mirror, rotation;
  const char* placement;  // x y length orientation
};

class PinPlacementTest : public ::testing::TestWithParam<PinCase> {};

// Ends (10, 20) and (30, 45) relative to the origin; rotation 0 stands for
// "not a quarter turn", 270 for "a quarter turn" (neither is rewritten).
TEST_P(PinPlacementTest, PlacesPin) {
  // Direction 0 with mirror 0 takes x from the second end (30) and y from the first end (20), with
  // length 30 - 10 = 20 and letter L. Direction 2 takes x 10 and y 45 instead, with length 20 - 45
  // = -25 and letter U.
  const PinCase& c = GetParam();
  // The fifth field 0 is a plain kind, and the sixth field carries the direction character.
  const std::string pin = std::string("Pin 1010 1020 1030 1045 0 ") + c.direction + " 0 0 0 0 0 0\r\n";
  // The pin has no name or number record, so both are written as ~, and the type ends as P.
  EXPECT_TRUE(SameLines({std::string("X ~ ~ ") + c.placement + " 40 40 1 1 P"},
                        DrawOf(pin, c.rotation, c.mirror)));
}

// Four directions, five mirrors and two rotations give forty rows. Mirror 5 gives the same
// placement as mirror 0, mirror 1 negates x and mirror 2 negates y. Mirror 3 negates both and also
// takes the other end's coordinate, for example -30 -45 for direction 0.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, PinPlacementTest,
    ::testing::Values(
        PinCase{"d0m0r0", '0', 0, 0, "30 20 20 L"},
        PinCase{"d0m1r0", '0', 1, 0, "-30 20 20 R"},
        PinCase{"d0m2r0", '0', 2, 0, "30 -20 20 L"},
        PinCase{"d0m3r0", '0', 3, 0, "-30 -45 20 R"},
        PinCase{"d0m5r0", '0', 5, 0, "30 20 20 L"},
        PinCase{"d1m0r0", '1', 0, 0, "30 20 -20 R"},
        PinCase{"d1m1r0", '1', 1, 0, "-30 20 -20 L"},
        PinCase{"d1m2r0", '1', 2, 0, "30 -20 -20 R"},
        PinCase{"d1m3r0", '1', 3, 0, "-30 -45 -20 L"},
        PinCase{"d1m5r0", '1', 5, 0, "30 20 -20 R"},
        PinCase{"d2m0r0", '2', 0, 0, "10 45 -25 U"},
        PinCase{"d2m1r0", '2', 1, 0, "-10 45 -25 U"},
        PinCase{"d2m2r0", '2', 2, 0, "10 -45 -25 D"},
        PinCase{"d2m3r0", '2', 3, 0, "-10 -45 -25 D"},
        PinCase{"d2m5r0", '2', 5, 0, "10 45 -25 U"},
        PinCase{"d3m0r0", '3', 0, 0, "10 45 25 D"},
        PinCase{"d3m1r0", '3', 1, 0, "-10 45 25 D"},
        PinCase{"d3m2r0", '3', 2, 0, "10 -45 25 U"},
        PinCase{"d3m3r0", '3', 3, 0, "-10 -45 25 U"},
        PinCase{"d3m5r0", '3', 5, 0, "10 45 25 D"},
        PinCase{"d0m0r270", '0', 0, 270, "-20 30 20 D"},
        PinCase{"d0m1r270", '0', 1, 270, "20 30 20 D"},
        PinCase{"d0m2r270", '0', 2, 270, "-20 -30 20 U"},
        PinCase{"d0m3r270", '0', 3, 270, "45 -30 20 U"},
        PinCase{"d0m5r270", '0', 5, 270, "-20 30 20 D"},
        PinCase{"d1m0r270", '1', 0, 270, "-20 30 -20 U"},
        PinCase{"d1m1r270", '1', 1, 270, "20 30 -20 U"},
        PinCase{"d1m2r270", '1', 2, 270, "-20 -30 -20 D"},
        PinCase{"d1m3r270", '1', 3, 270, "45 -30 -20 D"},
        PinCase{"d1m5r270", '1', 5, 270, "-20 30 -20 U"},
        PinCase{"d2m0r270", '2', 0, 270, "-45 10 -25 L"},
        PinCase{"d2m1r270", '2', 1, 270, "45 10 -25 R"},
        PinCase{"d2m2r270", '2', 2, 270, "-45 -10 -25 L"},
        PinCase{"d2m3r270", '2', 3, 270, "45 -10 -25 R"},
        PinCase{"d2m5r270", '2', 5, 270, "-45 10 -25 L"},
        PinCase{"d3m0r270", '3', 0, 270, "-45 10 25 R"},
        PinCase{"d3m1r270", '3', 1, 270, "45 10 25 L"},
        PinCase{"d3m2r270", '3', 2, 270, "-45 -10 25 R"},
        PinCase{"d3m3r270", '3', 3, 270, "45 -10 25 L"},
        PinCase{"d3m5r270", '3', 5, 270, "-45 10 25 R"}),
    [](const auto& info) { return std::string(info.param.name); });

// A part body, the part's rotation and mirror, and the whole DRAW section expected for its symbol.
struct DrawCase {
  const char* name;
  std::string body;
  int rotation, mirror;
  std::vector<std::string> draw;
};

class SymbolDrawTest : public ::testing::TestWithParam<DrawCase> {};

// In the arc cases, 350 20 is read as start and sweep: the end 370 reduces to 10, and since the
// arc crosses zero the tenths are written 100 then 3500. For 30 30, the ends (4.33, 2.5) and (2.5,
// 4.33) round to 4 2 and 2 4.
TEST_P(SymbolDrawTest, CapturesLines) {
  const DrawCase& c = GetParam();
  EXPECT_TRUE(SameLines(c.draw, DrawOf(c.body, c.rotation, c.mirror)));
}

// Direction 12 is read by its first character, 1. A kind starting with 7, with the eleventh field
// exactly 1, makes a hidden power pin W N, while 01 stays P. Poly fill 0 repeats the first point
// to close the shape, 1 ends in F and 2 stays open. In the line case, mirror 1 gives (-10, 20) and
// (-30, 40), and the turn then gives (-20, -10) and (-40, -30).
INSTANTIATE_TEST_SUITE_P(
    Records, SymbolDrawTest,
    ::testing::Values(
        DrawCase{"PinDirection0", "Pin 1100 1050 1130 1050 0 0 0 0 0 0 0 0\r\n", 0, 0,
                 {"X ~ ~ 130 50 30 L 40 40 1 1 P"}},
        DrawCase{"PinDirection0Rotated90", "Pin 1100 1050 1130 1050 0 0 0 0 0 0 0 0\r\n", 90, 0,
                 {"X ~ ~ 50 -130 30 U 40 40 1 1 P"}},
        DrawCase{"PinDirectionTakesFirstCharacter", "Pin 1100 1050 1130 1050 0 12 0 0 0 0 0 0\r\n", 0, 0,
                 {"X ~ ~ 130 50 -30 R 40 40 1 1 P"}},
        DrawCase{"HiddenPowerPin", "Pin 1000 1000 1000 1100 7 3 0 0 0 0 1 0\r\n", 0, 0,
                 {"X ~ ~ 0 100 100 D 40 40 1 1 W N"}},
        DrawCase{"PowerKindStartsWith7", "Pin 1000 1000 1000 1100 75 3 0 0 0 0 1 0\r\n", 0, 0,
                 {"X ~ ~ 0 100 100 D 40 40 1 1 W N"}},
        DrawCase{"Field11WrittenAs01IsPassive", "Pin 1000 1000 1000 1100 7 3 0 0 0 0 01 0\r\n", 0, 0,
                 {"X ~ ~ 0 100 100 D 40 40 1 1 P"}},
        DrawCase{"NameAndNumberRecords",
                 "Pin 1000 1000 1000 1100 0 3 0 0 0 0 0 0\r\nAttr 0 \"CLK\" 0 0 0 0 3\r\nPindes \"14\" 0 0 0 0 3\r\n",
                 0, 0, {"X CLK 14 0 100 100 D 40 40 1 1 P"}},
        DrawCase{"NumberBeforeNameAndLastNameWins",
                 "Pin 1000 1000 1000 1100 0 3 0 0 0 0 0 0\r\nPindes \"2\" 0 0 0 0 3\r\n"
                 "Attr 0 \"A\" 0 0 0 0 3\r\nAttr 0 \"B\" 0 0 0 0 3\r\n",
                 0, 0, {"X B 2 0 100 100 D 40 40 1 1 P"}},
        DrawCase{"NextPinRepeatsNameAndNumber",
                 "Pin 1000 1000 1000 1100 0 3 0 0 0 0 0 0\r\nAttr 0 \"A\" 0 0 0 0 3\r\nPindes \"1\" 0 0 0 0 3\r\n"
                 "Pin 1000 1000 1000 900 0 2 0 0 0 0 0 0\r\n",
                 0, 0, {"X A 1 0 100 100 D 40 40 1 1 P", "X A 1 0 -100 100 U 40 40 1 1 P"}},
        DrawCase{"EmptyNameIsTilde",
                 "Pin 1000 1000 1000 1100 0 3 0 0 0 0 0 0\r\nAttr 0 \"\" 0 0 0 0 3\r\nPindes \"\" 0 0 0 0 3\r\n",
                 0, 0, {"X ~ ~ 0 100 100 D 40 40 1 1 P"}},
        DrawCase{"PinAfterAttributeRunInSamePass",
                 "Attr \"TYPE\" \"X\" 1000 1000 0 0 0\r\nPin 1000 1000 1000 1100 0 3 0 0 0 0 0 0\r\n", 0, 0,
                 {"X ~ ~ 0 100 100 D 40 40 1 1 P"}},
        DrawCase{"DirectionOutsideTableStartsAtFirstEnd", "Pin 1010 1020 1010 1080 0 5 0 0 0 0 0 0\r\n", 0, 0,
                 {"X ~ ~ 10 20 60 U 40 40 1 1 P"}},
        DrawCase{"DirectionOutsideTableMirroredAndTurned", "Pin 1010 1020 1040 1020 0 9 0 0 0 0 0 0\r\n", 90,
                 1, {"X ~ ~ -20 -10 30 D 40 40 1 1 P"}},
        DrawCase{"LineMirroredThenTurned", "Line 1010 1020 1030 1040 1\r\n", 90, 1,
                 {"P 2 1 0 0 -20 -10 -40 -30 N"}},
        DrawCase{"PolygonClosed", "Poly 3 0 0\r\nPnt 1000 1000\r\nPnt 1010 1000\r\nPnt 1010 1010\r\n", 0, 0,
                 {"P 4 1 0 0 0 0 10 0 10 10 0 0 F"}},
        DrawCase{"PolygonFilled", "Poly 3 1\r\nPnt 1000 1000 Pnt 1010 1000 Pnt 1010 1010\r\n", 0, 0,
                 {"P 3 1 0 0 0 0 10 0 10 10 F"}},
        DrawCase{"PolylineOpen", "Poly 3 2\r\nPnt 1000 1000 Pnt 1010 1000 Pnt 1010 1010\r\n", 0, 0,
                 {"P 3 1 0 0 0 0 10 0 10 10"}},
        DrawCase{"PolygonMirroredBoth", "Poly 2 2\r\nPnt 1010 1020 Pnt 1030 1040\r\n", 0, 3,
                 {"P 2 1 0 0 -10 -20 -30 -40"}},
        DrawCase{"PolygonWithoutPoints", "Poly 0 0\r\n", 0, 0, {"P 0 1 0 0 F"}},
        DrawCase{"Rectangle", "Rectan 990 980 1010 1020 0\r\n", 180, 0, {"S 10 20 -10 -20 0 1 0 N"}},
        DrawCase{"ArcQuarter", "Arc 1000 1000 100 0 90\r\n", 0, 0, {"A 0 0 100 0 900 1 1 0 N 100 0 0 100"}},
        DrawCase{"ArcQuarterRotated90", "Arc 1000 1000 100 0 90\r\n", 90, 0,
                 {"A 0 0 100 0 900 1 1 0 N 100 0 0 -100"}},
        DrawCase{"ArcMirroredTopBottomSwapsEnds", "Arc 1000 1000 100 0 90\r\n", 0, 2,
                 {"A 0 0 100 0 900 1 1 0 N 0 100 100 0"}},
        DrawCase{"ArcCrossingZeroSwapsAngles", "Arc 1000 1000 100 350 20\r\n", 0, 0,
                 {"A 0 0 100 100 3500 1 1 0 N 98 17 98 -17"}},
        DrawCase{"ArcAnglesReducedBelowOneTurn", "Arc 1000 1000 10 400 0\r\n", 0, 0,
                 {"A 0 0 10 400 400 1 1 0 N 8 6 8 6"}},
        DrawCase{"ArcRoundsHalvesToEven", "Arc 1000 1000 5 30 30\r\n", 0, 0,
                 {"A 0 0 5 300 600 1 1 0 N 4 2 2 4"}},
        DrawCase{"ArcCentreMirroredBeforeEnds", "Arc 1100 1050 10 0 90\r\n", 0, 1,
                 {"A -100 50 10 0 900 1 1 0 N -90 50 -100 60"}},
        DrawCase{"DrawingBeforePins",
                 "Pin 1000 1000 1000 1100 0 3 0 0 0 0 0 0\r\nLine 1000 1000 1010 1000\r\n", 0, 0,
                 {"P 2 1 0 0 0 0 10 0 N", "X ~ ~ 0 100 100 D 40 40 1 1 P"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both Convert calls use the same run, so VCC and 14 from the first part still name the unnamed
// pin of the second.
TEST(SymbolCapture, PinNameStaysForTheLifeOfTheConverter) {
  SchematicRun run;
  const std::string named = PartLine(0, 0) + "Pin 0 0 0 100 0 3 0 0 0 0 0 0\r\nAttr 0 \"VCC\" 0 0 0 0 3\r\n" +
                            "Pindes \"14\" 0 0 0 0 3\r\n" + kPartend;
  run.Convert(kHeaderLine + named);
  run.Convert(kHeaderLine + PartLine(0, 0) + "Pin 0 0 0 100 0 3 0 0 0 0 0 0\r\n" + kPartend);
  EXPECT_TRUE(SameLines({"X VCC 14 0 100 100 D 40 40 1 1 P"}, run.DrawLines()));
}

// The two parts share TYPE A, so every record is counted twice while only one symbol is stored.
TEST(SymbolCapture, CountsRecordsOfEveryInstance) {
  SchematicRun run;
  const std::string body = "Pin 0 0 0 1 0 3 0 0 0 0 0 0\r\nLine 0 0 1 1\r\nPoly 2 2 Pnt 0 0 Pnt 1 1\r\n"
                           "Rectan 0 0 1 1\r\nArc 0 0 1 0 90\r\n";
  run.Convert(kHeaderLine + PartLine(0, 0) + "Attr \"TYPE\" \"A\" 0 0 0 0 0\r\n" + body + kPartend +
              PartLine(0, 0) + "Attr \"TYPE\" \"A\" 0 0 0 0 0\r\n" + body + kPartend);
  const SchematicCounters& counts = run.result.records.counters;
  EXPECT_EQ(counts.pinCount, 2);
  EXPECT_EQ(counts.symbolLineCount, 2);
  EXPECT_EQ(counts.wireCount, 0);  // a Line inside a part is a stroke of the symbol
  EXPECT_EQ(counts.symbolPolygonCount, 2);
  EXPECT_EQ(counts.rectangleCount, 2);
  EXPECT_EQ(counts.arcCount, 2);
  EXPECT_EQ(counts.componentCount, 2);
  EXPECT_EQ(run.result.records.symbols.size(), 1u);  // the second instance repeats unit 1
  // Pin, Line, Poly, Rectan and Arc of the first instance give the five DRAW lines.
  EXPECT_EQ(run.DrawLines().size(), 5u);
}

// Two units of one package, the second named in other letter case, then the
// first unit again: one symbol, unit 1's lines, then unit 2's, nothing more.
TEST(SymbolMerge, UnitsOfOneTypeShareOneSymbol) {
  SchematicRun run;
  // lineX tells the instances apart: width 1 can only come from the first unit 1, 2 from unit 2
  // and 3 from the repeated unit 1.
  auto part = [](const char* type, int unit, int lineX) {
    return PartLine(0, 0, 0, 0, 2, unit) + "Attr \"TYPE\" \"" + type + "\" 0 0 0 0 0\r\n" + "Line 0 0 " +
           std::to_string(lineX) + " 0\r\nPin 0 0 0 10 0 3 0 0 0 0 0 0\r\n" + kPartend;
  };
  run.Convert(kHeaderLine + part("74ls00", 1, 1) + part("74LS00", 2, 2) + part("74Ls00", 1, 3));
  // Drawings of all units come before pins, and each line carries its unit number, 1 or 2.
  EXPECT_TRUE(SameLines({"P 2 1 0 0 0 0 1 0 N", "P 2 2 0 0 0 0 2 0 N", "X ~ ~ 0 10 10 D 40 40 1 1 P",
                         "X ~ ~ 0 10 10 D 40 40 2 1 P"},
                        run.DrawLines()));
  ASSERT_EQ(run.result.records.symbols.size(), 1u);
  // The symbol keeps the first spelling it met, 74ls00.
  EXPECT_EQ(run.result.records.symbols.entries()[0].first, "74ls00");
  EXPECT_EQ(run.result.records.symbols.entries()[0].second->units, (std::vector<std::int32_t>{1, 2}));
}

// The first two type names differ only in the case of one accented letter and become one symbol.
// a\xD7 and a\xF7 differ by 0x20, like a case pair, yet stay two.
TEST(SymbolMerge, AccentedLettersFoldButTimesAndDivideDoNot) {
  SchematicRun run;
  auto part = [](const std::string& type) {
    return PartLine(0, 0) + "Attr \"TYPE\" \"" + type + "\" 0 0 0 0 0\r\n" + kPartend;
  };
  run.Convert(kHeaderLine + part("resist\xEAncia") + part("RESIST\xCANCIA") + part("a\xD7") + part("a\xF7"));
  const auto& entries = run.result.records.symbols.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "resist\xEAncia");
  EXPECT_EQ(entries[1].first, "a\xD7");
  EXPECT_EQ(entries[2].first, "a\xF7");
}

// In per-instance mode every instance is a symbol of its own, unless two
// suffixed names meet: 741 with suffix 0 and 74 with suffix 10 are both 7410.
TEST(SymbolMerge, PerInstanceNamesThatCoincideShareASymbol) {
  // Instance n gets suffix n counted from 0: 741 becomes 7410, the nine X parts become X1 to X9,
  // and 74 with suffix 10 becomes 7410 again. That gives ten symbols, not eleven.
  SchematicRun run;
  run.inputs.perInstanceSymbols = true;
  auto part = [](const std::string& type, int lineX) {
    return PartLine(0, 0) + "Attr \"TYPE\" \"" + type + "\" 0 0 0 0 0\r\nLine 0 0 " + std::to_string(lineX) +
           " 0\r\n" + kPartend;
  };
  std::string input = kHeaderLine + part("741", 1);
  for (int i = 1; i <= 9; ++i) input += part("X", 2);
  input += part("74", 3);
  run.Convert(input);
  const auto& entries = run.result.records.symbols.entries();
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries[0].first, "7410");
  EXPECT_EQ(entries[1].first, "X1");
  EXPECT_EQ(entries[9].first, "X9");
  EXPECT_EQ(run.DrawLines(), (std::vector<std::string>{"P 2 1 0 0 0 0 1 0 N"}));  // the first symbol's
}

}  // namespace
}  // namespace solvane::testing

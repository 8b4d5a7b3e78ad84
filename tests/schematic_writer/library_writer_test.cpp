// The .lib writer over symbols built by hand: no scanner, no Tango file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "golden.h"
#include "library_writer.h"

namespace solvane::testing {
namespace {

// The first line the writer puts out, compared verbatim; each symbol block follows it.
const std::string kLibraryHeader = "EESchema-LIBRARY Version 2.3  Date: 17/8/2005-19:50:23";

// Builds a symbol-space point from two raw integers, so At(100, -5) is x 100 and y -5.
SymbolPoint At(std::int32_t x, std::int32_t y) { return {SymbolCoordinate{x}, SymbolCoordinate{y}}; }

// The DRAW section of the only symbol.
std::vector<std::string> DrawLines(const OutputLineList& out) {
  // Collects only the lines strictly between "DRAW" and the first "ENDDRAW". The ENDDRAW check
  // comes first and the inside flag is set after the push, so neither marker is kept. With no DRAW
  // line the result is empty, and with several symbols only the first one's section is returned.
  std::vector<std::string> draw;
  bool inside = false;
  for (const std::string& line : out.lines()) {
    if (line == "ENDDRAW") break;
    if (inside) draw.push_back(line);
    if (line == "DRAW") inside = true;
  }
  return draw;
}

// A symbol with the given type name and reference "U1"; every other field keeps its default, which
// WritesEachSymbolInListOrder shows as a type field at offset 0 0.
std::unique_ptr<LibrarySymbol> Symbol(const std::string& name) {
  auto symbol = std::make_unique<LibrarySymbol>();
  symbol->typeName = name;
  symbol->reference = "U1";
  return symbol;
}

// One parameter row: the suffix for the test name, the single graphic added to the symbol, and the
// one DRAW line it must produce.
struct GraphicCase {
  const char* name;
  SymbolGraphic graphic;
  const char* line;
};

class SymbolGraphicTest : public ::testing::TestWithParam<GraphicCase> {};

// A one-symbol list with one graphic and no pins, so the DRAW section must be exactly that
// graphic's line.
TEST_P(SymbolGraphicTest, WritesItsDrawLine) {
  const GraphicCase& c = GetParam();
  SymbolList symbols;
  auto symbol = Symbol("X");
  symbol->drawing.push_back(c.graphic);
  symbols.Add("X", std::move(symbol));
  OutputLineList out;
  WriteSymbolLibrary(symbols, out);
  EXPECT_TRUE(SameLines({c.line}, DrawLines(out)));
}

// The closed filled polyline of two points writes a count of 3 because its first point is repeated
// at the end, while with no points it writes count 0 and only the F. The filled polyline writes F
// without repeating, and the open one writes no trailing letter. The lambda turns each case's name
// into the instance suffix.
INSTANTIATE_TEST_SUITE_P(
    Graphics, SymbolGraphicTest,
    ::testing::Values(
        GraphicCase{"Line", SymbolLine{At(0, 0), At(100, -5), 2}, "P 2 2 0 0 0 0 100 -5 N"},
        GraphicCase{"ClosedPolylineRepeatsItsFirstPoint",
                    SymbolPolyline{{At(1, 2), At(3, 4)}, PolylineFill::closedFilled, 1}, "P 3 1 0 0 1 2 3 4 1 2 F"},
        GraphicCase{"FilledPolyline", SymbolPolyline{{At(1, 2), At(3, 4)}, PolylineFill::filled, 1},
                    "P 2 1 0 0 1 2 3 4 F"},
        GraphicCase{"OpenPolyline", SymbolPolyline{{At(1, 2)}, PolylineFill::open, 1}, "P 1 1 0 0 1 2"},
        GraphicCase{"ClosedPolylineWithoutPoints", SymbolPolyline{{}, PolylineFill::closedFilled, 1},
                    "P 0 1 0 0 F"},
        GraphicCase{"Rectangle", SymbolRectangle{At(-1, -2), At(3, 4), 3}, "S -1 -2 3 4 0 3 0 N"},
        GraphicCase{"Arc", SymbolArc{At(5, 6), 50, 1690, 2040, At(-44, 15), At(-42, -22), 1},
                    "A 5 6 50 1690 2040 1 1 0 N -44 15 -42 -22"}),
    [](const auto& info) { return std::string(info.param.name); });

// One parameter row: name suffix, the single pin added, and the one line it must produce.
struct PinCase {
  const char* name;
  LibraryPin pin;
  const char* line;
};

class LibraryPinTest : public ::testing::TestWithParam<PinCase> {};

// Pins are written inside the DRAW section, so DrawLines catches them like graphics.
TEST_P(LibraryPinTest, WritesItsPinLine) {
  const PinCase& c = GetParam();
  SymbolList symbols;
  auto symbol = Symbol("X");
  symbol->pins.push_back(c.pin);
  symbols.Add("X", std::move(symbol));
  OutputLineList out;
  WriteSymbolLibrary(symbols, out);
  EXPECT_TRUE(SameLines({c.line}, DrawLines(out)));
}

// Orientation maps to R, L, U or D, and "~" names pass through unchanged. The hidden power input
// writes W followed by N, where passive writes only P. The "40 40" pair is the same in every case.
INSTANTIATE_TEST_SUITE_P(
    Pins, LibraryPinTest,
    ::testing::Values(
        PinCase{"Right", LibraryPin{"A", "1", At(0, 100), 100, PinOrientation::right, 1, PinType::passive},
                "X A 1 0 100 100 R 40 40 1 1 P"},
        PinCase{"Left", LibraryPin{"~", "~", At(-3, 0), 7, PinOrientation::left, 2, PinType::passive},
                "X ~ ~ -3 0 7 L 40 40 2 1 P"},
        PinCase{"Up", LibraryPin{"B", "2", At(0, 0), 10, PinOrientation::up, 1, PinType::passive},
                "X B 2 0 0 10 U 40 40 1 1 P"},
        PinCase{"DownHiddenPower",
                LibraryPin{"VCC", "14", At(0, 0), 10, PinOrientation::down, 1, PinType::hiddenPowerInput},
                "X VCC 14 0 0 10 D 40 40 1 1 W N"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole symbol: the definition, its two fields (the type field at its
// offset from the origin), drawing before pins, in list order.
TEST(LibraryWriter, WritesEachSymbolInListOrder) {
  // The type field is written relative to the origin: 1100 - 1000 = 100 and 2050 - 2000 = 50 give
  // "F1 ... 100 50", while R's defaults give 0 0. F0 stays at 300 300 in both symbols. Each DEF is
  // preceded by "#", "# name", "#", and the list ends with "#" and "#End Library".
  SymbolList symbols;
  auto first = Symbol("7400");
  first->reference = "U3";
  first->origin = {TangoCoordinate{1000}, TangoCoordinate{2000}};
  first->typeField = {TangoCoordinate{1100}, TangoCoordinate{2050}};
  first->unitCount = 4;
  first->pinNamesShown = false;
  first->pins.push_back(LibraryPin{"A", "1", At(0, 100), 100, PinOrientation::down, 1, PinType::passive});
  first->drawing.push_back(SymbolLine{At(0, 0), At(100, 0), 1});
  symbols.Add("7400", std::move(first));
  auto second = Symbol("R");
  second->pinNumbersShown = false;
  symbols.Add("R", std::move(second));
  OutputLineList out;
  WriteSymbolLibrary(symbols, out);
  EXPECT_TRUE(SameLines({kLibraryHeader, "#", "# 7400", "#", "DEF 7400 U3 0 40 N  Y 4 F N",
                         "F0 \"U3\"  300 300 70 H V L C", "F1 \"7400\" 100 50 70 H V L C", "DRAW",
                         "P 2 1 0 0 0 0 100 0 N", "X A 1 0 100 100 D 40 40 1 1 P", "ENDDRAW", "ENDDEF", "#",
                         "# R", "#", "DEF R U1 0 40 Y  N 1 F N", "F0 \"U1\"  300 300 70 H V L C",
                         "F1 \"R\" 0 0 70 H V L C", "DRAW", "ENDDRAW", "ENDDEF", "#", "#End Library"},
                        out.lines()));
}

// The type field's offset is the one number the writer works out; one that
// leaves the 32-bit range stops it after the symbols before.
TEST(LibraryWriter, FieldOffsetOutOfRangeStopsTheWriter) {
  // The offset is 1 - (-2147483648) = 2147483649, one past the largest 32-bit value, so writing
  // symbol B throws after A is fully out.
  SymbolList symbols;
  symbols.Add("A", Symbol("A"));
  auto far = Symbol("B");
  // Spelled as -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int before
  // negation.
  far->origin = {TangoCoordinate{-2147483647 - 1}, TangoCoordinate{0}};
  far->typeField = {TangoCoordinate{1}, TangoCoordinate{0}};
  symbols.Add("B", std::move(far));
  OutputLineList out;
  try {
    WriteSymbolLibrary(symbols, out);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Coordinate 2147483649 is out of the 32-bit range");
  }
  // Lines written before the throw stay in out; back() relies on A having produced lines.
  EXPECT_EQ(out.lines().back(), "ENDDEF");  // symbol A complete, nothing of B
}

}  // namespace
}  // namespace solvane::testing

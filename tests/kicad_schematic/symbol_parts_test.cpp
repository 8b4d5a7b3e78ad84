// The library symbol as KiCad 6 names and draws it: legal unique names, the
// reference prefix, power symbols, and the units and body styles of its items.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kicad_symbol_parts.h"
#include "kicad_symbol_writer.h"

namespace solvane::kicad {
namespace {

constexpr SymbolPoint P(std::int32_t x, std::int32_t y) { return {{x}, {y}}; }

LibraryPin Pin(std::string number, std::int32_t unit, PinType type = PinType::passive) {
  LibraryPin pin;
  pin.name = "~";
  pin.number = std::move(number);
  pin.unit = unit;
  pin.type = type;
  pin.length = 100;
  return pin;
}

TEST(SymbolParts, IllegalNameBytesBecomeUnderscores) {
  struct Case {
    std::string name;
    std::string fixed;
  };
  const std::vector<Case> cases = {
      {"LM358", "LM358"},
      {"A:B", "A_B"},
      {"R/2", "R_2"},
      {"a<b>\"c\\d", "a_b__c_d"},
      {std::string("T\tX\x01", 4), "T_X_"},
      {"Op\xE7\xE3o 2", "Op\xE7\xE3o 2"},  // accents and blanks are legal
      {"", "_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FixedSymbolName(c.name), c.fixed);
  }
}

TEST(SymbolParts, FixedNamesStayUnique) {
  SymbolList symbols;
  for (const char* name : {"A:B", "A_B", "x/1", "x:1", "a_b_2"}) {
    auto symbol = std::make_unique<Tcomponente>();
    symbol->typeName = name;
    symbols.Add(name, std::move(symbol));
  }
  // "A_B" keeps its own name; the names fixing made equal get a suffix that
  // no other symbol has, regardless of case.
  EXPECT_EQ(LibrarySymbolNames(symbols), (std::vector<std::string>{"A_B_3", "A_B", "x_1", "x_1_2", "a_b_2"}));
}

TEST(SymbolParts, ReferencePrefixDropsTrailingDigits) {
  struct Case {
    const char* reference;
    const char* prefix;
  };
  constexpr Case cases[] = {{"U12", "U"}, {"Desc1", "Desc"}, {"#GND", "#GND"}, {"R1A2", "R1A"}, {"42", "42"}};
  for (const Case& c : cases) EXPECT_EQ(ReferencePrefix(c.reference), c.prefix) << c.reference;
}

TEST(SymbolParts, PowerSymbolsAreHashReferencesWithOnlyHiddenPowerPins) {
  struct Case {
    const char* name;
    const char* reference;
    std::vector<PinType> pins;
    bool power;
  };
  const std::vector<Case> cases = {
      {"ground", "#GND", {PinType::hiddenPowerInput}, true},
      {"two power pins", "#PWR1", {PinType::hiddenPowerInput, PinType::hiddenPowerInput}, true},
      {"a passive pin too", "#GND", {PinType::hiddenPowerInput, PinType::passive}, false},
      {"no hash", "GND1", {PinType::hiddenPowerInput}, false},
      {"no pins", "#LOGO", {}, false},
  };
  for (const Case& c : cases) {
    Tcomponente symbol;
    symbol.reference = c.reference;
    for (const PinType type : c.pins) symbol.pins.push_back(Pin("1", 1, type));
    EXPECT_EQ(IsPowerSymbol(symbol), c.power) << c.name;
  }
}

// Lines, polygons and rectangles belong to every body style (legacy convert
// 0), arcs and pins to the first; unit 0 is common to all units, and the
// highest unit is named even when it has nothing of its own.
TEST(SymbolParts, ItemsGoToUnitsNamedByUnitAndBodyStyle) {
  auto symbol = std::make_unique<Tcomponente>();
  symbol->typeName = "Q";
  symbol->reference = "Q3";
  symbol->unitCount = 4;
  symbol->drawing.push_back(SymbolLine{P(0, 0), P(100, 0), 0});
  symbol->drawing.push_back(SymbolRectangle{P(0, 0), P(50, 50), 2});
  symbol->drawing.push_back(SymbolArc{P(0, 0), 100, 0, 900, P(100, 0), P(0, 100), 2});
  symbol->drawing.push_back(SymbolPolyline{{P(0, 0), P(10, 0), P(0, 10)}, PolylineFill::closedFilled, 1});
  symbol->pins.push_back(Pin("1", 1));
  symbol->pins.push_back(Pin("2", 2, PinType::hiddenPowerInput));
  SymbolList symbols;
  symbols.Add("Q", std::move(symbol));
  const std::string text = WriteKicadSymbolLibrary(symbols);

  std::vector<std::string> units;
  for (std::size_t at = text.find("(symbol \"Q_"); at != std::string::npos; at = text.find("(symbol \"Q_", at + 1)) {
    units.push_back(text.substr(at + 9, text.find('"', at + 9) - at - 9));
  }
  // Unit 4 of the package draws nothing: no empty unit is written.
  EXPECT_EQ(units, (std::vector<std::string>{"Q_0_0", "Q_1_0", "Q_1_1", "Q_2_0", "Q_2_1"}));
  EXPECT_NE(text.find("(property \"Reference\" \"Q\""), std::string::npos);
  EXPECT_NE(text.find("(pin power_in line (at 0 0 180) (length 2.54) hide"), std::string::npos);
  // A closed polygon repeats its first point and is filled.
  EXPECT_NE(text.find("(xy 0 0)\n          (xy 0.254 0)\n          (xy 0 0.254)\n          (xy 0 0)\n"),
            std::string::npos);
  EXPECT_NE(text.find("(fill (type outline))"), std::string::npos);
  // A quarter arc counter-clockwise from (100, 0) to (0, 100) passes (70.7, 70.7).
  EXPECT_NE(text.find("(arc (start 2.54 0) (mid 1.79578 1.79578) (end 0 2.54)"), std::string::npos);
  EXPECT_EQ(KicadUnitCount(*symbols.entries()[0].second), 2);
}

// KiCad keeps the units that draw something when it saves a file: the
// symbol has those, whatever count the Tango file gives.
TEST(SymbolParts, KicadUnitCountIsTheHighestUnitWithItems) {
  struct Case {
    const char* name;
    std::int32_t tangoCount;
    std::vector<std::int32_t> graphicUnits;
    std::vector<std::int32_t> pinUnits;
    std::int32_t expected;
  } const cases[] = {
      {"nothing drawn", 4, {}, {}, 1},
      {"only items common to all units", 2, {0}, {0}, 1},
      {"a pin of unit 3", 1, {}, {3}, 3},
      {"a graphic of unit 2 of four", 4, {1, 2}, {1}, 2},
      {"unit 1 drawn nowhere", 2, {2}, {2}, 2},
  };
  for (const Case& c : cases) {
    Tcomponente symbol;
    symbol.unitCount = c.tangoCount;
    for (const std::int32_t unit : c.graphicUnits) symbol.drawing.push_back(SymbolLine{P(0, 0), P(10, 0), unit});
    for (const std::int32_t unit : c.pinUnits) symbol.pins.push_back(Pin("1", unit));
    EXPECT_EQ(KicadUnitCount(symbol), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace solvane::kicad

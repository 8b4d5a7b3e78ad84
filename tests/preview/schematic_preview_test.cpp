// The schematic preview: parts placed from their symbol's frame by the
// transform the .sch gives them, the unit they show, and the sheet items.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schematic_preview.h"

namespace solvane::testing {
namespace {

using preview::Primitive;
using preview::Shape;
using preview::Vertex;

SymbolPoint Sym(std::int32_t x, std::int32_t y) { return {SymbolCoordinate{x}, SymbolCoordinate{y}}; }
SheetPoint Sheet(std::int32_t x, std::int32_t y) { return {SheetCoordinate{x}, SheetCoordinate{y}}; }

std::vector<Primitive> Items(const preview::DisplayList& list, std::string_view layer) {
  std::vector<Primitive> items;
  for (const std::uint32_t item : list.Find(layer)->items) items.push_back(list.primitives[item]);
  return items;
}

// A two-unit symbol "OPAMP": a line and an arc common to both units, a line
// of unit 2 only, a pin of unit 1 and a hidden power pin.
SchematicRecords WithSymbol() {
  SchematicRecords records;
  auto symbol = std::make_unique<LibrarySymbol>();
  symbol->typeName = "OPAMP";
  symbol->drawing.push_back(SymbolLine{Sym(100, 0), Sym(100, 50), 0});
  symbol->drawing.push_back(SymbolArc{Sym(0, 0), 100, 0, 900, Sym(100, 0), Sym(0, 100), 0});
  symbol->drawing.push_back(SymbolLine{Sym(-10, -10), Sym(-20, -20), 2});
  LibraryPin pin;
  pin.position = Sym(0, 0);
  pin.length = 100;
  pin.orientation = PinOrientation::right;
  pin.unit = 1;
  symbol->pins.push_back(pin);
  pin.type = PinType::hiddenPowerInput;
  symbol->pins.push_back(pin);
  records.symbols.Add("OPAMP", std::move(symbol));
  return records;
}

ComponentPlacement Part(std::int32_t rotation, Mirror mirror, std::int32_t unit) {
  ComponentPlacement part;
  part.typeName = "opamp";  // found regardless of case
  part.reference = "U1";
  part.shownValue = "LM358";
  part.unit = unit;
  part.origin = Sheet(1000, 2000);
  part.referenceField = Sheet(1100, 1900);
  part.valueField = Sheet(1100, 2100);
  part.designatorAt = Sheet(1100, 2100);
  part.typeAt = Sheet(1100, 1900);
  part.rotation = rotation;
  part.mirror = mirror;
  return part;
}

TEST(SchematicPreview, PartsArePlacedByTheirSchematicTransform) {
  struct Case {
    std::int32_t rotation;
    Mirror mirror;
    Vertex from, to;  // the symbol's line (100, 0)-(100, 50), relative to the origin
    bool arcIncreasing;
  } const cases[] = {
      {0, Mirror::none, {100, 0}, {100, -50}, false},
      {90, Mirror::none, {0, -100}, {-50, -100}, false},
      {180, Mirror::none, {-100, 0}, {-100, 50}, false},
      {270, Mirror::none, {0, 100}, {50, 100}, false},
      {0, Mirror::leftRight, {-100, 0}, {-100, -50}, true},
      {0, Mirror::topBottom, {100, 0}, {100, 50}, true},
      {0, static_cast<Mirror>(5), {100, 0}, {100, -50}, false},  // no matrix line: KiCad's default
  };
  for (const Case& c : cases) {
    SchematicRecords records = WithSymbol();
    records.items.push_back(Part(c.rotation, c.mirror, 1));
    const auto list = preview::SchematicDisplayList(records);
    const auto& symbol = Items(list, "symbol");
    ASSERT_EQ(symbol.size(), 2u) << c.rotation;
    EXPECT_EQ(symbol[0].a, (Vertex{1000 + c.from.x, 2000 + c.from.y})) << c.rotation << " " << int(c.mirror);
    EXPECT_EQ(symbol[0].b, (Vertex{1000 + c.to.x, 2000 + c.to.y})) << c.rotation << " " << int(c.mirror);
    EXPECT_EQ(symbol[1].shape, Shape::arc);
    EXPECT_EQ(symbol[1].b, symbol[0].a) << "the arc starts where the line does";
    EXPECT_EQ(symbol[1].increasing, c.arcIncreasing) << c.rotation << " " << int(c.mirror);
  }
}

TEST(SchematicPreview, OnlyTheShownUnitAndVisiblePinsAreDrawn) {
  struct Case {
    std::int32_t unit;
    std::size_t symbolItems, pins;
  } const cases[] = {{1, 2, 1}, {2, 3, 0}};
  for (const Case& c : cases) {
    SchematicRecords records = WithSymbol();
    records.items.push_back(Part(0, Mirror::none, c.unit));
    const auto list = preview::SchematicDisplayList(records);
    EXPECT_EQ(Items(list, "symbol").size(), c.symbolItems) << c.unit;
    ASSERT_EQ(Items(list, "pin").size(), c.pins) << c.unit;
    if (c.pins > 0) {
      EXPECT_EQ(Items(list, "pin").front().a, (Vertex{1000, 2000}));
      EXPECT_EQ(Items(list, "pin").front().b, (Vertex{1100, 2000}));
    }
  }
}

// A pin's name stands 40 mils past its inner end, reading away from the pin,
// and its number over the middle of its line, both 40 mils high; beside a
// pin that lies vertically on the sheet they read up the page.
TEST(SchematicPreview, PinNamesAndNumbersStandWhereKiCadDrawsThem) {
  struct Case {
    const char* name;
    PinOrientation orientation;
    std::int32_t rotation;
    bool vertical;
    Vertex nameAt;
    preview::TextAnchor nameAnchor;
    Vertex numberAt;
  } const cases[] = {
      // The pin from the origin (1000, 2000), 100 long; the sheet's Y grows down.
      {"right", PinOrientation::right, 0, false, {1140, 2000}, preview::TextAnchor::start, {1050, 1990}},
      {"left", PinOrientation::left, 0, false, {860, 2000}, preview::TextAnchor::end, {950, 1990}},
      {"up", PinOrientation::up, 0, true, {1000, 1860}, preview::TextAnchor::start, {990, 1950}},
      {"down", PinOrientation::down, 0, true, {1000, 2140}, preview::TextAnchor::end, {990, 2050}},
      {"right, turned a quarter", PinOrientation::right, 90, true, {1000, 1860}, preview::TextAnchor::start,
       {990, 1950}},
  };
  for (const Case& c : cases) {
    SchematicRecords records = WithSymbol();
    LibraryPin& pin = records.symbols.Find("OPAMP")->pins[0];
    pin.orientation = c.orientation;
    pin.name = std::string("IN+");
    pin.number = std::string("3");
    records.items.push_back(Part(c.rotation, Mirror::none, 1));
    const auto list = preview::SchematicDisplayList(records);
    ASSERT_EQ(Items(list, "pin name").size(), 1u) << c.name;
    ASSERT_EQ(Items(list, "pin number").size(), 1u) << c.name;
    const Primitive name = Items(list, "pin name").front();
    const Primitive number = Items(list, "pin number").front();
    EXPECT_EQ(name.text, "IN+");
    EXPECT_EQ(name.a, c.nameAt) << c.name;
    EXPECT_EQ(name.anchor, c.nameAnchor) << c.name;
    EXPECT_EQ(name.baseline, preview::TextBaseline::centre) << c.name;
    EXPECT_EQ(name.vertical, c.vertical) << c.name;
    EXPECT_EQ(name.radius, 40);
    EXPECT_EQ(number.text, "3");
    EXPECT_EQ(number.a, c.numberAt) << c.name;
    EXPECT_EQ(number.anchor, preview::TextAnchor::middle) << c.name;
    EXPECT_EQ(number.vertical, c.vertical) << c.name;
  }
}

// A symbol that hides its pin names or numbers, and the "~" KiCad writes for
// no name, draw none.
TEST(SchematicPreview, HiddenOrEmptyPinTextsAreNotDrawn) {
  struct Case {
    const char* name;
    bool namesShown, numbersShown;
    const char* pinName;
    std::size_t names, numbers;
  } const cases[] = {
      {"both shown", true, true, "A", 1, 1},
      {"names hidden", false, true, "A", 0, 1},
      {"numbers hidden", true, false, "A", 1, 0},
      {"no name", true, true, "~", 0, 1},
  };
  for (const Case& c : cases) {
    SchematicRecords records = WithSymbol();
    LibrarySymbol& symbol = *records.symbols.Find("OPAMP");
    symbol.pinNamesShown = c.namesShown;
    symbol.pinNumbersShown = c.numbersShown;
    symbol.pins[0].name = std::string(c.pinName);
    symbol.pins[0].number = std::string("1");
    records.items.push_back(Part(0, Mirror::none, 1));
    const auto list = preview::SchematicDisplayList(records);
    EXPECT_EQ(Items(list, "pin name").size(), c.names) << c.name;
    EXPECT_EQ(Items(list, "pin number").size(), c.numbers) << c.name;
  }
}

TEST(SchematicPreview, SheetItemsLandOnTheirKind) {
  SchematicRecords records = WithSymbol();
  records.items.push_back(SheetHeader{"A4", 11693, 8268, "lib", {}, "a.s01"});
  records.items.push_back(SheetWire{WireKind::wire, Sheet(0, 0), Sheet(100, 0)});
  records.items.push_back(SheetWire{WireKind::bus, Sheet(0, 10), Sheet(100, 10)});
  records.items.push_back(SheetJunction{Sheet(50, 0)});
  records.items.push_back(SheetLabel{"VOUT", Sheet(10, 0)});
  records.items.push_back(SheetNote{"Gain \xE9", Sheet(10, 500)});
  records.items.push_back(ModuleFrame{Sheet(0, 0), Sheet(300, 200)});
  records.items.push_back(Part(0, Mirror::none, 1));
  const auto list = preview::SchematicDisplayList(records);
  EXPECT_EQ(Items(list, "sheet").front().b, (Vertex{11693, 8268}));
  EXPECT_EQ(Items(list, "wire").size(), 1u);
  ASSERT_EQ(Items(list, "graphic").size(), 4u);  // the frame's sides
  EXPECT_EQ(Items(list, "graphic")[1].a, (Vertex{300, 0}));
  EXPECT_EQ(Items(list, "bus").size(), 1u);
  EXPECT_EQ(Items(list, "junction").front().shape, Shape::circle);
  EXPECT_EQ(Items(list, "label").front().text, "VOUT");
  EXPECT_EQ(Items(list, "note").front().text, "Gain \xE9");
  // Where Tango draws the DESIGNATOR and the TYPE, which the value shows
  // without a VALUE; the reference with its unit letter, as KiCad shows it.
  EXPECT_EQ(Items(list, "reference").front().text, "U1A");
  EXPECT_EQ(Items(list, "reference").front().a, (Vertex{1100, 2100}));
  EXPECT_EQ(Items(list, "value").front().text, "LM358");
  EXPECT_EQ(Items(list, "value").front().a, (Vertex{1100, 1900}));
}

}  // namespace
}  // namespace solvane::testing

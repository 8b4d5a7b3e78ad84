// The sheet as KiCad 6 gets it: references, units and values of the placed
// symbols, the places of their fields, labels on their own wires, and the
// nets KiCad's netlist names.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "symbol_orientation.h"
#include "sheet_connectivity.h"
#include "sheet_fixture.h"
#include "symbol_fields.h"

namespace solvane::testing {
namespace {

// A sheet point for the expectations; in these tests a Tango point (x, y) lands at (x + 500, 8100
// - y), so the wire end (1000, 2000) becomes (1500, 6100).
constexpr SheetPoint At(std::int32_t x, std::int32_t y) { return {{x}, {y}}; }

// Converts the header line and records into run, whose records the tests read afterwards through
// the layout's item indices, then lays them out.
const layout::SheetLayout LayOut(SchematicRun& run, const std::string& records) {
  run.Convert(kHeaderLine + records);
  return layout::LayOutSheet(run.result.records);
}

// A part of type `type` with the given attributes and a line of unit `unit`.
std::string Part(const std::string& type, const std::string& designator, int unitCount = 1, int unit = 1,
                 const std::string& value = "") {
  // TYPE sits 100 below the origin, DESIGNATOR 100 above and VALUE 200 below; an empty designator
  // or value leaves its attribute out, which the field cases rely on.
  std::string text = PartLine(1000, 1000, 0, 0, unitCount, unit) + Attribute("TYPE", type, 1000, 900);
  if (!designator.empty()) text += Attribute("DESIGNATOR", designator, 1000, 1100);
  if (!value.empty()) text += Attribute("VALUE", value, 1000, 800);
  return text + "Line 900 1000 1100 1000 1\r\n" + Pin(1100, 1000, 1200, 1000, "~", "1") + "Partend\r\n";
}

TEST(SheetAnnotation, EveryPackageGetsAReferenceKicadTakesAsAnnotated) {
  struct Case {
    const char* name;
    std::string records;
    std::vector<std::string> references;  // as KiCad shows them, unit letters included
    std::vector<std::string> values;
  } const cases[] = {
      {"designators kept", Part("RES", "R1") + Part("RES", "R7"), {"R1", "R7"}, {"RES", "RES"}},
      {"a designator used twice: the next free number",
       Part("RES", "R1") + Part("RES", "R1") + Part("RES", "R2"), {"R1", "R3", "R2"}, {"RES", "RES", "RES"}},
      {"a designator without digits is numbered", Part("JUMPER", "JP"), {"JP1"}, {"JUMPER"}},
      {"parts without a DESIGNATOR keep '#' and their type, numbered",
       Part("FIDUCIAL", "") + Part("FIDUCIAL", "") + Part("7400", ""),
       {"#FIDUCIAL1", "#FIDUCIAL2", "#7400_1"},
       {"FIDUCIAL", "FIDUCIAL", "7400"}},
      {"power symbols", Power("GND", "GND", 1000, 1000) + Power("VCC", "VCC", 2000, 1000), {"#PWR01", "#PWR02"},
       {"GND", "VCC"}},
      {"the units of a package share its reference and the VALUE one of them carries",
       Part("LM358", "U1", 2, 1, "TL072") + Part("LM358", "U1", 2, 2), {"U1A", "U1B"}, {"TL072", "TL072"}},
      {"the VALUE of a later unit",
       Part("LM358", "U1", 2, 2) + Part("lm358", "U1", 2, 1, "TL082"), {"U1B", "U1A"}, {"TL082", "TL082"}},
      {"without any VALUE, the first unit's type", Part("LM358", "U1", 2, 1) + Part("lm358", "U1", 2, 2),
       {"U1A", "U1B"}, {"LM358", "LM358"}},
      {"a unit placed twice is a second package", Part("LM358", "U1", 2, 1) + Part("LM358", "U1", 2, 2) +
                                                        Part("LM358", "U1", 2, 1),
       {"U1A", "U1B", "U2A"}, {"LM358", "LM358", "LM358"}},
      {"a package of more units than it draws shows no letter", Part("LM358", "U1", 2, 1), {"U1"}, {"LM358"}},
  };
  // R1, R1, R2 gives R1, R3, R2: the repeated R1 takes the next number no part holds, skipping R2
  // because the third part uses it; a third U1 whose unit 1 is already placed starts U2.
  for (const Case& c : cases) {
    SchematicRun run;
    const layout::SheetLayout layout = LayOut(run, c.records);
    std::vector<std::string> references, values;
    for (const layout::SymbolAnnotation& symbol : layout.symbols) {
      // The value belongs to the whole package, so both units of U1 show the VALUE whichever unit
      // carries it.
      references.push_back(layout::ShownReference(symbol));
      values.push_back(symbol.value);
    }
    EXPECT_EQ(references, c.references) << c.name;
    EXPECT_EQ(values, c.values) << c.name;
  }
}

TEST(SheetAnnotation, UnitLettersAsKicadWritesThem) {
  const std::pair<std::int32_t, const char*> cases[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {28, "AB"},
                                                        {53, "BA"}};
  // Letters count in base 26 with no zero digit: 27 = 1 x 26 + 1 gives AA and 53 = 2 x 26 + 1
  // gives BA.
  for (const auto& [unit, letters] : cases) EXPECT_EQ(layout::UnitLetter(unit), letters) << unit;
}

// A field reads horizontally from its point in KiCad however the part is
// turned: the angle written is 90 on a quarter turn, and the justification
// is written reversed where the part's transform reverses it.
TEST(SymbolFields, FieldsReadHorizontallyFromTheirPoint) {
  struct Case {
    std::int32_t rotation;
    Mirror mirror;
    std::int32_t angle;
    bool rightJustified;
  } const cases[] = {
      {0, Mirror::none, 0, false},      {0, Mirror::leftRight, 0, true},  {0, Mirror::topBottom, 0, false},
      {0, Mirror::both, 0, true},       {90, Mirror::none, 90, true},     {90, Mirror::leftRight, 90, true},
      {180, Mirror::none, 0, true},     {270, Mirror::none, 90, false},   {270, Mirror::leftRight, 90, false},
      {0, static_cast<Mirror>(5), 0, false},
  };
  // Mirror code 5 is none of the named Mirror values and is expected to read like no mirror.
  for (const Case& c : cases) {
    ComponentPlacement part;
    part.rotation = c.rotation;
    part.mirror = c.mirror;
    part.designatorAt = At(100, 200);
    const layout::SymbolFieldPlaces places = layout::FieldPlacesOf(part, layout::SymbolAnnotation{});
    for (const layout::FieldPlace& place : {places.reference, places.value}) {
      EXPECT_EQ(place.angle, c.angle) << c.rotation << " " << static_cast<int>(c.mirror);
      EXPECT_EQ(place.rightJustified, c.rightJustified) << c.rotation << " " << static_cast<int>(c.mirror);
    }
    // What KiCad draws (SCH_FIELD::GetDrawRotation): horizontal text.
    const layout::SymbolTransform transform = layout::LegacyTransform(c.rotation, c.mirror);
    // The check fails only where a written angle of 90 and a transform with y1 = 0 disagree;
    // rotation 90 without mirror has the transform {0, -1, -1, 0}, y1 = -1, and angle 90, while
    // rotation 180 has y1 = 0 and angle 0.
    EXPECT_EQ((places.value.angle == 90) != (transform.y1 != 0), false) << c.rotation;
  }
}

TEST(SymbolFields, FieldsStandWhereTangoDrawsTheAttributes) {
  struct Case {
    const char* name;
    std::string records;
    SheetPoint reference;
    bool referenceHidden;
    SheetPoint value;
  } const cases[] = {
      {"DESIGNATOR above, VALUE below", Part("RES", "R1", 1, 1, "10k"), At(1500, 7000), false, At(1500, 7300)},
      {"no VALUE: the TYPE's place", Part("RES", "R1"), At(1500, 7000), false, At(1500, 7200)},
      {"no DESIGNATOR: a hidden reference at the origin", Part("RES", ""), At(1500, 7100), true, At(1500, 7200)},
      {"no TYPE: the value beside the origin",
       PartLine(1000, 1000) + Attribute("DESIGNATOR", "X1", 900, 1100) + "Line 900 1000 1100 1000 1\r\nPartend\r\n",
       At(1400, 7000), false, At(1600, 7100)},
      {"a power symbol's reference is hidden", Power("GND", "GND", 1000, 1000), At(1500, 7200), true,
       At(1450, 7400)},
  };
  // The expected places follow the attribute points: DESIGNATOR at (1000, 1100) lands at (1500,
  // 7000), VALUE at (1000, 800) at (1500, 7300), and without a VALUE the value takes TYPE's (1000,
  // 900), giving 7200.
  for (const Case& c : cases) {
    SchematicRun run;
    const layout::SheetLayout layout = LayOut(run, c.records);
    ASSERT_EQ(layout.symbols.size(), 1u) << c.name;
    // itemIndex points into run.result.records.items, so this is the part the layout annotated;
    // std::get throws if that item is not a ComponentPlacement.
    const auto& part = std::get<ComponentPlacement>(run.result.records.items[layout.symbols[0].itemIndex]);
    const layout::SymbolFieldPlaces places = layout::FieldPlacesOf(part, layout.symbols[0]);
    EXPECT_EQ(places.reference.at, c.reference) << c.name;
    EXPECT_EQ(places.reference.hidden, c.referenceHidden) << c.name;
    EXPECT_EQ(places.value.at, c.value) << c.name;
    EXPECT_FALSE(places.value.hidden) << c.name;
  }
}

// The label's place in the .kicad_sch, by its text.
std::map<std::string, SheetPoint> LabelPlaces(const SchematicRun& run, const layout::SheetLayout& layout) {
  std::map<std::string, SheetPoint> places;
  const auto& items = run.result.records.items;
  // labelAt pairs a label's item index with its sheet point; keyed by text, a later label of the
  // same text would replace an earlier one, so each case uses the single label S.
  for (const auto& [index, at] : layout.labelAt) places[std::get<SheetLabel>(items[index]).text] = at;
  return places;
}

TEST(SheetLabels, ALabelSitsOnItsOwnWireWhereNothingElseConnects) {
  // The labelled wire runs from (1000, 2000) to (3000, 2000): sheet (1500..3500, 6100).
  const std::string own = WireLine(1000, 2000, 3000, 2000);
  struct Case {
    const char* name;
    std::string records;
    SheetPoint expected;
  } const cases[] = {
      {"on the wire", own + Label("S", 2000, 2000), At(2500, 6100)},
      {"nearer to a foreign wire than to its own",
       WireLine(1000, 2025, 3000, 2025) + own + Label("S", 2000, 2018), At(2500, 6100)},
      {"past the end of its wire", own + Label("S", 3300, 2100), At(3500, 6100)},
      {"where another wire crosses it: the next point",
       WireLine(2000, 1500, 2000, 2500) + own + Label("S", 2000, 2000), At(2499, 6100)},
      {"where another wire ends on it", WireLine(2000, 2000, 2000, 2500) + own + Label("S", 2000, 2000),
       At(2499, 6100)},
      {"where a pin ends on it", Resistor("R1", 2200, 2000) + own + Label("S", 2000, 2000), At(2499, 6100)},
      {"at a junction", own + Label("S", 2000, 2000) + Junction(2000, 2000), At(2499, 6100)},
      {"a bus through its point", "Bus 2000 1500 2000 2500 0\r\n" + own + Label("S", 2000, 2000), At(2499, 6100)},
      {"after a Line record, the last Wire's label",
       own + "Line 1000 2500 3000 2500 0\r\n" + Label("S", 2000, 2500), At(2500, 6100)},
  };
  // A label attaches to the Wire record read just before it, not to the nearest wire, and a Line
  // record between them does not take its place; where something connects at its point it moves
  // one unit along, to 2499, and past the wire's end it stops at 3500.
  for (const Case& c : cases) {
    SchematicRun run;
    const layout::SheetLayout layout = LayOut(run, c.records);
    EXPECT_EQ(LabelPlaces(run, layout).at("S"), c.expected) << c.name;
  }
}

// A label whose wire the previous scan read has no wire on this sheet: it
// stays where the legacy .sch puts it.
TEST(SheetLabels, ALabelWithoutItsWireStaysAtTheLegacyPlace) {
  SchematicRun run;
  run.Convert(kHeaderLine + WireLine(1000, 2000, 3000, 2000));
  // In this scan the label comes before any wire, so it has none and keeps its legacy point (2500,
  // 6120) instead of the wire's (2500, 6100).
  const layout::SheetLayout layout = LayOut(run, Label("S", 2000, 2000) + WireLine(1000, 2000, 3000, 2000));
  EXPECT_EQ(LabelPlaces(run, layout).at("S"), At(2500, 6120));
}

// The named nets as "name: R1.1 R2.1", pins sorted.
std::vector<std::string> NamedNets(const std::string& records) {
  SchematicRun run;
  const layout::SheetLayout layout = LayOut(run, records);
  std::vector<std::string> nets;
  // The nets keep the order NetsOf gives them, while each net's pins are sorted so the text does
  // not depend on the order the pins were found in.
  for (const layout::NamedNet& net : layout::NetsOf(run.result.records, layout).named) {
    std::vector<std::string> pins;
    for (const layout::SheetPin& pin : net.pins) pins.push_back(pin.reference + "." + pin.number);
    std::sort(pins.begin(), pins.end());
    std::string text = net.name + ":";
    for (const std::string& pin : pins) text += " " + pin;
    nets.push_back(text);
  }
  return nets;
}

// The power net takes its name from the power pin, GND, even for a symbol called TERRA, and labels
// on it do not rename it: both A labels join R1.1, R1.2 and R2.1 into GND.
TEST(SheetNets, NetsAsKicadConnectsAndNamesThem) {
  // R1 connects at (800, 2000) and (1200, 2000), R2 at (2800, 2000) and
  // (3200, 2000); the wire between them runs from R1.2 to R2.1.
  const std::string parts = Resistor("R1", 1000, 2000) + Resistor("R2", 3000, 2000);
  // Runs from R1.2 at (1200, 2000) to R2.1 at (2800, 2000).
  const std::string between = WireLine(1200, 2000, 2800, 2000);
  struct Case {
    const char* name;
    std::string records;
    std::vector<std::string> nets;
  } const cases[] = {
      {"a label names its wire's net", parts + between + Label("A", 2000, 2000), {"/A: R1.2 R2.1"}},
      {"unnamed nets are left out", parts + between, {}},
      {"labels of one text join their wires",
       parts + WireLine(1200, 2000, 1500, 2000) + Label("A", 1300, 2000) + WireLine(2500, 2000, 2800, 2000) +
           Label("A", 2600, 2000),
       {"/A: R1.2 R2.1"}},
      {"of two labels on one net, the least text", parts + between + Label("B", 2000, 2000) +
                                                          WireLine(2800, 2000, 2800, 2300) + Label("A", 2800, 2200),
       {"/A: R1.2 R2.1"}},
      {"a pin end in the middle of a wire connects nothing",
       parts + Resistor("R3", 2200, 2200) + between + Label("A", 1500, 2000) + WireLine(2000, 2200, 2000, 1800),
       {"/A: R1.2 R2.1"}},
      {"a junction joins the wire to what ends on it",
       parts + Resistor("R3", 2200, 2300) + between + Label("A", 1500, 2000) + WireLine(2000, 2300, 2000, 2000) +
           Junction(2000, 2000),
       {"/A: R1.2 R2.1 R3.1"}},
      {"a wire ending on another without a junction stays apart",
       parts + Resistor("R3", 2200, 2300) + between + Label("A", 1500, 2000) + WireLine(2000, 2300, 2000, 2000) +
           Label("B", 2000, 2200),
       {"/A: R1.2 R2.1", "/B: R3.1"}},
      {"power pins of one name are one net, named by the pin",
       parts + Power("GND", "GND", 800, 2000) + Power("TERRA", "GND", 3200, 2000),
       {"GND: #PWR01.1 #PWR02.1 R1.1 R2.2"}},
      {"a power net takes in the labels on it",
       parts + Power("GND", "GND", 800, 2000) + WireLine(800, 2000, 800, 2500) + Label("A", 800, 2400) + between +
           Label("A", 2000, 2000),
       {"GND: #PWR01.1 R1.1 R1.2 R2.1"}},
      {"a part's hidden power pin joins the power net of its name",
       PartLine(5000, 5000) + Attribute("TYPE", "IC", 5000, 4900) + Attribute("DESIGNATOR", "U1", 5000, 5100) +
           Pin(5100, 5000, 5200, 5000, "VCC", "8", true) + "Partend\r\n" + Power("VCC", "VCC", 800, 2000) + parts,
       {"VCC: #PWR01.1 R1.1 U1.8"}},
      {"module frames connect nothing",
       parts + "Module 1200 2000 2800 2500 \"blk\"\r\n" + WireLine(1200, 2000, 1200, 1800) + Label("A", 1200, 1900) +
           WireLine(2800, 2000, 2800, 1800) + Label("B", 2800, 1900),
       {"/A: R1.2", "/B: R2.1"}},
      {"a bus connects no wire", parts + between + Label("A", 2000, 2000) + "Bus 1200 2000 1200 2500 0\r\n",
       {"/A: R1.2 R2.1"}},
  };
  // Label names gain a leading slash and power names do not; R3.1 reaches the middle of between
  // through a wire ending at (2000, 2000), and only a junction there joins it to /A, while a
  // Module frame or a bus ending on R1.2 joins nothing.
  for (const Case& c : cases) EXPECT_EQ(NamedNets(c.records), c.nets) << c.name;
}

}  // namespace
}  // namespace solvane::testing

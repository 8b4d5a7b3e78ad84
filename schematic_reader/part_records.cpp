// Part records with their attributes, the components they place, and the net
// labels that NAME attributes put on wires.
#include "conversion_error.h"
#include "coordinate_map.h"
#include "schematic_reader.h"
#include "schematic_tables.h"
#include "sheet_mapping.h"
#include "tango_fields.h"

namespace solvane {

using K = TangoTokenKind;

namespace {

// A field's place in the sheet: the mapped origin plus the field's offset
// from the origin, the offset taken without a change of sign.
SheetCoordinate FieldY(SheetCoordinate mappedOriginY, std::int32_t fieldY, TangoCoordinate originY) {
  return SheetCoordinate{CheckedInt32(std::int64_t{mappedOriginY.value} + fieldY - originY.value)};
}

std::int32_t Converted(const DeferredNumber& number) { return ParseTangoInteger(number.text); }

}  // namespace

// Part x y . . . . rotation mirror unitCount . . . . unit, then the body up to
// Partend. The component is placed when its body ends.
void SchematicReader::TangoEsq_tkpart() {
  checar_carga();
  currentComponent = std::make_unique<Tcomponente>();
  typeX = DeferredNumber{};
  typeY = DeferredNumber{};
  referenceY = DeferredNumber{};
  inPart = true;
  partStartLine = lexer->CurrentLine().number;
  ReadPartHeader();
  ReadPartBody();
  guardar();
  currentComponent.reset();
  inPart = false;
}

void SchematicReader::ReadPartHeader() {
  Tcomponente& part = *currentComponent;
  part.origin.x = TangoCoordinate{NextNumberValue(*lexer)};
  part.origin.y = TangoCoordinate{NextNumberValue(*lexer)};
  for (int field = 3; field <= 6; ++field) NextNumberValue(*lexer);  // not used
  part.rotation = NextNumberValue(*lexer);
  std::int32_t mirror = NextNumberValue(*lexer);
  part.unitCount = NextNumberValue(*lexer);
  SkipNumbers(*lexer, 4);
  part.unit = NextNumberValue(*lexer);
  if (perInstance == PerInstanceMode::perInstance) {
    part.unitCount = 1;
    part.unit = 1;
  }
  NormaliseOrientation(part.rotation, mirror);
  part.mirror = static_cast<Mirror>(mirror);
}

// Each pass steps one token and offers the token current at each test to the
// handlers in turn, so a record that ends an Attr run is handled in the same pass.
void SchematicReader::ReadPartBody() {
  while (lexer->Kind() != K::tkPartend && !InputExhausted()) {
    lexer->Next();
    if (lexer->Kind() == K::tkAttr) TangoEsq_tkattr();
    if (lexer->Kind() == K::tkPin) TangoEsq_tkpin();
    if (lexer->Kind() == K::tkPindes) TangoEsq_tkpindes();
    if (lexer->Kind() == K::tkPoly) TangoEsq_tkpoly();
    if (lexer->Kind() == K::tkLine) TangoEsq_tkline();
    if (lexer->Kind() == K::tkArc) TangoEsq_tkarc();
    if (lexer->Kind() == K::tkRectan) TangoEsq_tkrectan();
  }
  // A body the file ends in would become a component missing its later pins.
  if (lexer->Kind() != K::tkPartend) {
    CheckNoOpenComment(*lexer);
    throw ConversionError("file ends inside the Part begun at line " + IntText(partStartLine));
  }
}

// An Attr record names the pin being read, describes the part being read, or
// labels the last wire; anywhere else it is ignored.
void SchematicReader::TangoEsq_tkattr() {
  if (pinPending) {
    ReadPinName();
  } else if (inPart) {
    ReadPartAttributes();
  } else if (labelPending) {
    ReadWireLabel();
  }
}

// A run of Attr "<name>" "<text>" x y . . . records. The run ends on the first
// token after it that is neither blank nor another Attr.
void SchematicReader::ReadPartAttributes() {
  Tcomponente& part = *currentComponent;
  while (lexer->Kind() == K::tkAttr) {
    const std::string_view name = NextQuotedText(*lexer);  // compared with its quotes
    if (name == "\"TYPE\"") {
      part.typeName = NextTextField(*lexer);
      if (perInstance == PerInstanceMode::perInstance) AppendInt(part.typeName, instanceCounter);
      CountOne(instanceCounter);
      typeX.text = NextNumberText(*lexer);
      typeY.text = NextNumberText(*lexer);
      NextNumberText(*lexer);
      SkipNumbers(*lexer, 2);
    } else if (name == "\"DESIGNATOR\"") {
      part.reference = NextTextField(*lexer);
      NextNumberText(*lexer);
      referenceY.text = NextNumberText(*lexer);
      NextNumberText(*lexer);
      SkipNumbers(*lexer, 2);
    } else if (name == "\"VALUE\"") {
      part.value = NextTextField(*lexer);
      for (int field = 0; field < 3; ++field) NextNumberValue(*lexer);  // not used
      SkipNumbers(*lexer, 2);
    } else {
      lexer->NextOfKind(K::tkString);
      SkipNumbers(*lexer, 5);
    }
    lexer->NextNonBlank();
  }
  if (part.reference.empty()) {
    part.reference = "#" + part.typeName;  // a power symbol such as #GND
    referenceY.text = IntText(part.origin.y.value);
  }
}

// Attr "NAME" "<label>" x y after a wire: a net label 20 units below the
// attribute's point. Every Attr met in this mode counts as a label; only a
// NAME attribute makes one.
void SchematicReader::ReadWireLabel() {
  CountOne(records->counters.labelCount);
  if (NextQuotedText(*lexer) != "\"NAME\"") return;
  std::string label = NextTextField(*lexer);
  const SheetCoordinate x = MapSheetX(TangoCoordinate{NextNumberValue(*lexer)}, run.extent);
  const std::int64_t y = NextNumberValue(*lexer);
  const SheetCoordinate labelY = MapSheetY(y - 20, run.extent);
  records->items.emplace_back(SheetLabel{std::move(label), {x, labelY}});
  labelPending = false;
}

// Completes the current component, places it on the sheet and hands it to the library.
void SchematicReader::guardar() {
  checar_carga();
  Tcomponente& part = *currentComponent;
  if (part.typeName.empty() || part.reference.empty()) {
    const std::string name = "Desc" + IntText(run.descCounter);
    if (part.typeName.empty()) part.typeName = name;
    if (part.reference.empty()) part.reference = name;
    CountOne(run.descCounter);
  }
  CountOne(records->counters.componentCount);

  // Everything that may fail is worked out before the component is placed.
  ComponentPlacement placement;
  placement.origin.y = MapSheetY(part.origin.y, run.extent);
  placement.origin.x = MapSheetX(part.origin.x, run.extent);
  part.typeField.x = TangoCoordinate{Converted(typeX)};
  const SheetCoordinate fieldX = MapSheetX(part.typeField.x, run.extent);
  placement.referenceField = {fieldX, FieldY(placement.origin.y, Converted(referenceY), part.origin.y)};
  part.typeField.y = TangoCoordinate{Converted(typeY)};
  placement.valueField = {fieldX, FieldY(placement.origin.y, part.typeField.y.value, part.origin.y)};
  placement.typeName = part.typeName;
  placement.reference = part.reference;
  placement.shownValue = part.value.empty() ? part.typeName : part.value;
  placement.unitCount = part.unitCount;
  placement.unit = part.unit;
  placement.rotation = part.rotation;
  placement.mirror = part.mirror;
  records->items.emplace_back(std::move(placement));
  guardar_comp(std::move(currentComponent));
}

}  // namespace solvane


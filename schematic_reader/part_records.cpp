// Part records with their attributes, the components they place, and the net
// labels that NAME attributes put on wires.
#include <limits>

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

// A Tango point on the sheet, or nothing where the mapping leaves 32 bits:
// the places of the attributes never stop a conversion.
std::optional<SheetPoint> SheetPointOf(std::int64_t x, std::int64_t y, const Extent& extent) {
  const std::int64_t sheetX = x + 500 - extent.x1;
  const std::int64_t sheetY = std::int64_t{extent.y2} - y + 500;
  const auto fits = [](std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
  };
  if (!fits(sheetX) || !fits(sheetY)) return std::nullopt;
  return SheetPoint{{static_cast<std::int32_t>(sheetX)}, {static_cast<std::int32_t>(sheetY)}};
}

}  // namespace

// Part x y . . . . rotation mirror unitCount . . . . unit, then the body up to
// Partend. The component is placed when its body ends.
void SchematicReader::ReadPartRecord() {
  StorePendingPin();
  currentComponent = std::make_unique<LibrarySymbol>();
  typeX = DeferredNumber{};
  typeY = DeferredNumber{};
  referenceY = DeferredNumber{};
  hasType = false;
  hasDesignator = false;
  designatorX.clear();
  valuePoint.reset();
  inPart = true;
  partStartLine = lexer->CurrentLine().number;
  ReadPartHeader();
  ReadPartBody();
  FinishPart();
  currentComponent.reset();
  inPart = false;
}

void SchematicReader::ReadPartHeader() {
  LibrarySymbol& part = *currentComponent;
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
    if (lexer->Kind() == K::tkAttr) ReadAttrRecord();
    if (lexer->Kind() == K::tkPin) ReadPinRecord();
    if (lexer->Kind() == K::tkPindes) ReadPindesRecord();
    if (lexer->Kind() == K::tkPoly) ReadPolyRecord();
    if (lexer->Kind() == K::tkLine) ReadLineRecord();
    if (lexer->Kind() == K::tkArc) ReadArcRecord();
    if (lexer->Kind() == K::tkRectan) ReadRectanRecord();
  }
  // A body the file ends in would become a component missing its later pins.
  if (lexer->Kind() != K::tkPartend) {
    CheckNoOpenComment(*lexer);
    throw ConversionError("file ends inside the Part begun at line " + IntText(partStartLine));
  }
}

// An Attr record names the pin being read, describes the part being read, or
// labels the last wire; anywhere else it is ignored.
void SchematicReader::ReadAttrRecord() {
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
  LibrarySymbol& part = *currentComponent;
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
      hasType = true;
    } else if (name == "\"DESIGNATOR\"") {
      part.reference = NextTextField(*lexer);
      designatorX = NextNumberText(*lexer);
      referenceY.text = NextNumberText(*lexer);
      NextNumberText(*lexer);
      SkipNumbers(*lexer, 2);
      hasDesignator = !part.reference.empty();
    } else if (name == "\"VALUE\"") {
      part.value = NextTextField(*lexer);
      TangoPoint at;
      at.x.value = NextNumberValue(*lexer);
      at.y.value = NextNumberValue(*lexer);
      NextNumberValue(*lexer);  // not used
      SkipNumbers(*lexer, 2);
      valuePoint = at;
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

// Attr "NAME" "<label>" x y after a wire: a net label at the attribute's
// point. Every Attr met in this mode counts as a label; only a NAME
// attribute makes one.
void SchematicReader::ReadWireLabel() {
  CountOne(records->counters.labelCount);
  if (NextQuotedText(*lexer) != "\"NAME\"") return;
  std::string label = NextTextField(*lexer);
  const SheetCoordinate x = MapSheetX(TangoCoordinate{NextNumberValue(*lexer)}, run->extent);
  const TangoCoordinate y{NextNumberValue(*lexer)};
  if (checkLabel) checkLabel(std::int64_t{run->extent.y2} - y.value + 500);
  const SheetCoordinate labelY = MapSheetY(y, run->extent);
  records->items.emplace_back(SheetLabel{std::move(label), {x, labelY}, lastWireItem});
  labelPending = false;
}

// Completes the current component, places it on the sheet and hands it to the library.
void SchematicReader::FinishPart() {
  StorePendingPin();
  LibrarySymbol& part = *currentComponent;
  if (part.typeName.empty() || part.reference.empty()) {
    const std::string name = "Desc" + IntText(run->descCounter);
    if (part.typeName.empty()) part.typeName = name;
    if (part.reference.empty()) part.reference = name;
    CountOne(run->descCounter);
  }
  CountOne(records->counters.componentCount);

  // Everything that may fail is worked out before the component is placed.
  ComponentPlacement placement;
  placement.origin.y = MapSheetY(part.origin.y, run->extent);
  placement.origin.x = MapSheetX(part.origin.x, run->extent);
  part.typeField.x = TangoCoordinate{Converted(typeX)};
  const SheetCoordinate fieldX = MapSheetX(part.typeField.x, run->extent);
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
  placement.value = part.value;
  if (hasType) placement.typeAt = SheetPointOf(part.typeField.x.value, part.typeField.y.value, run->extent);
  if (valuePoint) placement.valueAt = SheetPointOf(valuePoint->x.value, valuePoint->y.value, run->extent);
  if (hasDesignator) {
    // The DESIGNATOR's X is no field of the legacy .sch: a number the file
    // writes badly there takes the X the legacy reference has, the TYPE's.
    const std::optional<std::int32_t> x = TryParseTangoInteger(designatorX);
    placement.designatorAt = SheetPointOf(x.value_or(part.typeField.x.value), Converted(referenceY), run->extent);
  }
  records->items.emplace_back(std::move(placement));
  MergeSymbol(std::move(currentComponent));
}

}  // namespace solvane


// Part records with their attributes, the component blocks they become, and
// the net labels that NAME attributes put on wires.
#include "conversion_error.h"
#include "coordinate_map.h"
#include "schematic_converter.h"
#include "schematic_tables.h"
#include "tango_fields.h"

namespace solvane {

using K = TangoTokenKind;

namespace {

constexpr std::string_view kPerInstanceMark = "V1.20";
constexpr std::string_view kFieldTail = "  60 0000 L C";

// A field's place in the sheet: the mapped origin plus the field's offset
// from the origin, the offset taken without a change of sign.
std::int32_t FieldY(std::int32_t mappedOriginY, std::string_view fieldY, std::int32_t originY) {
  return CheckedInt32(std::int64_t{mappedOriginY} + ParseTangoInteger(fieldY) - originY);
}

}  // namespace

// Part x y . . . . rotation mirror unitCount . . . . unit, then the body up to
// Partend. The component is written when its body ends.
void SchematicConverter::TangoEsq_tkpart() {
  checar_carga();
  currentComponent = std::make_unique<Tcomponente>();
  inPart = true;
  partStartLine = lexer->CurrentLine().number;
  ReadPartHeader();
  ReadPartBody();
  guardar();
  currentComponent.reset();
  inPart = false;
}

void SchematicConverter::ReadPartHeader() {
  Tcomponente& part = *currentComponent;
  partOriginX = part.originX = NextNumberValue(*lexer);
  partOriginY = part.originY = NextNumberValue(*lexer);
  for (int field = 3; field <= 6; ++field) NextNumberValue(*lexer);  // not used
  part.rotation = NextNumberValue(*lexer);
  part.mirror = NextNumberValue(*lexer);
  part.unitCount = NextNumberValue(*lexer);
  SkipNumbers(*lexer, 4);
  part.unit = NextNumberValue(*lexer);
  if (versionMark == kPerInstanceMark) {
    part.unitCount = 1;
    part.unit = 1;
  }
  NormaliseOrientation(part.rotation, part.mirror);
}

// Each pass steps one token and offers the token current at each test to the
// handlers in turn, so a record that ends an Attr run is handled in the same pass.
void SchematicConverter::ReadPartBody() {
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
void SchematicConverter::TangoEsq_tkattr() {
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
void SchematicConverter::ReadPartAttributes() {
  Tcomponente& part = *currentComponent;
  while (lexer->Kind() == K::tkAttr) {
    const std::string_view name = NextQuotedText(*lexer);  // compared with its quotes
    if (name == "\"TYPE\"") {
      part.typeName = NextTextField(*lexer);
      if (versionMark == kPerInstanceMark) AppendInt(part.typeName, instanceCounter);
      CountOne(instanceCounter);
      part.typeX = NextNumberText(*lexer);
      part.typeY = NextNumberText(*lexer);
      NextNumberText(*lexer);
      SkipNumbers(*lexer, 2);
    } else if (name == "\"DESIGNATOR\"") {
      part.reference = NextTextField(*lexer);
      NextNumberText(*lexer);
      part.referenceY = NextNumberText(*lexer);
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
    part.referenceY = IntText(partOriginY);
  }
}

// Attr "NAME" "<label>" x y after a wire: a net label 20 units below the
// attribute's point. Every Attr met in this mode counts as a label; only a
// NAME attribute writes one.
void SchematicConverter::ReadWireLabel() {
  CountOne(state.stats.labelCount);
  if (NextQuotedText(*lexer) != "\"NAME\"") return;
  const std::string label = NextTextField(*lexer);
  const std::int32_t x = MapXValue(NextNumberValue(*lexer), state.extent);
  const std::int64_t y = NextNumberValue(*lexer);
  const std::int32_t labelY = MapYValue(y - 20, state.extent);
  state.schematicOut.AppendJoined("Text Label ", x, ' ', labelY, " 0 60 ~");
  state.schematicOut.Append(label);
  labelPending = false;
}

// Completes the current component, writes its block and hands it to the library.
void SchematicConverter::guardar() {
  checar_carga();
  Tcomponente& part = *currentComponent;
  if (part.typeName.empty() || part.reference.empty()) {
    const std::string name = "Desc" + IntText(state.descCounter);
    if (part.typeName.empty()) part.typeName = name;
    if (part.reference.empty()) part.reference = name;
    CountOne(state.descCounter);
  }
  CountOne(state.stats.componentCount);

  // Everything that may fail is worked out before the first line is written.
  const std::int32_t originY = MapYValue(part.originY, state.extent);
  const std::int32_t originX = MapXValue(part.originX, state.extent);
  const std::int32_t fieldX = MapXValue(ParseTangoInteger(part.typeX), state.extent);
  const std::int32_t referenceY = FieldY(originY, part.referenceY, part.originY);
  const std::int32_t typeY = FieldY(originY, part.typeY, part.originY);
  const std::string& shownValue = part.value.empty() ? part.typeName : part.value;

  OutputLineList& out = state.schematicOut;
  out.Append("$Comp");
  out.AppendJoined("L ", part.typeName, ' ', part.reference);
  out.AppendJoined("U ", part.unitCount, " 0 4329E6FD");
  out.AppendJoined("P ", originX, ' ', originY);
  out.AppendJoined("F 0 \"", part.reference, "\" H ", fieldX, ' ', referenceY, kFieldTail);
  out.AppendJoined("F 1 \"", shownValue, "\" H ", fieldX, ' ', typeY, kFieldTail);
  out.AppendJoined("      ", part.unit, ' ', originX, ' ', originY);
  if (const auto matrix = OrientationMatrixLine(part.rotation, part.mirror)) out.Append(*matrix);
  out.Append("$EndComp");
  guardar_comp(std::move(currentComponent));
}

}  // namespace solvane

#include "symbol_fields.h"

#include <limits>

#include "kicad_symbol_orientation.h"

namespace solvane::kicad {
namespace {

// The angle and justification that KiCad draws as horizontal text running
// right from its point, under the part's transform. The field's box, relative
// to its point, is mirrored in Y, turned by the field's angle (90: (x, y) ->
// (y, x) after the mirror) and then transformed as the symbol is: at angle 0
// a transform (x1, 0, 0, y2) keeps the text's direction when x1 is 1; at 90
// a transform (0, y1, x2, 0) does when y1 is 1.
FieldPlace Oriented(SheetPoint at, const SymbolTransform& transform, bool hidden) {
  FieldPlace place;
  place.at = at;
  place.hidden = hidden;
  if (transform.y1 != 0) {
    place.angle = 90;
    place.rightJustified = transform.y1 < 0;
  } else {
    place.rightJustified = transform.x1 < 0;
  }
  return place;
}

}  // namespace

SymbolFieldPlaces FieldPlacesOf(const ComponentPlacement& part, const SymbolAnnotation& annotation) {
  const SymbolTransform transform = LegacyTransform(part.rotation, part.mirror);
  const bool referenceShown = !annotation.power && annotation.designated && part.designatorAt.has_value();
  // Beside the origin, or before it at the sheet's right edge of 32 bits.
  const std::int32_t besideX = part.origin.x.value <= std::numeric_limits<std::int32_t>::max() - kValueBesideOrigin
                                   ? part.origin.x.value + kValueBesideOrigin
                                   : part.origin.x.value - kValueBesideOrigin;
  SheetPoint valueAt{{besideX}, part.origin.y};
  if (!part.value.empty() && part.valueAt) {
    valueAt = *part.valueAt;
  } else if (part.typeAt) {
    valueAt = *part.typeAt;
  }
  return {Oriented(part.designatorAt.value_or(part.origin), transform, !referenceShown),
          Oriented(valueAt, transform, false)};
}

}  // namespace solvane::kicad

#pragma once

// Where the .kicad_sch puts a placed symbol's Reference and Value: where
// Tango draws the DESIGNATOR and the VALUE (or the TYPE, which the value
// shows without a VALUE), reading horizontally however the part is turned.
// The preview draws the fields from the same places.
//
// KiCad turns and mirrors a field with its symbol: the file's point is where
// the field is anchored, but its angle and its justification are taken in
// the symbol's frame (SCH_FIELD::GetBoundingBox, GetDrawRotation). A field
// written at angle 90 on a part turned a quarter reads horizontally, and a
// justification the part's transform reverses is written reversed, so that
// the text always starts at its point and runs to the right of it.
#include <cstdint>

#include "schematic_records.h"
#include "symbol_annotation.h"

namespace solvane::kicad {

// Without a TYPE attribute the value stands this far (mils) to the right of
// the part's origin.
inline constexpr std::int32_t kValueBesideOrigin = 100;

struct FieldPlace {
  SheetPoint at;               // the text's left end, centred on it vertically
  std::int32_t angle = 0;      // the angle written: 0, or 90 on a part turned a quarter
  bool rightJustified = false; // "right" written where the part's transform turns it into "left"
  bool hidden = false;
};

struct SymbolFieldPlaces {
  FieldPlace reference;
  FieldPlace value;
};

// - Reference: at the DESIGNATOR's point; hidden on a power symbol and on a
//   part without a DESIGNATOR, which Tango draws no designator for (then at
//   the part's origin).
// - Value: at the VALUE's point when the part has a VALUE of its own, else at
//   the TYPE's point, else beside the origin (kValueBesideOrigin).
SymbolFieldPlaces FieldPlacesOf(const ComponentPlacement& part, const SymbolAnnotation& annotation);

}  // namespace solvane::kicad

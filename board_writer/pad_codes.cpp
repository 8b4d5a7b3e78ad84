/*
 * Looks up each pad code by a linear search over the shape and attribute tables.
 */
#include "pad_codes.h"

namespace solvane::pcb {

std::string_view ShapeLetter(PadShape shape) {
  for (const PadShapeCode& code : kPadShapeCodes) {
    if (code.shape == shape) return code.letter;
  }
  // A shape missing from the table falls back to the first entry, Round's "C". The attribute
  // lookups below fall back in the same way, to Std's "STD" and "00E0FFFF".
  return kPadShapeCodes.front().letter;
}

std::string_view AttributeText(PadAttribute attribute) {
  for (const PadAttributeCode& code : kPadAttributeCodes) {
    if (code.attribute == attribute) return code.text;
  }
  return kPadAttributeCodes.front().text;
}

std::string_view AttributeLayerMask(PadAttribute attribute) {
  for (const PadAttributeCode& code : kPadAttributeCodes) {
    if (code.attribute == attribute) return code.layerMask;
  }
  return kPadAttributeCodes.front().layerMask;
}

}  // namespace solvane::pcb

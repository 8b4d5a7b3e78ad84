/*
 * Maps a Tango pad's shape code and drill onto the KiCad shape letter, attribute and layer mask
 * written in a legacy $PAD block, by a linear search of the header's tables.
 */
#include "pad_rules.h"

namespace solvane::pcb {

std::string_view PadShape(std::string_view tangoCode) {
  for (const PadShapeRule& rule : kPadShapeRules) {
    if (rule.tangoCode == tangoCode) return rule.kicadShape;
  }
  return kDefaultPadShape;
}

std::string_view PadAttribute(std::string_view tangoCode, std::int32_t drill) {
  std::string_view attribute = "STD";
  if (tangoCode == kMountingHoleCode) attribute = "MECA";
  // The drill test comes last, so it overrides the mounting-hole code: an "MH" pad with drill 0 is
  // "SMD".
  if (drill == 0) attribute = "SMD";
  return attribute;
}

std::string_view PadLayerMask(std::string_view attribute) {
  for (const PadAttributeRule& rule : kPadAttributeRules) {
    if (rule.attribute == attribute) return rule.layerMask;
  }
  // An attribute not in the table falls back to the first rule's mask, the one for "STD".
  return kPadAttributeRules.front().layerMask;
}

}  // namespace solvane::pcb

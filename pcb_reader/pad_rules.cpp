#include "pad_rules.h"

namespace solvane::pcb {

PadShape PadShapeOf(std::string_view tangoCode) {
  for (const PadShapeRule& rule : kPadShapeRules) {
    if (rule.tangoCode == tangoCode) return rule.shape;
  }
  return kDefaultPadShape;
}

PadAttribute PadAttributeOf(std::string_view tangoCode, std::int32_t drill) {
  PadAttribute attribute = PadAttribute::Std;
  if (tangoCode == kMountingHoleCode) attribute = PadAttribute::Meca;
  if (drill == 0) attribute = PadAttribute::Smd;
  return attribute;
}

}  // namespace solvane::pcb

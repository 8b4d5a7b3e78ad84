// The pad tables: shape letters, attributes and layer masks.
#include "pad_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace solvane::pcb {
namespace {

// Every code of the shape table is distinct, maps to "O" or "R" and agrees with PadShape, and the
// table holds just these five codes. Any other string, whether lower-case, empty or longer, falls
// back to "C".
TEST(PadRules, ShapeTableIsCompleteAndUnambiguous) {
  std::set<std::string_view> codes;
  for (const PadShapeRule& rule : kPadShapeRules) {
    EXPECT_TRUE(codes.insert(rule.tangoCode).second) << rule.tangoCode;
    EXPECT_TRUE(rule.kicadShape == "O" || rule.kicadShape == "R") << rule.tangoCode;
    EXPECT_EQ(PadShape(rule.tangoCode), rule.kicadShape);
  }
  EXPECT_EQ(codes, (std::set<std::string_view>{"EL", "OV", "TG", "RR", "SQ"}));
  for (const std::string_view other : {"MH", "RD", "el", "Rr", "", "RRX"}) EXPECT_EQ(PadShape(other), "C") << other;
}

// The "MH" code, matched case-sensitively, makes a drilled pad MECA, but a drill of 0 makes SMD
// whatever the code.
TEST(PadRules, AttributeComesFromCodeThenDrill) {
  EXPECT_EQ(PadAttribute("RR", 35), "STD");
  EXPECT_EQ(PadAttribute("MH", 125), "MECA");
  EXPECT_EQ(PadAttribute("mh", 125), "STD");
  EXPECT_EQ(PadAttribute("MH", 0), "SMD");
  EXPECT_EQ(PadAttribute("SQ", 0), "SMD");
}

// Exactly three attribute rules, with STD and MECA sharing one mask.
TEST(PadRules, EveryAttributeHasItsLayerMask) {
  EXPECT_EQ(kPadAttributeRules.size(), 3u);
  EXPECT_EQ(PadLayerMask("STD"), "00E0FFFF");
  EXPECT_EQ(PadLayerMask("MECA"), "00E0FFFF");
  EXPECT_EQ(PadLayerMask("SMD"), "00888000");
}

}  // namespace
}  // namespace solvane::pcb

// The pad tables: shape letters, attributes and layer masks.
#include "pad_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "pad_codes.h"

namespace solvane::pcb {
namespace {

// The letter and the attribute text the legacy files write for a Tango code.
std::string_view Shape(std::string_view code) { return ShapeLetter(PadShapeOf(code)); }
// Turns a Tango code and drill size into the attribute text of the legacy files.
std::string_view Attribute(std::string_view code, std::int32_t drill) {
  return AttributeText(PadAttributeOf(code, drill));
}

// Each of the five codes EL, OV, TG, RR and SQ appears once and gives O or R. Any other text gives
// C, including a mounting-hole code, lower case, mixed case, an empty code or a longer one.
TEST(PadRules, ShapeTableIsCompleteAndUnambiguous) {
  std::set<std::string_view> codes;
  for (const PadShapeRule& rule : kPadShapeRules) {
    EXPECT_TRUE(codes.insert(rule.tangoCode).second) << rule.tangoCode;
    EXPECT_TRUE(ShapeLetter(rule.shape) == "O" || ShapeLetter(rule.shape) == "R") << rule.tangoCode;
    EXPECT_EQ(Shape(rule.tangoCode), ShapeLetter(rule.shape));
  }
  EXPECT_EQ(codes, (std::set<std::string_view>{"EL", "OV", "TG", "RR", "SQ"}));
  // The match is exact, so RRX and Rr fall through to the round letter rather than matching RR.
  for (const std::string_view other : {"MH", "RD", "el", "Rr", "", "RRX"}) EXPECT_EQ(Shape(other), "C") << other;
}

// A zero drill gives SMD whatever the code. Otherwise only the exact upper-case MH gives MECA, and
// every other code, lower-case mh included, gives STD.
TEST(PadRules, AttributeComesFromCodeThenDrill) {
  EXPECT_EQ(Attribute("RR", 35), "STD");
  EXPECT_EQ(Attribute("MH", 125), "MECA");
  EXPECT_EQ(Attribute("mh", 125), "STD");
  EXPECT_EQ(Attribute("MH", 0), "SMD");
  EXPECT_EQ(Attribute("SQ", 0), "SMD");
}

// STD and MECA share one layer mask, while SMD has its own. There are exactly three attribute
// codes.
TEST(PadRules, EveryAttributeHasItsLayerMask) {
  EXPECT_EQ(kPadAttributeCodes.size(), 3u);
  EXPECT_EQ(AttributeLayerMask(PadAttribute::Std), "00E0FFFF");
  EXPECT_EQ(AttributeLayerMask(PadAttribute::Meca), "00E0FFFF");
  EXPECT_EQ(AttributeLayerMask(PadAttribute::Smd), "00888000");
}

// Every shape and attribute has exactly one code in the legacy tables.
TEST(PadCodes, TablesCoverEveryValueOnce) {
  // Inserting into sets catches a duplicate shape or letter; the comparison after the loop catches
  // a missing one.
  std::set<PadShape> shapes;
  std::set<std::string_view> letters;
  for (const PadShapeCode& code : kPadShapeCodes) {
    EXPECT_TRUE(shapes.insert(code.shape).second) << code.letter;
    EXPECT_TRUE(letters.insert(code.letter).second) << code.letter;
  }
  EXPECT_EQ(shapes, (std::set<PadShape>{PadShape::Round, PadShape::Oval, PadShape::Rect}));
  std::set<PadAttribute> attributes;
  std::set<std::string_view> texts;
  for (const PadAttributeCode& code : kPadAttributeCodes) {
    EXPECT_TRUE(attributes.insert(code.attribute).second) << code.text;
    EXPECT_TRUE(texts.insert(code.text).second) << code.text;
  }
  EXPECT_EQ(attributes, (std::set<PadAttribute>{PadAttribute::Std, PadAttribute::Meca, PadAttribute::Smd}));
}

}  // namespace
}  // namespace solvane::pcb

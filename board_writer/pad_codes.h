#pragma once

#include <array>
#include <string_view>

#include "board_records.h"

namespace solvane::pcb {

// The codes the legacy board and footprint library write for each pad shape
// and attribute. One table each, read by the writers and the tests.
struct PadShapeCode {
  PadShape shape;
  std::string_view letter;  // "Sh" line
};

inline constexpr std::array<PadShapeCode, 3> kPadShapeCodes{{
    {PadShape::Round, "C"},
    {PadShape::Oval, "O"},
    {PadShape::Rect, "R"},
}};

struct PadAttributeCode {
  PadAttribute attribute;
  std::string_view text;       // "At" line
  std::string_view layerMask;  // the layers the pad is on
};

inline constexpr std::array<PadAttributeCode, 3> kPadAttributeCodes{{
    {PadAttribute::Std, "STD", "00E0FFFF"},
    {PadAttribute::Meca, "MECA", "00E0FFFF"},
    {PadAttribute::Smd, "SMD", "00888000"},
}};

std::string_view ShapeLetter(PadShape shape);
std::string_view AttributeText(PadAttribute attribute);
std::string_view AttributeLayerMask(PadAttribute attribute);

}  // namespace solvane::pcb

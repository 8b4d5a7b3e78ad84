#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "board_records.h"

namespace solvane::pcb {

// Tango pad shape code (the whole identifier, compared with case) -> pad
// shape. Codes not in the table are round.
struct PadShapeRule {
  std::string_view tangoCode;
  PadShape shape;
};

inline constexpr std::array<PadShapeRule, 5> kPadShapeRules{{
    {"EL", PadShape::Oval},
    {"OV", PadShape::Oval},
    {"TG", PadShape::Oval},
    {"RR", PadShape::Rect},
    {"SQ", PadShape::Rect},
}};
inline constexpr PadShape kDefaultPadShape = PadShape::Round;

// The Tango code of a mounting hole.
inline constexpr std::string_view kMountingHoleCode = "MH";

PadShape PadShapeOf(std::string_view tangoCode);
// Smd for a pad without a hole whatever its code, Meca for a drilled
// mounting hole, Std otherwise.
PadAttribute PadAttributeOf(std::string_view tangoCode, std::int32_t drill);

}  // namespace solvane::pcb

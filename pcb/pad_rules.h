#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace solvane::pcb {

// Tango pad shape code (the whole identifier, compared with case) -> KiCad
// shape letter. Codes not in the table are round.
struct PadShapeRule {
  std::string_view tangoCode;
  std::string_view kicadShape;
};

inline constexpr std::array<PadShapeRule, 5> kPadShapeRules{{
    {"EL", "O"},
    {"OV", "O"},
    {"TG", "O"},
    {"RR", "R"},
    {"SQ", "R"},
}};
inline constexpr std::string_view kDefaultPadShape = "C";

// The Tango code of a mounting hole.
inline constexpr std::string_view kMountingHoleCode = "MH";

// Pad attribute -> the layer mask the pad is written with.
struct PadAttributeRule {
  std::string_view attribute;
  std::string_view layerMask;
};

inline constexpr std::array<PadAttributeRule, 3> kPadAttributeRules{{
    {"STD", "00E0FFFF"},
    {"MECA", "00E0FFFF"},
    {"SMD", "00888000"},
}};

std::string_view PadShape(std::string_view tangoCode);
// "SMD" for a pad without a hole whatever its code, "MECA" for a drilled
// mounting hole, "STD" otherwise.
std::string_view PadAttribute(std::string_view tangoCode, std::int32_t drill);
std::string_view PadLayerMask(std::string_view attribute);

}  // namespace solvane::pcb

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace solvane {

// The fixed tables of the schematic reader, as data that both the code and
// the tests read.

// Sheet record paper code -> KiCad paper name.
struct PaperCode {
  std::int32_t code;
  std::string_view name;
};
std::span<const PaperCode> PaperCodes();
// The paper of `code`; codes outside the table give "A3".
std::string_view PaperName(std::int32_t code);

// Rotation and mirror pairs that Tango and KiCad express differently; every
// other pair stays as read.
struct OrientationRewrite {
  std::int32_t rotation, mirror;        // as read
  std::int32_t newRotation, newMirror;  // as used from then on
};
std::span<const OrientationRewrite> OrientationRewrites();
void NormaliseOrientation(std::int32_t& rotation, std::int32_t& mirror);

// How a library pin is placed from the two ends of a Tango Pin record, by the
// record's direction code, the component's mirror and whether it stands turned
// a quarter (rotation 90 or 270).
enum class PinMirror : std::int8_t { m0, m1, m2, m3, other };
enum class Quarter : std::int8_t { any, yes, no };
// Pin length: the difference of two coordinates of the ends (ends 1 and 2).
enum class PinSpan : std::int8_t { x2MinusX1, x1MinusX2, y1MinusY2, y2MinusY1 };
// A coordinate of one end, possibly negated.
enum class PinCoord : std::int8_t { x1, minusX1, x2, minusX2, y1, minusY1, y2, minusY2 };

struct PinPlacement {
  char direction;  // '0'..'3', the first character of the record's sixth field
  PinMirror mirror;
  Quarter quarter;
  char orientation;  // R, L, U, D before the rotation turns it
  PinSpan length;
  PinCoord x, y;
};
std::span<const PinPlacement> PinPlacements();
// The first row of the table that fits; nothing for a direction outside 0-3.
const PinPlacement* FindPinPlacement(char direction, std::int32_t mirror, bool quarter);

// The orientation letter turned with the component: by rotation, D L R U become...
struct PinTurn {
  std::int32_t rotation;  // 90, 180, 270
  std::array<char, 4> dlru;
};
std::span<const PinTurn> PinTurns();
char TurnPinOrientation(char orientation, std::int32_t rotation);

}  // namespace solvane

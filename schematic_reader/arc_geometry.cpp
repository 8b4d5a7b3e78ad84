#include "arc_geometry.h"

#include <bit>

#include "coordinate_map.h"

namespace solvane {
namespace {

// Whether `kept` rounds up when `rest`, the low `bits` bits dropped from it,
// is taken off: to the nearest, halves to the even neighbour.
bool RoundsUp(std::uint64_t kept, std::uint64_t rest, int bits) {
  const std::uint64_t half = std::uint64_t{1} << (bits - 1);
  return rest > half || (rest == half && (kept & 1) != 0);
}

std::int32_t ArcCoordinate(std::int64_t offset, std::int32_t centre) {
  return CheckedInt32(offset + centre, "Arc end point");
}

}  // namespace

std::int64_t RoundedProduct(const ExtendedValue& value, std::int32_t factor) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const bool negative = value.negative != (factor < 0);
  const std::uint64_t magnitude =
      factor < 0 ? 0 - static_cast<std::uint64_t>(factor) : static_cast<std::uint64_t>(factor);

  // The exact product, up to 96 bits: high:low.
  const std::uint64_t lowPart = (value.significand & kLow32) * magnitude;
  const std::uint64_t highPart = (value.significand >> 32) * magnitude;
  const std::uint64_t low = lowPart + (highPart << 32);
  const std::uint64_t high = (highPart >> 32) + (low < lowPart ? 1 : 0);

  // Rounded to 64 significant bits: significand × 2^exponent.
  std::uint64_t significand = low;
  int exponent = value.exponent;
  if (high != 0) {
    const int dropped = 64 - std::countl_zero(high);
    const std::uint64_t rest = low & ((std::uint64_t{1} << dropped) - 1);
    significand = (high << (64 - dropped)) | (low >> dropped);
    exponent += dropped;
    if (RoundsUp(significand, rest, dropped) && ++significand == 0) {
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }

  // Rounded to an integer. |value| <= 1 keeps the product within the factor.
  std::uint64_t whole = 0;
  if (exponent >= 0) {
    whole = significand << exponent;
  } else if (exponent >= -63) {
    const int fractionBits = -exponent;
    whole = significand >> fractionBits;
    if (RoundsUp(whole, significand & ((std::uint64_t{1} << fractionBits) - 1), fractionBits)) ++whole;
  } else if (exponent == -64) {
    whole = significand > (std::uint64_t{1} << 63) ? 1 : 0;  // exactly one half rounds to 0
  }
  const auto result = static_cast<std::int64_t>(whole);
  return negative ? -result : result;
}

ArcPoint ArcEndPoint(std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t degrees) {
  constexpr std::int32_t kTurn = 360;
  if (degrees < 0 || degrees > kTurn) degrees = (degrees % kTurn + kTurn) % kTurn;
  const ArcDirection& direction = kArcDirections[static_cast<std::size_t>(degrees)];
  return {ArcCoordinate(RoundedProduct(direction.cos, radius), cx),
          ArcCoordinate(RoundedProduct(direction.sin, radius), cy)};
}

std::int32_t ReduceArcAngle(std::int32_t tenths) {
  // The same as taking 3600 off while the angle is above 3600, without the loop.
  if (tenths <= 3600) return tenths;
  return (tenths - 1) % 3600 + 1;
}

}  // namespace solvane

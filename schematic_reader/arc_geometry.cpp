#include "arc_geometry.h"

#include <cmath>

#include "coordinate_map.h"

namespace solvane {

long double RoundHalfEven(long double value) {
  const long double below = std::floor(value);
  const long double fraction = value - below;  // exact for every finite long double
  if (fraction > 0.5L) return below + 1.0L;
  if (fraction < 0.5L) return below;
  return std::fmod(below, 2.0L) == 0.0L ? below : below + 1.0L;
}

namespace {

std::int32_t ArcCoordinate(long double scaled, std::int32_t centre) {
  // |scaled| never exceeds the radius, which is a 32-bit value, so the rounded
  // value converts to 64 bits exactly.
  const auto offset = static_cast<std::int64_t>(RoundHalfEven(scaled));
  return CheckedInt32(offset + centre, "Arc end point");
}

}  // namespace

ArcPoint ArcEndPoint(std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t tenths) {
  const long double radians = static_cast<long double>(tenths) / 10.0L * kRadiansPerDegree;
  const long double r = radius;
  return {ArcCoordinate(std::cos(radians) * r, cx), ArcCoordinate(std::sin(radians) * r, cy)};
}

std::int32_t ReduceArcAngle(std::int32_t tenths) {
  // The same as taking 3600 off while the angle is above 3600, without the loop.
  if (tenths <= 3600) return tenths;
  return (tenths - 1) % 3600 + 1;
}

}  // namespace solvane

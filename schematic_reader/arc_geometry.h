#pragma once

#include <cstdint>

namespace solvane {

// π/180 in x86 extended precision (64-bit significand), the factor the arc
// end points are computed with.
inline constexpr long double kRadiansPerDegree = 0.0174532925199432957691L;

// Rounds to the nearest integer, halves to the even neighbour.
long double RoundHalfEven(long double value);

struct ArcPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The point of a circle of `radius` about (cx, cy) at `tenths` tenths of a
// degree: (round(cos(a)·r) + cx, round(sin(a)·r) + cy), computed in extended
// precision. A point outside the 32-bit range raises a ConversionError.
ArcPoint ArcEndPoint(std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t tenths);

// Brings a tenths-of-a-degree angle above 3600 down by whole turns into
// 1..3600; smaller angles stay as they are.
std::int32_t ReduceArcAngle(std::int32_t tenths);

}  // namespace solvane

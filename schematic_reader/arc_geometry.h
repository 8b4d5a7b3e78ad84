#pragma once

#include <array>
#include <cstdint>

namespace solvane {

// The end points of a symbol arc are computed as the original converter
// computed them, in x87 extended precision (64-bit significand): the angle
// in radians as degrees × π/180, π/180 being 0.0174532925199432957691 in that
// precision; its cosine and sine; each times the radius, rounded to 64
// significant bits; then rounded to an integer, halves to the even neighbour.
// Tango angles are whole degrees, so the cosines and sines are a table of
// 361 extended values, and the products and roundings are done exactly in
// integers: the same digits on every platform, with no long double and no
// trigonometry at run time.

// An extended-precision value held exactly: ±significand × 2^exponent.
struct ExtendedValue {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// The cosine and sine of one whole degree, as the extended arithmetic
// computes them.
struct ArcDirection {
  ExtendedValue cos;
  ExtendedValue sin;
};

// Degree 0..360 -> its cosine and sine.
extern const std::array<ArcDirection, 361> kArcDirections;

// value × factor as the extended arithmetic rounds it: the product to 64
// significant bits, then to an integer, both to the nearest with halves to
// the even neighbour. |value| is at most 1, as a cosine's or a sine's is.
std::int64_t RoundedProduct(const ExtendedValue& value, std::int32_t factor);

struct ArcPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The point of a circle of `radius` about (cx, cy) at `degrees`:
// (round(cos·r) + cx, round(sin·r) + cy). Degrees outside 0..360 are first
// brought into it by whole turns. A point outside the 32-bit range raises a
// ConversionError.
ArcPoint ArcEndPoint(std::int32_t cx, std::int32_t cy, std::int32_t radius, std::int32_t degrees);

// Brings a tenths-of-a-degree angle above 3600 down by whole turns into
// 1..3600; smaller angles stay as they are.
std::int32_t ReduceArcAngle(std::int32_t tenths);

}  // namespace solvane

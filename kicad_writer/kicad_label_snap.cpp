#include "kicad_label_snap.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace solvane::kicad {
namespace {

struct Vector {
  std::int64_t x;
  std::int64_t y;
};

Vector Between(SheetPoint from, SheetPoint to) {
  return {std::int64_t{to.x.value} - from.x.value, std::int64_t{to.y.value} - from.y.value};
}

std::int64_t Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y; }

// The squared distance from `point` to the segment. Sheet coordinates within
// a thousand million mils keep every product below 2^63; the last division is
// the only inexact step and runs in long double.
long double SquaredDistance(const WireSegment& segment, SheetPoint point) {
  const Vector along = Between(segment.from, segment.to);
  const Vector fromStart = Between(segment.from, point);
  const std::int64_t lengthSquared = Dot(along, along);
  const std::int64_t projection = Dot(fromStart, along);
  if (lengthSquared == 0 || projection <= 0) return static_cast<long double>(Dot(fromStart, fromStart));
  if (projection >= lengthSquared) {
    const Vector fromEnd = Between(segment.to, point);
    return static_cast<long double>(Dot(fromEnd, fromEnd));
  }
  const long double cross = static_cast<long double>(along.x * fromStart.y - along.y * fromStart.x);
  return cross * cross / static_cast<long double>(lengthSquared);
}

// a / b rounded to the nearest integer, halves away from zero; b > 0.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
  return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

}  // namespace

bool PassesWithin(const WireSegment& segment, SheetPoint point, std::int32_t reach) {
  return SquaredDistance(segment, point) <= static_cast<long double>(std::int64_t{reach} * reach);
}

SheetPoint NearestWirePoint(const WireSegment& segment, SheetPoint point) {
  const Vector along = Between(segment.from, segment.to);
  const std::int64_t steps = std::gcd(std::llabs(along.x), std::llabs(along.y));
  if (steps == 0) return segment.from;
  // The whole-mil points of the segment are from + k * step, k = 0 .. steps.
  const Vector step{along.x / steps, along.y / steps};
  const std::int64_t k =
      std::clamp<std::int64_t>(RoundedQuotient(Dot(Between(segment.from, point), step), Dot(step, step)), 0, steps);
  return {{static_cast<std::int32_t>(segment.from.x.value + k * step.x)},
          {static_cast<std::int32_t>(segment.from.y.value + k * step.y)}};
}

LabelPlace PlaceLabel(std::span<const WireSegment> wires, SheetPoint legacyAt) {
  const SheetPoint point{legacyAt.x, {legacyAt.y.value - kLabelDrop}};
  std::optional<std::size_t> nearest;
  long double nearestDistance = 0;
  for (std::size_t index = 0; index < wires.size(); ++index) {
    if (!PassesWithin(wires[index], point, kLabelReach)) continue;
    const long double distance = SquaredDistance(wires[index], point);
    if (!nearest || distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  if (!nearest) return {legacyAt, std::nullopt};
  return {NearestWirePoint(wires[*nearest], point), nearest};
}

}  // namespace solvane::kicad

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

// a / b rounded to the nearest integer, halves away from zero; b > 0.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) {
  return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// The wire's whole-mil points: from + k * step, k = 0 .. steps.
struct Lattice {
  SheetPoint from;
  Vector step;
  std::int64_t steps;

  explicit Lattice(const WireSegment& segment) : from(segment.from), step{0, 0}, steps(0) {
    const Vector along = Between(segment.from, segment.to);
    steps = std::gcd(std::llabs(along.x), std::llabs(along.y));
    if (steps != 0) step = {along.x / steps, along.y / steps};
  }
  SheetPoint At(std::int64_t k) const {
    return {{static_cast<std::int32_t>(from.x.value + k * step.x)},
            {static_cast<std::int32_t>(from.y.value + k * step.y)}};
  }
  // The k of the whole-mil point nearest `point`.
  std::int64_t Nearest(SheetPoint point) const {
    if (steps == 0) return 0;
    return std::clamp<std::int64_t>(RoundedQuotient(Dot(Between(from, point), step), Dot(step, step)), 0, steps);
  }
};

// Squared distance between two points, in long double (64-bit significand):
// exact for the distances of a drawing, close enough to compare at the far
// ends of the 32-bit sheet.
long double SquaredDistance(SheetPoint a, SheetPoint b) {
  const Vector d = Between(a, b);
  return static_cast<long double>(d.x) * d.x + static_cast<long double>(d.y) * d.y;
}

}  // namespace

SheetPoint NearestWirePoint(const WireSegment& segment, SheetPoint point) {
  const Lattice lattice(segment);
  return lattice.At(lattice.Nearest(point));
}

SheetPoint LabelPointOnWire(const WireSegment& wire, SheetPoint point, const std::function<bool(SheetPoint)>& free) {
  const Lattice lattice(wire);
  const std::int64_t nearest = lattice.Nearest(point);
  // Walk outwards from the nearest point, each time to the nearer of the next
  // point before and the next point after.
  std::int64_t before = nearest, after = nearest + 1;
  for (int tried = 0; tried < kLabelPlacesTried && (before >= 0 || after <= lattice.steps); ++tried) {
    const bool takeBefore =
        before >= 0 && (after > lattice.steps ||
                        SquaredDistance(lattice.At(before), point) <= SquaredDistance(lattice.At(after), point));
    const std::int64_t k = takeBefore ? before-- : after++;
    if (free(lattice.At(k))) return lattice.At(k);
  }
  return lattice.At(nearest);
}

}  // namespace solvane::kicad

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

// The grid of LabelPlacer: square cells of this many mils, and the most cells
// one wire is listed in (a long diagonal wire is looked at by every label).
constexpr std::int64_t kCellSize = 512;
constexpr std::int64_t kMaxCellsPerWire = 1024;

std::int64_t CellOf(std::int64_t coordinate) {
  return coordinate >= 0 ? coordinate / kCellSize : -((-coordinate + kCellSize - 1) / kCellSize);
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xFFFFFFFFu);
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

LabelPlacer::LabelPlacer(std::span<const WireSegment> wires) : wires_(wires) {
  for (std::size_t index = 0; index < wires.size(); ++index) {
    const WireSegment& wire = wires[index];
    // Every cell the wire's box, widened by the reach, touches: a point
    // within reach of the wire lies in one of them.
    const std::int64_t x1 = CellOf(std::int64_t{std::min(wire.from.x.value, wire.to.x.value)} - kLabelReach);
    const std::int64_t x2 = CellOf(std::int64_t{std::max(wire.from.x.value, wire.to.x.value)} + kLabelReach);
    const std::int64_t y1 = CellOf(std::int64_t{std::min(wire.from.y.value, wire.to.y.value)} - kLabelReach);
    const std::int64_t y2 = CellOf(std::int64_t{std::max(wire.from.y.value, wire.to.y.value)} + kLabelReach);
    if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMaxCellsPerWire) {
      everywhere_.push_back(index);
      continue;
    }
    for (std::int64_t x = x1; x <= x2; ++x) {
      for (std::int64_t y = y1; y <= y2; ++y) cells_[CellKey(x, y)].push_back(index);
    }
  }
}

LabelPlace LabelPlacer::Place(SheetPoint legacyAt) const {
  const SheetPoint point{legacyAt.x, {legacyAt.y.value - kLabelDrop}};
  std::optional<std::size_t> nearest;
  long double nearestDistance = 0;
  const auto consider = [&](std::size_t index) {
    if (!PassesWithin(wires_[index], point, kLabelReach)) return;
    const long double distance = SquaredDistance(wires_[index], point);
    if (!nearest || distance < nearestDistance || (distance == nearestDistance && index < *nearest)) {
      nearest = index;
      nearestDistance = distance;
    }
  };
  if (const auto cell = cells_.find(CellKey(CellOf(point.x.value), CellOf(point.y.value))); cell != cells_.end()) {
    for (const std::size_t index : cell->second) consider(index);
  }
  for (const std::size_t index : everywhere_) consider(index);
  if (!nearest) return {legacyAt, std::nullopt};
  return {NearestWirePoint(wires_[*nearest], point), nearest};
}

LabelPlace PlaceLabel(std::span<const WireSegment> wires, SheetPoint legacyAt) {
  return LabelPlacer(wires).Place(legacyAt);
}

}  // namespace solvane::kicad

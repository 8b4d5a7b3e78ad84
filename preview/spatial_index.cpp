#include "spatial_index.h"

#include <algorithm>

namespace solvane::preview {
namespace {

constexpr std::int64_t kCellsPerSide = 128;
// A primitive meeting more cells than this goes on the layer's `large` list.
constexpr std::int64_t kMostCells = 64;

}  // namespace

SpatialIndex::SpatialIndex(const DisplayList& list) : extent_(list.Extent()) {
  emptyList_ = extent_.empty;
  if (extent_.empty) extent_.Include(Vertex{0, 0});
  cellWidth_ = std::max<std::int64_t>(1, (extent_.Width() + kCellsPerSide) / kCellsPerSide);
  cellHeight_ = std::max<std::int64_t>(1, (extent_.Height() + kCellsPerSide) / kCellsPerSide);
  for (const Layer& layer : list.layers) {
    LayerGrid& grid = layers_.emplace_back();
    grid.boxes.reserve(layer.items.size());
    for (const Primitive& p : layer.items) grid.boxes.push_back(Bounds(p));
    // Two passes: count per cell, then fill (compressed rows).
    std::vector<std::uint32_t> counts(kCellsPerSide * kCellsPerSide + 1, 0);
    const auto each = [&](auto&& visit) {
      for (std::uint32_t i = 0; i < grid.boxes.size(); ++i) {
        const CellRange r = Cells(grid.boxes[i]);
        if ((r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) > kMostCells) continue;
        for (std::int64_t y = r.y1; y <= r.y2; ++y) {
          for (std::int64_t x = r.x1; x <= r.x2; ++x) visit(static_cast<std::size_t>(y * kCellsPerSide + x), i);
        }
      }
    };
    each([&](std::size_t cell, std::uint32_t) { ++counts[cell + 1]; });
    for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    grid.cellStart = counts;
    grid.ids.resize(counts.back());
    each([&](std::size_t cell, std::uint32_t i) { grid.ids[counts[cell]++] = i; });
    for (std::uint32_t i = 0; i < grid.boxes.size(); ++i) {
      const CellRange r = Cells(grid.boxes[i]);
      if ((r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) > kMostCells) grid.large.push_back(i);
    }
  }
}

SpatialIndex::CellRange SpatialIndex::Cells(const Box& box) const {
  const auto clampX = [&](std::int64_t v) {
    return std::clamp<std::int64_t>((v - extent_.x1) / cellWidth_, 0, kCellsPerSide - 1);
  };
  const auto clampY = [&](std::int64_t v) {
    return std::clamp<std::int64_t>((v - extent_.y1) / cellHeight_, 0, kCellsPerSide - 1);
  };
  return {clampX(box.x1), clampY(box.y1), clampX(box.x2), clampY(box.y2)};
}

void SpatialIndex::Query(std::size_t layer, const Box& view, std::vector<std::uint32_t>& found) const {
  found.clear();
  if (layer >= layers_.size() || !view.Intersects(extent_)) return;
  const LayerGrid& grid = layers_[layer];
  if (view.x1 <= extent_.x1 && view.y1 <= extent_.y1 && view.x2 >= extent_.x2 && view.y2 >= extent_.y2) {
    found.resize(grid.boxes.size());
    for (std::uint32_t i = 0; i < found.size(); ++i) found[i] = i;
    return;
  }
  const CellRange r = Cells(view);
  for (std::int64_t y = r.y1; y <= r.y2; ++y) {
    for (std::int64_t x = r.x1; x <= r.x2; ++x) {
      const std::size_t cell = static_cast<std::size_t>(y * kCellsPerSide + x);
      for (std::uint32_t k = grid.cellStart[cell]; k < grid.cellStart[cell + 1]; ++k) {
        if (grid.boxes[grid.ids[k]].Intersects(view)) found.push_back(grid.ids[k]);
      }
    }
  }
  for (const std::uint32_t i : grid.large) {
    if (grid.boxes[i].Intersects(view)) found.push_back(i);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace solvane::preview

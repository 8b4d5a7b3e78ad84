/*
 * Builds a 128 by 128 cell grid for each layer over a display list's extent and answers box
 * queries with it. The constructor stores each primitive's clamped box and the last layer that
 * lists it, and sizes the cells from the extent. It then fills each layer's grid as compressed
 * rows: a counting pass, a prefix sum, then a filling pass. Primitives spanning more than 64 cells
 * go on the layer's large list instead. Query walks the cells the view meets, tests their boxes,
 * adds the large list, and sorts out repeats, since a primitive over several cells is found once
 * per cell.
 */
#include "spatial_index.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace solvane::preview {
namespace {

// Each layer's grid therefore has 16384 cells and 16385 row offsets.
constexpr std::int64_t kCellsPerSide = 128;
// A primitive meeting more cells than this goes on the layer's `large` list.
constexpr std::int64_t kMostCells = 64;
// Above this many candidates a query sorts them out with a bit per primitive.
constexpr std::size_t kMostSorted = 4096;

// Item boxes and views go through the same clamp, so Meets compares like with like.
ItemBox Clamped(const Box& box) { return {Clamp32(box.x1), Clamp32(box.y1), Clamp32(box.x2), Clamp32(box.y2)}; }

bool Meets(const ItemBox& box, const ItemBox& view) {
  // Closed intervals: a box that only touches the view's edge counts as meeting it.
  return box.x1 <= view.x2 && view.x1 <= box.x2 && box.y1 <= view.y2 && view.y1 <= box.y2;
}

// `found` ascending and each once.
void Settle(std::vector<std::uint32_t>& found, std::size_t primitives) {
  // Small sets are sorted. Larger ones go through a bitset sized by the primitive count, which
  // yields ascending, unique numbers in one scan. For example, 200000 primitives take 3125 words.
  if (found.size() <= kMostSorted) {
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return;
  }
  std::vector<std::uint64_t> bits((primitives + 63) / 64, 0);
  for (const std::uint32_t item : found) bits[item / 64] |= std::uint64_t{1} << (item % 64);
  found.clear();
  for (std::size_t word = 0; word < bits.size(); ++word) {
    // rest &= rest - 1 clears the lowest set bit, so the loop runs once per set bit, and
    // countr_zero gives that bit's position.
    for (std::uint64_t rest = bits[word]; rest != 0; rest &= rest - 1) {
      found.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(rest))));
    }
  }
}

}  // namespace

SpatialIndex::SpatialIndex(const DisplayList& list) : list_(&list) {
  boxes_.reserve(list.primitives.size());
  for (std::uint32_t item = 0; item < list.primitives.size(); ++item) {
    boxes_.push_back(Clamped(Bounds(list.primitives[item])));
  }
  // Later layers overwrite earlier ones, so each entry ends as the last layer listing the item.
  // Items on no layer keep kNoLayer, as do items whose last layer is number 255 or higher.
  lastLayer_.assign(list.primitives.size(), kNoLayer);
  for (std::size_t layer = 0; layer < list.layers.size(); ++layer) {
    for (const std::uint32_t item : list.layers[layer].items) {
      // The extent counts only primitives that some layer lists.
      extent_.Include(Bounds(list.primitives[item]));
      lastLayer_[item] = layer < kNoLayer ? static_cast<std::uint8_t>(layer) : kNoLayer;
    }
  }
  emptyList_ = extent_.empty;
  // An empty list gets a one-point extent at the origin, so Cells has an origin to measure from,
  // while extent() still reports empty.
  if (extent_.empty) extent_.Include(Vertex{0, 0});
  // Rounded so that 128 cells cover the extent. For example, a width of 1000 gives (1000 + 128) /
  // 128 = 8, and 128 cells of 8 span 1024.
  cellWidth_ = std::max<std::int64_t>(1, (extent_.Width() + kCellsPerSide) / kCellsPerSide);
  cellHeight_ = std::max<std::int64_t>(1, (extent_.Height() + kCellsPerSide) / kCellsPerSide);
  for (const Layer& layer : list.layers) {
    LayerGrid& grid = layers_.emplace_back();
    // Two passes: count per cell, then fill (compressed rows).
    std::vector<std::uint32_t> counts(kCellsPerSide * kCellsPerSide + 1, 0);
    const auto each = [&](auto&& visit) {
      for (const std::uint32_t item : layer.items) {
        const CellRange r = Cells(boxes_[item]);
        // Primitives over more than 64 cells are skipped in both passes. The loop after the passes
        // applies the same test to put them on `large`.
        if ((r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) > kMostCells) continue;
        for (std::int64_t y = r.y1; y <= r.y2; ++y) {
          for (std::int64_t x = r.x1; x <= r.x2; ++x) visit(static_cast<std::size_t>(y * kCellsPerSide + x), item);
        }
      }
    };
    // Counting into cell + 1 means that after the prefix sum, counts[cell] is where the cell's ids
    // begin and counts[cell + 1] is where they end.
    each([&](std::size_t cell, std::uint32_t) { ++counts[cell + 1]; });
    for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    // The starts are copied before the filling pass advances counts. After that pass, counts[cell]
    // equals cellStart[cell + 1].
    grid.cellStart = counts;
    grid.ids.resize(counts.back());
    each([&](std::size_t cell, std::uint32_t item) { grid.ids[counts[cell]++] = item; });
    for (const std::uint32_t item : layer.items) {
      const CellRange r = Cells(boxes_[item]);
      if ((r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) > kMostCells) grid.large.push_back(item);
    }
    grid.large.shrink_to_fit();
  }
}

// Gives the inclusive range of cells a box meets. Coordinates outside the extent are clamped into
// the border cells.
SpatialIndex::CellRange SpatialIndex::Cells(const ItemBox& box) const {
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
  // A view covering the whole extent takes the layer's own list with no box tests. That list may
  // be unsorted or hold repeats, which the end settles.
  if (view.x1 <= extent_.x1 && view.y1 <= extent_.y1 && view.x2 >= extent_.x2 && view.y2 >= extent_.y2) {
    const std::vector<std::uint32_t>& items = list_->layers[layer].items;
    found.assign(items.begin(), items.end());
  } else {
    const ItemBox clamped = Clamped(view);
    const CellRange r = Cells(clamped);
    for (std::int64_t y = r.y1; y <= r.y2; ++y) {
      for (std::int64_t x = r.x1; x <= r.x2; ++x) {
        const std::size_t cell = static_cast<std::size_t>(y * kCellsPerSide + x);
        for (std::uint32_t k = grid.cellStart[cell]; k < grid.cellStart[cell + 1]; ++k) {
          if (Meets(boxes_[grid.ids[k]], clamped)) found.push_back(grid.ids[k]);
        }
      }
    }
    for (const std::uint32_t item : grid.large) {
      if (Meets(boxes_[item], clamped)) found.push_back(item);
    }
  }
  // Settling only when needed: this check is linear, while Settle sorts.
  if (!std::is_sorted(found.begin(), found.end()) ||
      std::adjacent_find(found.begin(), found.end()) != found.end()) {
    Settle(found, boxes_.size());
  }
}

// Each grid row is contiguous in cellStart, so a row's id count is one difference. Every large
// primitive is added whether or not it meets the view.
std::size_t SpatialIndex::CountAbout(std::size_t layer, const Box& view) const {
  if (layer >= layers_.size() || !view.Intersects(extent_)) return 0;
  const LayerGrid& grid = layers_[layer];
  const CellRange r = Cells(Clamped(view));
  std::size_t count = grid.large.size();
  for (std::int64_t y = r.y1; y <= r.y2; ++y) {
    const std::size_t row = static_cast<std::size_t>(y * kCellsPerSide);
    // For example, cells x = 3..5 in row y give cellStart[y * 128 + 6] - cellStart[y * 128 + 3].
    count += grid.cellStart[row + static_cast<std::size_t>(r.x2) + 1] - grid.cellStart[row + static_cast<std::size_t>(r.x1)];
  }
  return count;
}

std::size_t SpatialIndex::MemoryBytes() const {
  // Capacities are counted, so reserved but unused space is included. lastLayer_ takes one byte
  // per entry.
  std::size_t bytes = boxes_.capacity() * sizeof(ItemBox) + lastLayer_.capacity();
  for (const LayerGrid& grid : layers_) {
    bytes += (grid.cellStart.capacity() + grid.ids.capacity() + grid.large.capacity()) * sizeof(std::uint32_t);
  }
  return bytes;
}

}  // namespace solvane::preview

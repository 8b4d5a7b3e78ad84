#pragma once

#include <cstdint>
#include <vector>

#include "display_list.h"

namespace solvane::preview {

// The box of one primitive as the index keeps it: 32 bits a side, clamped
// (a view is clamped the same way before it is compared, so nothing that
// meets a view is lost).
struct ItemBox {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;

  std::int64_t Width() const { return std::int64_t{x2} - x1; }
  std::int64_t Height() const { return std::int64_t{y2} - y1; }
};

// A grid over a display list's extent, per layer: each cell lists the
// primitives whose box meets it, so that a view of part of a large design
// visits only what it shows. A primitive that would fill many cells is kept
// apart and tested on every query. The index reads the list it was made
// from, which must outlive it unchanged.
class SpatialIndex {
 public:
  // A primitive drawn last on no layer the index knows of.
  static constexpr std::uint8_t kNoLayer = 255;

  SpatialIndex() = default;
  explicit SpatialIndex(const DisplayList& list);

  // The primitives (DisplayList::primitives numbers) of list.layers[layer]
  // whose box meets `view`, ascending, each once.
  void Query(std::size_t layer, const Box& view, std::vector<std::uint32_t>& found) const;
  // About how many primitives of list.layers[layer] meet `view`, cheaply:
  // what the grid's cells in view list (a primitive over several cells
  // counted in each), with no box tested. A measure of a frame's work.
  std::size_t CountAbout(std::size_t layer, const Box& view) const;
  // The box of every primitive (DisplayList::Extent, computed once).
  Box extent() const { return emptyList_ ? Box{} : extent_; }
  // The box of primitive `item` (Bounds, computed once).
  const ItemBox& BoxOf(std::uint32_t item) const { return boxes_[item]; }
  // The last layer (the one drawn last) that draws primitive `item`, or
  // kNoLayer past the 255th layer.
  std::uint8_t LastLayerOf(std::uint32_t item) const { return lastLayer_[item]; }
  // The bytes the index holds.
  std::size_t MemoryBytes() const;

 private:
  struct LayerGrid {
    std::vector<std::uint32_t> cellStart;  // cells + 1 offsets into ids
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> large;      // primitives over many cells
  };
  struct CellRange {
    std::int64_t x1, y1, x2, y2;
  };
  CellRange Cells(const ItemBox& box) const;

  const DisplayList* list_ = nullptr;
  Box extent_;
  bool emptyList_ = true;
  std::int64_t cellWidth_ = 1;
  std::int64_t cellHeight_ = 1;
  std::vector<ItemBox> boxes_;           // per primitive
  std::vector<std::uint8_t> lastLayer_;  // per primitive
  std::vector<LayerGrid> layers_;
};

}  // namespace solvane::preview

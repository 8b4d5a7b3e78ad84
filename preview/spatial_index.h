#pragma once

#include <cstdint>
#include <vector>

#include "display_list.h"

namespace solvane::preview {

// A grid over a display list's extent, per layer: each cell lists the
// primitives whose box meets it, so that a view of part of a large design
// visits only what it shows. A primitive that would fill many cells is kept
// apart and tested on every query.
class SpatialIndex {
 public:
  SpatialIndex() = default;
  explicit SpatialIndex(const DisplayList& list);

  // The indexes into list.layers[layer].items of the primitives whose box
  // meets `view`, ascending (the list's drawing order), each once.
  void Query(std::size_t layer, const Box& view, std::vector<std::uint32_t>& found) const;
  // The box of every primitive (DisplayList::Extent, computed once).
  Box extent() const { return emptyList_ ? Box{} : extent_; }
  // The box of primitive `item` of `layer` (Bounds, computed once).
  const Box& BoxOf(std::size_t layer, std::uint32_t item) const { return layers_[layer].boxes[item]; }

 private:
  struct LayerGrid {
    std::vector<std::uint32_t> cellStart;  // cells + 1 offsets into ids
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> large;      // primitives over many cells
    std::vector<Box> boxes;                // per primitive
  };
  struct CellRange {
    std::int64_t x1, y1, x2, y2;
  };
  CellRange Cells(const Box& box) const;

  Box extent_;
  bool emptyList_ = true;
  std::int64_t cellWidth_ = 1;
  std::int64_t cellHeight_ = 1;
  std::vector<LayerGrid> layers_;
};

}  // namespace solvane::preview

#include "copper_nets.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <numeric>

#include "board_box.h"
#include "board_layers.h"
#include "board_net_names.h"

namespace solvane::layout {

using pcb::BoardLine;
using pcb::BoardRecords;
using pcb::BoardVia;
using pcb::BoardModule;
using pcb::Pad;
using pcb::PadAttribute;
using pcb::PadShape;

namespace {

constexpr std::int32_t kComponentSideLayer = 15;  // F.Cu, where SMD pads are written
// Cell sizes are powers of two between these, in board units.
constexpr int kMinCellShift = 8;
constexpr int kMaxCellShift = 40;

// A point on the board, wide enough for sums of board coordinates.
struct XY {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

using Box = BoardBox;

Box Around(XY centre, std::int64_t halfX, std::int64_t halfY) {
  return {centre.x - halfX, centre.y - halfY, centre.x + halfX, centre.y + halfY};
}

XY At(BoardPoint point) { return {point.x.value, point.y.value}; }

// Half a size, rounded up: a box of that half-size holds the whole item.
std::int64_t HalfUp(std::int64_t size) { return (std::abs(size) + 1) / 2; }

double Squared(double value) { return value * value; }

// Whether `p` lies within `halfWidth` of the segment from `a` to `b`.
bool NearSegment(XY p, XY a, XY b, double halfWidth) {
  // Most candidates are far away: their box says so without a division.
  const double px0 = static_cast<double>(p.x);
  const double py0 = static_cast<double>(p.y);
  if (px0 < static_cast<double>(std::min(a.x, b.x)) - halfWidth ||
      px0 > static_cast<double>(std::max(a.x, b.x)) + halfWidth ||
      py0 < static_cast<double>(std::min(a.y, b.y)) - halfWidth ||
      py0 > static_cast<double>(std::max(a.y, b.y)) + halfWidth) {
    return false;
  }
  const double dx = static_cast<double>(b.x - a.x);
  const double dy = static_cast<double>(b.y - a.y);
  const double px = static_cast<double>(p.x - a.x);
  const double py = static_cast<double>(p.y - a.y);
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Squared(px - t * dx) + Squared(py - t * dy) <= Squared(halfWidth);
}

bool InsidePad(XY p, const CopperPad& pad) {
  // Doubled distances from the centre, so that odd sizes stay exact.
  const double dx = 2.0 * std::abs(static_cast<double>(p.x - pad.x));
  const double dy = 2.0 * std::abs(static_cast<double>(p.y - pad.y));
  if (dx > pad.sizeX || dy > pad.sizeY) return false;
  switch (pad.shape) {
    case PadShape::Rect:
      return true;
    case PadShape::Round:  // KiCad draws a circle of the pad's X size
      return Squared(dx) + Squared(dy) <= Squared(pad.sizeX);
    case PadShape::Oval: {  // two half circles joined along the longer side
      const double narrow = std::min(pad.sizeX, pad.sizeY);
      const double ox = std::max(0.0, dx - (pad.sizeX - narrow));
      const double oy = std::max(0.0, dy - (pad.sizeY - narrow));
      return Squared(ox) + Squared(oy) <= Squared(narrow);
    }
  }
  return false;
}

bool PadOnLayer(const CopperPad& pad, std::int32_t layer) {
  return pad.throughHole || layer == kComponentSideLayer;
}

// Disjoint sets of items with path halving; the root is the smallest
// index of its set, so the sets do not depend on the order of the unions.
class UnionFind {
 public:
  explicit UnionFind(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0u); }
  std::uint32_t Find(std::uint32_t item) {
    while (parent_[item] != item) {
      parent_[item] = parent_[parent_[item]];
      item = parent_[item];
    }
    return item;
  }
  void Join(std::uint32_t a, std::uint32_t b) {
    a = Find(a);
    b = Find(b);
    if (a < b) parent_[b] = a;
    if (b < a) parent_[a] = b;
  }

 private:
  std::vector<std::uint32_t> parent_;
};

// Items by the grid cells they cover. A cell's items live in a hash bucket
// (cells that share a bucket share its items; a query checks each item's
// shape anyway), laid out in one array bucket after bucket.
class CellIndex {
 public:
  // `cover(item, shift, add)` calls add(cellX, cellY) for every cell of
  // 2^shift board units the item covers.
  template <typename Cover>
  CellIndex(std::span<const std::uint32_t> items, int cellShift, Cover& cover)
      : shift_(cellShift), bucketMask_(std::bit_ceil(std::max<std::size_t>(items.size(), 1)) - 1) {
    starts_.assign(bucketMask_ + 2, 0);
    for (const std::uint32_t item : items) {
      cover(item, shift_, [&](std::int64_t cx, std::int64_t cy) { ++starts_[Bucket(cx, cy) + 1]; });
    }
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    items_.resize(starts_.back());
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (const std::uint32_t item : items) {
      cover(item, shift_, [&](std::int64_t cx, std::int64_t cy) { items_[next[Bucket(cx, cy)]++] = item; });
    }
  }

  // The items of the cell that holds `p`, and maybe others.
  std::span<const std::uint32_t> Near(XY p) const {
    const std::size_t bucket = Bucket(p.x >> shift_, p.y >> shift_);
    return {items_.data() + starts_[bucket], starts_[bucket + 1] - starts_[bucket]};
  }

 private:
  std::size_t Bucket(std::int64_t cx, std::int64_t cy) const {
    const std::uint64_t hash = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^
                               static_cast<std::uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>((hash ^ (hash >> 29)) & bucketMask_);
  }

  int shift_;
  std::size_t bucketMask_;
  std::vector<std::size_t> starts_;
  std::vector<std::uint32_t> items_;
};

// The smallest cell shift whose cells are at least `size` board units wide.
int ShiftCovering(std::int64_t size) {
  int shift = kMinCellShift;
  while (shift < kMaxCellShift && (std::int64_t{1} << shift) < size) ++shift;
  return shift;
}

// Items in grids of several cell sizes: each item in the grid of the board's
// cell size, or of cells as wide as the item when it is wider (a very wide
// track, a large pad), so that an item covers a few cells per cell of its
// length however wide it is. A query looks at one bucket of each grid.
class LayeredIndex {
 public:
  // `widthOf(item)` is the item's width across its length (a track's width,
  // a box's larger side); `cover` as CellIndex's.
  template <typename WidthOf, typename Cover>
  LayeredIndex(std::uint32_t items, int boardShift, WidthOf widthOf, Cover cover) {
    std::map<int, std::vector<std::uint32_t>> byShift;
    for (std::uint32_t item = 0; item < items; ++item) {
      byShift[std::max(boardShift, ShiftCovering(widthOf(item)))].push_back(item);
    }
    for (const auto& [shift, members] : byShift) levels_.emplace_back(members, shift, cover);
  }

  // Calls visit(item) for the items of the cells that hold `p`, and maybe others.
  template <typename Visit>
  void ForEachNear(XY p, Visit&& visit) const {
    for (const CellIndex& level : levels_) {
      for (const std::uint32_t item : level.Near(p)) visit(item);
    }
  }

 private:
  std::vector<CellIndex> levels_;
};

// Calls add(cx, cy) for every cell of `box`.
template <typename Add>
void CoverBox(const Box& box, int shift, Add&& add) {
  for (std::int64_t cy = box.y1 >> shift; cy <= box.y2 >> shift; ++cy) {
    for (std::int64_t cx = box.x1 >> shift; cx <= box.x2 >> shift; ++cx) add(cx, cy);
  }
}

// A track covers the cells along it: it is cut into pieces no longer than a
// cell, each covering the cells of its own box widened by half the width.
template <typename Add>
void CoverTrack(const BoardLine& track, int shift, Add&& add) {
  const XY a = At(track.from);
  const XY b = At(track.to);
  const std::int64_t half = HalfUp(track.width) + 1;  // +1: the pieces' ends are rounded
  const std::int64_t length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  const std::int64_t pieces = (length >> shift) + 1;
  XY start = a;
  for (std::int64_t piece = 1; piece <= pieces; ++piece) {
    const XY end{a.x + (b.x - a.x) * piece / pieces, a.y + (b.y - a.y) * piece / pieces};
    const Box box{std::min(start.x, end.x) - half, std::min(start.y, end.y) - half,
                  std::max(start.x, end.x) + half, std::max(start.y, end.y) + half};
    CoverBox(box, shift, add);
    start = end;
  }
}

// A cell about as large as the board's area shared out among its items,
// rounded up to a power of two.
int CellShift(const Box& board, std::size_t items) {
  if (board.empty() || items == 0) return kMinCellShift;
  const double area = static_cast<double>(board.x2 - board.x1 + 1) * static_cast<double>(board.y2 - board.y1 + 1);
  const double side = std::sqrt(area / static_cast<double>(items));
  int shift = kMinCellShift;
  while (shift < kMaxCellShift && static_cast<double>(std::int64_t{1} << shift) < side) ++shift;
  return shift;
}

// What a group of connected items has met: no pad with a net yet, pads of one
// net, or pads of several.
struct GroupNet {
  std::int32_t net = 0;
  bool several = false;

  void Meet(std::int32_t padNet) {
    if (net == 0) {
      net = padNet;
    } else if (net != padNet) {
      several = true;
    }
  }
  void Meet(const GroupNet& other) {
    if (other.net != 0) Meet(other.net);
    several = several || other.several;
  }
};

// A point on one copper layer (-1: every layer, for a via), or a pad's centre
// on the layers of its kind, as a key: the items at one place are looked up
// once, however many ends or pads share it.
struct PlaceKey {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int32_t layer = 0;
  bool operator==(const PlaceKey&) const = default;
};

struct PlaceKeyHash {
  std::size_t operator()(const PlaceKey& key) const {
    const std::uint64_t hash = static_cast<std::uint64_t>(key.x) * 0x9E3779B97F4A7C15ull ^
                               static_cast<std::uint64_t>(key.y) * 0xC2B2AE3D27D4EB4Full ^
                               static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.layer));
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
};

}  // namespace

CopperNets ConnectCopper(const BoardRecords& records, std::span<const CopperPad> pads) {
  const auto& tracks = records.tracks();
  const auto& vias = records.vias();
  CopperNets result;
  result.tracks.assign(tracks.size(), 0);
  result.vias.assign(vias.size(), 0);

  // Items: the copper tracks, then the vias, then the pads.
  std::vector<std::uint32_t> copper;  // index into tracks
  for (std::uint32_t i = 0; i < tracks.size(); ++i) {
    if (IsCopperLayer(tracks[i].kicadLayer)) copper.push_back(i);
  }
  const auto trackCount = static_cast<std::uint32_t>(copper.size());
  const auto viaCount = static_cast<std::uint32_t>(vias.size());
  const auto firstPad = trackCount + viaCount;
  const auto itemCount = static_cast<std::uint32_t>(firstPad + pads.size());
  if (trackCount == 0 && viaCount == 0) return result;

  const auto viaBox = [&](std::uint32_t via) {
    const std::int64_t half = HalfUp(vias[via].diameter);
    return Around(At(vias[via].at), half, half);
  };
  const auto padBox = [&](std::uint32_t pad) {
    const CopperPad& p = pads[pad];
    return Around({p.x, p.y}, HalfUp(p.sizeX), HalfUp(p.sizeY));
  };
  Box board;
  for (const std::uint32_t track : copper) {
    const BoardLine& line = tracks[track];
    const std::int64_t half = HalfUp(line.width);
    board.Add(Around(At(line.from), half, half));
    board.Add(Around(At(line.to), half, half));
  }
  for (std::uint32_t via = 0; via < viaCount; ++via) board.Add(viaBox(via));
  for (std::uint32_t pad = 0; pad < pads.size(); ++pad) board.Add(padBox(pad));

  const LayeredIndex index(
      itemCount, CellShift(board, itemCount),
      [&](std::uint32_t item) -> std::int64_t {
        if (item < trackCount) return std::int64_t{tracks[copper[item]].width} + 2;
        const Box box = item < firstPad ? viaBox(item - trackCount) : padBox(item - firstPad);
        return std::max(box.x2 - box.x1, box.y2 - box.y1) + 1;
      },
      [&](std::uint32_t item, int shift, auto&& add) {
        if (item < trackCount) {
          CoverTrack(tracks[copper[item]], shift, add);
        } else if (item < firstPad) {
          CoverBox(viaBox(item - trackCount), shift, add);
        } else {
          CoverBox(padBox(item - firstPad), shift, add);
        }
      });

  UnionFind groups(firstPad);
  std::vector<std::pair<std::uint32_t, GroupNet>> padNets;  // (track or via, the nets of pads it touches)
  // What lies at `p` on `layer` (-1: every copper layer): calls track(other),
  // via(other) and pad(index) for the items whose shape holds `p`.
  const auto visit = [&](XY p, std::int32_t layer, auto&& track, auto&& via, auto&& pad) {
    index.ForEachNear(p, [&](std::uint32_t other) {
      if (other < trackCount) {
        const BoardLine& line = tracks[copper[other]];
        if ((layer < 0 || line.kicadLayer == layer) && NearSegment(p, At(line.from), At(line.to), line.width / 2.0)) {
          track(other);
        }
      } else if (other < firstPad) {
        const BoardVia& v = vias[other - trackCount];
        if (Squared(2.0 * static_cast<double>(p.x - v.at.x.value)) +
                Squared(2.0 * static_cast<double>(p.y - v.at.y.value)) <=
            Squared(v.diameter)) {
          via(other);
        }
      } else {
        const CopperPad& found = pads[other - firstPad];
        if ((layer < 0 || PadOnLayer(found, layer)) && InsidePad(p, found)) pad(other - firstPad);
      }
    });
  };
  // The ends of every track, and the centre of every via, join what they lie
  // on. Ends at one place on one layer all lie on each other: the first of
  // them looks, the others join it.
  std::unordered_map<PlaceKey, std::uint32_t, PlaceKeyHash> looked;  // place -> the item that looked there
  const auto joinAt = [&](std::uint32_t item, std::int32_t layer, XY p) {
    const auto [first, added] = looked.try_emplace(PlaceKey{p.x, p.y, layer}, item);
    if (!added) {
      groups.Join(item, first->second);
      return;
    }
    const auto join = [&](std::uint32_t other) {
      if (other != item) groups.Join(item, other);
    };
    visit(p, layer, join, join, [&](std::uint32_t pad) {
      GroupNet net;
      net.Meet(pads[pad].net);
      padNets.emplace_back(item, net);
    });
  };
  for (std::uint32_t item = 0; item < trackCount; ++item) {
    const BoardLine& line = tracks[copper[item]];
    joinAt(item, line.kicadLayer, At(line.from));
    joinAt(item, line.kicadLayer, At(line.to));
  }
  for (std::uint32_t via = 0; via < viaCount; ++via) joinAt(trackCount + via, -1, At(vias[via].at));
  // A pad's centre on a track or via gives it the pad's net, as KiCad
  // connects it. Pads of one kind at one place touch the same items: their
  // nets are gathered first and each place is looked at once.
  std::unordered_map<PlaceKey, std::size_t, PlaceKeyHash> padPlaces;  // place -> index into padPlaceNets
  std::vector<std::pair<std::uint32_t, GroupNet>> padPlaceNets;       // (a pad there, the nets of them all)
  for (std::uint32_t pad = 0; pad < pads.size(); ++pad) {
    const CopperPad& p = pads[pad];
    const PlaceKey key{p.x, p.y, p.throughHole ? -1 : kComponentSideLayer};
    const auto [place, added] = padPlaces.try_emplace(key, padPlaceNets.size());
    if (added) padPlaceNets.emplace_back(pad, GroupNet{});
    padPlaceNets[place->second].second.Meet(p.net);
  }
  for (const auto& placeNets : padPlaceNets) {
    // Named members, not a structured binding: clang before 16 cannot capture one.
    const CopperPad& p = pads[placeNets.first];
    const GroupNet& nets = placeNets.second;
    const auto touch = [&](std::uint32_t other) {
      const std::int32_t layer = other < trackCount ? tracks[copper[other]].kicadLayer : -1;
      if (layer < 0 || PadOnLayer(p, layer)) padNets.emplace_back(other, nets);
    };
    visit(XY{p.x, p.y}, -1, touch, touch, [](std::uint32_t) {});
  }

  std::vector<GroupNet> groupNets(firstPad);
  for (const auto& [item, nets] : padNets) groupNets[groups.Find(item)].Meet(nets);
  const auto netOf = [&](std::uint32_t item) {
    const GroupNet& group = groupNets[groups.Find(item)];
    return group.several ? 0 : group.net;
  };
  for (std::uint32_t item = 0; item < trackCount; ++item) result.tracks[copper[item]] = netOf(item);
  for (std::uint32_t via = 0; via < viaCount; ++via) result.vias[via] = netOf(trackCount + via);
  return result;
}

std::vector<CopperPad> CopperPads(const BoardRecords& records, std::span<const FreeFootprint> freeFootprints) {
  std::vector<CopperPad> pads;
  const auto add = [&pads](std::int64_t x, std::int64_t y, const Pad& pad) {
    if (!PadHasNet(pad)) return;
    pads.push_back({x, y, pad.sizeX, pad.sizeY, pad.shape, pad.attribute != PadAttribute::Smd, pad.net});
  };
  for (const BoardModule& module : records.modules()) {
    for (const Pad& pad : module.pads) {
      add(std::int64_t{module.placement.x.value} + pad.boardOffset.x.value,
          std::int64_t{module.placement.y.value} + pad.boardOffset.y.value, pad);
    }
  }
  for (const FreeFootprint& free : freeFootprints) add(free.x, free.y, free.pad);
  return pads;
}

}  // namespace solvane::layout

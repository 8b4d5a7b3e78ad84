#include "copper_nets.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

#include "board_box.h"
#include "kicad_layers.h"

namespace solvane::pcb {
namespace {

constexpr std::int32_t kComponentSideLayer = 15;  // F.Cu, where SMD pads are written
// Cell sizes are powers of two between these, in board units.
constexpr int kMinCellShift = 8;
constexpr int kMaxCellShift = 24;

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
  // `cover(item, add)` calls add(cellX, cellY) for every cell the item covers.
  template <typename Cover>
  CellIndex(std::uint32_t items, int cellShift, Cover cover)
      : shift_(cellShift), bucketMask_(std::bit_ceil(std::max<std::size_t>(items, 1)) - 1) {
    starts_.assign(bucketMask_ + 2, 0);
    for (std::uint32_t item = 0; item < items; ++item) {
      cover(item, [&](std::int64_t cx, std::int64_t cy) { ++starts_[Bucket(cx, cy) + 1]; });
    }
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    items_.resize(starts_.back());
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (std::uint32_t item = 0; item < items; ++item) {
      cover(item, [&](std::int64_t cx, std::int64_t cy) { items_[next[Bucket(cx, cy)]++] = item; });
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
    board.Add(Around(At(line.from), 0, 0));
    board.Add(Around(At(line.to), 0, 0));
  }
  for (std::uint32_t via = 0; via < viaCount; ++via) board.Add(viaBox(via));
  for (std::uint32_t pad = 0; pad < pads.size(); ++pad) board.Add(padBox(pad));

  const int shift = CellShift(board, itemCount);
  const CellIndex index(itemCount, shift, [&](std::uint32_t item, auto&& add) {
    if (item < trackCount) {
      CoverTrack(tracks[copper[item]], shift, add);
    } else if (item < firstPad) {
      CoverBox(viaBox(item - trackCount), shift, add);
    } else {
      CoverBox(padBox(item - firstPad), shift, add);
    }
  });

  UnionFind groups(firstPad);
  std::vector<std::pair<std::uint32_t, std::int32_t>> padNets;  // (track or via, net of a pad it touches)
  // What lies at `p` on `layer` (-1: every copper layer): calls track(other),
  // via(other) and pad(index) for the items whose shape holds `p`.
  const auto visit = [&](XY p, std::int32_t layer, auto&& track, auto&& via, auto&& pad) {
    for (const std::uint32_t other : index.Near(p)) {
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
    }
  };
  // The ends of every track, and the centre of every via, join what they lie on.
  const auto joinAt = [&](std::uint32_t item, std::int32_t layer, XY p) {
    const auto join = [&](std::uint32_t other) {
      if (other != item) groups.Join(item, other);
    };
    visit(p, layer, join, join, [&](std::uint32_t pad) { padNets.emplace_back(item, pads[pad].net); });
  };
  for (std::uint32_t item = 0; item < trackCount; ++item) {
    const BoardLine& line = tracks[copper[item]];
    joinAt(item, line.kicadLayer, At(line.from));
    joinAt(item, line.kicadLayer, At(line.to));
  }
  for (std::uint32_t via = 0; via < viaCount; ++via) joinAt(trackCount + via, -1, At(vias[via].at));
  // A pad's centre on a track or via gives it the pad's net, as KiCad connects it.
  for (std::uint32_t pad = 0; pad < pads.size(); ++pad) {
    const CopperPad& p = pads[pad];
    const auto touch = [&](std::uint32_t other) {
      const std::int32_t layer = other < trackCount ? tracks[copper[other]].kicadLayer : -1;
      if (layer < 0 || PadOnLayer(p, layer)) padNets.emplace_back(other, p.net);
    };
    visit(XY{p.x, p.y}, -1, touch, touch, [](std::uint32_t) {});
  }

  std::vector<GroupNet> groupNets(firstPad);
  for (const auto& [item, net] : padNets) groupNets[groups.Find(item)].Meet(net);
  const auto netOf = [&](std::uint32_t item) {
    const GroupNet& group = groupNets[groups.Find(item)];
    return group.several ? 0 : group.net;
  };
  for (std::uint32_t item = 0; item < trackCount; ++item) result.tracks[copper[item]] = netOf(item);
  for (std::uint32_t via = 0; via < viaCount; ++via) result.vias[via] = netOf(trackCount + via);
  return result;
}

}  // namespace solvane::pcb

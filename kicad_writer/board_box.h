#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace solvane::pcb {

// A rectangle of board units, both corners inside; empty until something is
// added to it. Board coordinates and their sums fit its 64 bits.
struct BoardBox {
  std::int64_t x1 = std::numeric_limits<std::int64_t>::max();
  std::int64_t y1 = std::numeric_limits<std::int64_t>::max();
  std::int64_t x2 = std::numeric_limits<std::int64_t>::min();
  std::int64_t y2 = std::numeric_limits<std::int64_t>::min();

  bool empty() const { return x1 > x2; }
  // Grows to hold `other` as well; an empty box adds nothing.
  void Add(const BoardBox& other) {
    x1 = std::min(x1, other.x1);
    y1 = std::min(y1, other.y1);
    x2 = std::max(x2, other.x2);
    y2 = std::max(y2, other.y2);
  }
  // Grows to hold the point (x, y) and everything within `reach` of it, square.
  void Add(std::int64_t x, std::int64_t y, std::int64_t reach = 0) { Add(BoardBox{x - reach, y - reach, x + reach, y + reach}); }
};

}  // namespace solvane::pcb

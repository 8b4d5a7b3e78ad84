// The spatial index finds exactly the primitives a view meets, in drawing order.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "spatial_index.h"

namespace solvane::testing {
namespace {

using namespace preview;

// Deterministic pseudo-random numbers (a linear congruential generator).
struct Numbers {
  std::uint64_t state;
  std::int64_t Next(std::int64_t limit) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::int64_t>((state >> 33) % static_cast<std::uint64_t>(limit));
  }
};

TEST(SpatialIndex, QueriesFindWhatABruteForceSearchFinds) {
  Numbers random{7};
  DisplayList list;
  list.layers.resize(2);
  for (int i = 0; i < 3000; ++i) {
    const Vertex a = Vertex::Clamped(random.Next(100000), random.Next(50000));
    list.Add(i % 2, Line(a, Vertex::Clamped(a.x + random.Next(2000), a.y + random.Next(2000)), 10));
  }
  list.Add(0, Line({0, 0}, {100000, 50000}, 10));  // across every cell
  const SpatialIndex index(list);
  std::vector<std::uint32_t> found;
  for (int q = 0; q < 200; ++q) {
    Box view;
    view.Include(Vertex::Clamped(random.Next(120000) - 10000, random.Next(60000) - 5000));
    view.Include(Vertex::Clamped(view.x1 + random.Next(30000), view.y1 + random.Next(30000)));
    for (std::size_t layer = 0; layer < 2; ++layer) {
      std::vector<std::uint32_t> expected;
      for (const std::uint32_t item : list.layers[layer].items) {
        if (Bounds(list.primitives[item]).Intersects(view)) expected.push_back(item);
      }
      index.Query(layer, view, found);
      EXPECT_EQ(found, expected) << q << " " << layer;
      // The cheap count: never fewer than meet the view, nothing off the drawing.
      EXPECT_GE(index.CountAbout(layer, view), found.size()) << q << " " << layer;
      if (!view.Intersects(list.Extent())) {
        EXPECT_EQ(index.CountAbout(layer, view), 0u) << q;
      }
    }
  }
  Box everything = list.Extent();
  index.Query(0, everything, found);
  EXPECT_EQ(found.size(), list.layers[0].items.size());
}

}  // namespace
}  // namespace solvane::testing

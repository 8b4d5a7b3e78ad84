// The preview's frame painter: at each scale it draws what must be seen
// (hairlines, dots, texts as letters, bars or nothing), and shapes far larger
// than the view are cut to it.
#include "preview_frame.h"

#include <QImage>

#include <gtest/gtest.h>

#include "display_list.h"
#include "spatial_index.h"

namespace solvane::ui {
namespace {

using preview::Vertex;

constexpr QRgb kBackground = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

QImage Render(const preview::DisplayList& list, FrameView view, QSize size) {
  QImage frame(size, QImage::Format_RGB32);
  frame.fill(kBackground);
  const preview::SpatialIndex index(list);
  FramePainter painter;
  painter.Paint(frame, list, index, std::vector<bool>(list.layers.size(), true), view);
  return frame;
}

preview::DisplayList OnePrimitive(const preview::Primitive& p) {
  preview::DisplayList list;
  list.background = "#000000";
  list.layers.push_back({"A", "#FF0000", {}});
  list.Add(0, p);
  return list;
}

struct Pixels {
  int full = 0;    // exactly the layer's colour
  int tinted = 0;  // not the background
};

Pixels Count(const QImage& image) {
  Pixels count;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      count.full += pixel == kRed ? 1 : 0;
      count.tinted += pixel != kBackground ? 1 : 0;
    }
  }
  return count;
}

preview::Primitive Arc(Vertex centre, Vertex from, Vertex to, std::int64_t radius, std::int64_t width) {
  preview::Primitive arc;
  arc.shape = preview::Shape::arc;
  arc.a = centre;
  arc.b = from;
  arc.c = to;
  arc.radius = radius;
  arc.width = width;
  arc.increasing = true;
  return arc;
}

TEST(FramePainter, EachScaleDrawsWhatMustBeSeen) {
  constexpr QSize kFrame(200, 100);
  const FrameView far{{0, 0}, 0.02};  // 50 units a pixel: the 10,000 x 5,000 area fills the frame
  const auto text = [](std::int64_t height) {
    return preview::Text("HELLO", {2000, 2500}, height, preview::TextAnchor::start, preview::TextBaseline::bottom);
  };
  struct Case {
    const char* name;
    preview::Primitive primitive;
    FrameView view;
    int fullAtLeast;    // pixels exactly the layer's colour
    int fullAtMost;
    int tintedAtLeast;  // pixels not the background
    int tintedAtMost;
  };
  constexpr int kAll = 200 * 100;
  const Case cases[] = {
      {"a stroke under a pixel is a hairline across the frame", preview::Line({0, 500}, {10000, 500}, 10), far, 190,
       210, 190, 210},
      {"a pad under two pixels is a dot", preview::Circle({5000, 2500}, 20, 0, true), far, 1, 4, 1, 4},
      {"a text under three pixels is left out", text(100), far, 0, 0, 0, 0},
      {"a text of a few pixels is a faint bar, no letters", text(250), far, 0, 0, 10, 5 * 30},
      {"a readable text is drawn as letters", text(1000), far, 0, kAll, 40, 20 * 100},
      {"a stroke wider than the view fills it", preview::Line({-1000000, 0}, {1000000, 0}, 100000),
       {{-50, -25}, 2.0}, kAll, kAll, kAll, kAll},
      {"an arc of large radius shows where it crosses the view",
       Arc({0, 0}, {1000000, 0}, {0, 1000000}, 1000000, 10), {{707107 - 100, 707107 - 50}, 1.0}, 500, kAll, 500, 200 * 50},
  };
  for (const Case& c : cases) {
    const Pixels count = Count(Render(OnePrimitive(c.primitive), c.view, kFrame));
    EXPECT_GE(count.full, c.fullAtLeast) << c.name;
    EXPECT_LE(count.full, c.fullAtMost) << c.name;
    EXPECT_GE(count.tinted, c.tintedAtLeast) << c.name;
    EXPECT_LE(count.tinted, c.tintedAtMost) << c.name;
  }
}

// A pad on every copper layer is one primitive: drawn on the last visible
// layer only, so that the layers beneath do not show through it.
TEST(FramePainter, APrimitiveOnSeveralLayersIsDrawnOnTheLastVisibleOne) {
  preview::DisplayList list;
  list.layers.push_back({"B.Cu", "#0000FF", {}});
  list.layers.push_back({"F.Cu", "#FF0000", {}});
  const std::uint32_t pad = list.primitives.Add(preview::Rectangle({0, 0}, {1000, 1000}, 0, true));
  list.layers[0].items.push_back(pad);
  list.layers[1].items.push_back(pad);
  const preview::SpatialIndex index(list);
  FramePainter painter;
  for (const bool frontVisible : {true, false}) {
    QImage frame(100, 100, QImage::Format_RGB32);
    frame.fill(kBackground);
    painter.Paint(frame, list, index, {true, frontVisible}, {{-500, -500}, 0.05});
    const QRgb centre = frame.pixel(50, 50);
    EXPECT_EQ(centre, frontVisible ? kRed : 0xFF0000FF) << frontVisible;
  }
}

}  // namespace
}  // namespace solvane::ui

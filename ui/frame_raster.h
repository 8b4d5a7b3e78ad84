#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRgb>

namespace solvane::ui {

// Paints one colour straight into an opaque frame (QImage::Format_RGB32):
// convex polygons antialiased (four samples down each pixel row, the exact
// cover across it), hairlines and dots as whole pixels. Only the edges of a
// polygon are blended as it comes; the pixels it covers in full are marked
// in a bit mask and set once at Finish, so that a thousand wide strokes
// over one another cost the pixels they cover together, not each.
class FrameRaster {
 public:
  // Paints into `frame` (which must stay until Finish) in `colour`.
  void Start(QImage& frame, QRgb colour);
  // Sets the pixels marked inside the polygons so far.
  void Finish();

  // Fills the convex polygon `points` (either way round; three points or
  // more). `strength` (0-255) scales its cover: 255 paints the colour.
  void FillConvex(std::span<const QPointF> points, int strength = 255);
  // Sets every pixel the line passes through, one per step along its longer
  // axis; a thicker line, `thickness` pixels across that axis about it.
  void Hairline(const QLineF& line, int thickness = 1);
  // Sets the `size` x `size` pixels from (x, y).
  void Dot(int x, int y, int size);

 private:
  // Whether pixel (x, y) is the colour already or marked to be.
  bool Settled(int x, int y) const;
  // Lays the colour over pixel (x, y) with `cover` (0-255).
  void Cover(int x, int y, int cover);
  // Marks the pixels [from, to) of row y as covered in full.
  void Mark(int y, int from, int to);

  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  QRgb colour_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<double> left_;   // per sample row of the polygon in hand
  std::vector<double> right_;
  std::vector<std::uint64_t> marks_;  // a bit per pixel, rows of wordsPerRow_ words
  int wordsPerRow_ = 0;
  std::vector<int> firstWord_;  // per row, the marked words' range
  std::vector<int> lastWord_;
};

}  // namespace solvane::ui

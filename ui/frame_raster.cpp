/*
 * Draws single-colour shapes straight into the pixels of a 32-bit QImage: anti-aliased convex
 * polygons, thick straight lines and square dots. Start binds the image and colour and must come
 * first; Finish must come last. FillConvex samples each pixel row at four heights and blends edge
 * pixels at once. At full strength it only records the interior in a per-row bit mask, which
 * Finish paints as runs and clears. Settled lets overlapping shapes skip pixels that are already
 * the colour or already marked.
 */
#include "frame_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace solvane::ui {
namespace {

constexpr int kSamples = 4;  // sample rows down each pixel row

// `colour` laid over `under` with `cover` (0-255), the red and blue
// channels together, then green.
QRgb Blend(QRgb colour, QRgb under, std::uint32_t cover) {
  const std::uint32_t rest = 255 - cover;
  std::uint32_t redBlue = (colour & 0xFF00FF) * cover + (under & 0xFF00FF) * rest + 0x800080;
  // Adding the high byte back before the shift divides by 255 with rounding, two channels per
  // word: a channel of 200 over 100 at cover 128 gives 38428, and (38428 + 150) >> 8 = 150, as
  // 38300 / 255 does.
  redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  std::uint32_t green = (colour & 0xFF00) * cover + (under & 0xFF00) * rest + 0x8000;
  green = ((green + ((green >> 8) & 0xFF00)) >> 8) & 0xFF00;
  return 0xFF000000 | redBlue | green;
}

}  // namespace

void FrameRaster::Start(QImage& frame, QRgb colour) {
  bits_ = frame.bits();
  stride_ = frame.bytesPerLine();
  // Alpha is forced to 255, as Blend also returns it, so the exact comparison in Settled matches
  // pixels written either way.
  colour_ = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
  width_ = frame.width();
  height_ = frame.height();
  wordsPerRow_ = (width_ + 63) / 64;
  const auto words = static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height_);
  // The arrays are rebuilt only when the size in words changes, e.g. width 100 needs 2 words per
  // row; otherwise they are reused and rely on Finish having cleared every mark and reset each
  // row's bounds.
  if (marks_.size() != words) {
    marks_.assign(words, 0);
    firstWord_.assign(static_cast<std::size_t>(height_), wordsPerRow_);
    lastWord_.assign(static_cast<std::size_t>(height_), -1);
  }
}

void FrameRaster::Mark(int y, int from, int to) {
  if (from >= to) return;
  std::uint64_t* const row = marks_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_);
  const int first = from / 64, last = (to - 1) / 64;
  // For from = 3 and to = 10, both ends fall in word 0: head keeps bits 3 and up, tail (a shift of
  // 54) keeps bits 0 to 9, so pixels 3 to 9 are marked.
  const std::uint64_t head = ~std::uint64_t{0} << (from % 64);
  const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (to - 1) % 64);
  if (first == last) {
    row[first] |= head & tail;
  } else {
    row[first] |= head;
    std::fill(row + first + 1, row + last, ~std::uint64_t{0});
    row[last] |= tail;
  }
  firstWord_[static_cast<std::size_t>(y)] = std::min(firstWord_[static_cast<std::size_t>(y)], first);
  lastWord_[static_cast<std::size_t>(y)] = std::max(lastWord_[static_cast<std::size_t>(y)], last);
}

void FrameRaster::Finish() {
  for (int y = 0; y < height_; ++y) {
    const auto at = static_cast<std::size_t>(y);
    if (lastWord_[at] < 0) continue;
    std::uint64_t* const row = marks_.data() + at * static_cast<std::size_t>(wordsPerRow_);
    QRgb* const line = reinterpret_cast<QRgb*>(bits_ + y * stride_);
    for (int word = firstWord_[at]; word <= lastWord_[at]; ++word) {
      std::uint64_t bits = std::exchange(row[word], 0);
      // Each run of marked pixels at once.
      while (bits != 0) {
        const int start = std::countr_zero(bits);
        const int length = std::countr_one(bits >> start);
        std::fill(line + word * 64 + start, line + word * 64 + start + length, colour_);
        // The bits up to the end of the run are dropped; a run reaching bit 63 empties the word,
        // because a shift by 64 is undefined. For 0b01110000 the run starts at 4 with length 3,
        // and the mask then leaves 0.
        bits = length + start >= 64 ? 0 : bits & (~std::uint64_t{0} << (start + length));
      }
    }
    firstWord_[at] = wordsPerRow_;
    lastWord_[at] = -1;
  }
}

bool FrameRaster::Settled(int x, int y) const {
  if (reinterpret_cast<const QRgb*>(bits_ + y * stride_)[x] == colour_) return true;
  const std::uint64_t word = marks_[static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_) + x / 64];
  return ((word >> (x % 64)) & 1) != 0;
}

void FrameRaster::Cover(int x, int y, int cover) {
  if (cover <= 0) return;
  QRgb& pixel = reinterpret_cast<QRgb*>(bits_ + y * stride_)[x];
  pixel = cover >= 255 ? colour_ : Blend(colour_, pixel, static_cast<std::uint32_t>(cover));
}

void FrameRaster::FillConvex(std::span<const QPointF> points, int strength) {
  if (points.size() < 3 || strength <= 0) return;
  double top = points[0].y(), bottom = top;
  for (const QPointF& p : points) {
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  // Negated comparisons make a NaN coordinate return too; the polygon must reach into rows 0 to
  // height - 1.
  if (!(top < height_) || !(bottom > 0)) return;
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
  if (y0 >= y1) return;
  // Where each sample row enters and leaves the polygon.
  const int rows = (y1 - y0) * kSamples;
  left_.assign(static_cast<std::size_t>(rows), std::numeric_limits<double>::infinity());
  right_.assign(static_cast<std::size_t>(rows), -std::numeric_limits<double>::infinity());
  for (std::size_t i = 0; i < points.size(); ++i) {
    QPointF a = points[i], b = points[(i + 1) % points.size()];
    if (a.y() == b.y()) continue;
    if (a.y() > b.y()) std::swap(a, b);
    // An edge sets the sample rows whose centres, y0 + (k + 0.5) / 4, lie in [a.y, b.y): with y0 =
    // 0 and a.y = 1.2, 4.8 - 0.5 rounds up to k0 = 5, centre 1.375, while k = 4 would be centred
    // at 1.125.
    const int k0 = std::max(0, static_cast<int>(std::ceil((a.y() - y0) * kSamples - 0.5)));
    const int k1 = std::min(rows, static_cast<int>(std::ceil((b.y() - y0) * kSamples - 0.5)));
    const double slope = (b.x() - a.x()) / (b.y() - a.y());
    for (int k = k0; k < k1; ++k) {
      const double x = a.x() + (y0 + (k + 0.5) / kSamples - a.y()) * slope;
      // For a convex polygon the smallest and largest crossings on a sample row bound its inside
      // span.
      left_[static_cast<std::size_t>(k)] = std::min(left_[static_cast<std::size_t>(k)], x);
      right_[static_cast<std::size_t>(k)] = std::max(right_[static_cast<std::size_t>(k)], x);
    }
  }
  for (int row = 0; row < y1 - y0; ++row) {
    double from[kSamples], to[kSamples];
    double lowest = width_, highest = 0, innerFrom = 0, innerTo = width_;
    bool any = false, all = true;
    for (int s = 0; s < kSamples; ++s) {
      const std::size_t k = static_cast<std::size_t>(row * kSamples + s);
      from[s] = std::clamp(left_[k], 0.0, static_cast<double>(width_));
      to[s] = std::clamp(right_[k], 0.0, static_cast<double>(width_));
      if (!(to[s] > from[s])) {
        all = false;
        to[s] = from[s] = 0;
        continue;
      }
      any = true;
      lowest = std::min(lowest, from[s]);
      highest = std::max(highest, to[s]);
      innerFrom = std::max(innerFrom, from[s]);
      innerTo = std::min(innerTo, to[s]);
    }
    if (!any) continue;
    const int y = y0 + row;
    const int edgeFrom = static_cast<int>(std::floor(lowest));
    const int edgeTo = std::min(width_, static_cast<int>(std::ceil(highest)));
    // Pixels every sample row crosses from side to side are inside.
    int fullFrom = edgeTo, fullTo = edgeTo;
    // The interior holds the pixels inside every sample row's span: with spans from 2.1 to 2.3 and
    // to 9.6 to 9.8, innerFrom 2.3 and innerTo 9.6 give pixels 3 to 8.
    if (all && std::ceil(innerFrom) < std::floor(innerTo)) {
      fullFrom = static_cast<int>(std::ceil(innerFrom));
      fullTo = static_cast<int>(std::floor(innerTo));
    }
    const auto edge = [&](int x) {
      // Already the colour, or to be: where shapes overlap, nothing to blend
      // (the test is cheaper than the cover, and dense layers overlap much).
      if (Settled(x, y)) return;
      double covered = 0;
      // Each sample row adds its overlap with the pixel's unit width, from 0 to 1: if all four
      // spans start at 2.5, pixel 2 collects 2.0, and full strength gives a cover of 2.0 × 255 / 4
      // + 0.5, i.e. 128.
      for (int s = 0; s < kSamples; ++s) covered += std::clamp(std::min(to[s], x + 1.0) - std::max(from[s], double(x)), 0.0, 1.0);
      Cover(x, y, static_cast<int>(covered * strength / kSamples + 0.5));
    };
    for (int x = edgeFrom; x < fullFrom; ++x) edge(x);
    // At full strength the interior is only marked, and Finish fills it as runs; a weaker fill
    // blends each unsettled pixel now.
    if (strength >= 255) {
      Mark(y, fullFrom, fullTo);
    } else {
      for (int x = fullFrom; x < fullTo; ++x) {
        if (!Settled(x, y)) Cover(x, y, strength);
      }
    }
    // Starting at max(fullTo, edgeFrom) keeps the loops from visiting any pixel twice: without an
    // interior, fullFrom and fullTo both equal edgeTo, so the first loop covers the whole span and
    // this one none.
    for (int x = std::max(fullTo, edgeFrom); x < edgeTo; ++x) edge(x);
  }
}

void FrameRaster::Hairline(const QLineF& line, int thickness) {
  const bool steep = std::abs(line.dy()) > std::abs(line.dx());
  const double steps = std::ceil(std::max(std::abs(line.dx()), std::abs(line.dy())));
  const double dx = steps > 0 ? line.dx() / steps : 0.0, dy = steps > 0 ? line.dy() / steps : 0.0;
  // Centred on the line: a thick line starts half its thickness before it.
  const double shift = (thickness - 1) / 2.0;
  // A thickness of 3 gives a shift of 1, so the pixels run from one before the line to one after
  // it across its minor axis.
  const double x0 = line.x1() - (steep ? shift : 0.0), y0 = line.y1() - (steep ? 0.0 : shift);
  for (int i = 0; i <= static_cast<int>(steps); ++i) {
    const int x = static_cast<int>(std::floor(x0 + dx * i)), y = static_cast<int>(std::floor(y0 + dy * i));
    for (int t = 0; t < thickness; ++t) {
      const int px = steep ? x + t : x, py = steep ? y : y + t;
      if (px >= 0 && px < width_ && py >= 0 && py < height_) reinterpret_cast<QRgb*>(bits_ + py * stride_)[px] = colour_;
    }
  }
}

void FrameRaster::Dot(int x, int y, int size) {
  // A size-by-size square with its top-left corner at (x, y), clipped to the frame; a size of zero
  // or less draws nothing.
  for (int row = std::max(y, 0); row < std::min(y + size, height_); ++row) {
    QRgb* const line = reinterpret_cast<QRgb*>(bits_ + row * stride_);
    for (int column = std::max(x, 0); column < std::min(x + size, width_); ++column) line[column] = colour_;
  }
}

}  // namespace solvane::ui

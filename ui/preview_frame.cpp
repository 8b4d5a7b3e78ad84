#include "preview_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>

#include "preview_geometry.h"
#include "text_codec.h"

namespace solvane::ui {
namespace {

using preview::Primitive;
using preview::Shape;

constexpr double kDotPixels = 2.0;          // a smaller primitive is set as a dot
constexpr double kSmoothStroke = 2.5;       // a thinner stroke is set as whole pixels
constexpr double kSmallestText = 3.0;       // a lower text is left out
constexpr double kReadableText = 7.0;       // a lower text is drawn as a bar
constexpr double kLargestDisc = 2048.0;     // a larger disc is cut to the view first
constexpr double kMargin = 2.0;             // pixels around the view that shapes are cut to
constexpr double kTextBarShare = 0.5;       // of a text's height, the bar drawn for it
constexpr int kTextBarAlpha = 110;
constexpr std::size_t kMostFonts = 64;

}  // namespace

preview::Box ViewArea(const FrameView& view, QSize size) {
  const QPointF farCorner = view.origin + QPointF(size.width(), size.height()) / view.scale;
  preview::Box area;
  area.Include(preview::Vertex::Clamped(static_cast<std::int64_t>(std::floor(view.origin.x())),
                                        static_cast<std::int64_t>(std::floor(view.origin.y()))));
  area.Include(preview::Vertex::Clamped(static_cast<std::int64_t>(std::ceil(farCorner.x())),
                                        static_cast<std::int64_t>(std::ceil(farCorner.y()))));
  return area;
}

std::size_t FramePainter::Paint(QImage& frame, const preview::DisplayList& list, const preview::SpatialIndex& index,
                                const std::vector<bool>& visible, const FrameView& view) {
  view_ = view;
  list_ = &list;
  screen_ = QRectF(0, 0, frame.width(), frame.height());
  const preview::Box area = ViewArea(view, frame.size());
  std::size_t painted = 0;
  for (std::size_t layer = 0; layer < list.layers.size(); ++layer) {
    if (layer >= visible.size() || !visible[layer]) continue;
    if (abandon_ != nullptr && abandon_->load(std::memory_order_relaxed)) break;
    index.Query(layer, area, found_);
    painted += found_.size();
    if (!found_.empty()) PaintLayer(frame, list.layers[layer], layer, index, visible);
  }
  if (fonts_.size() > kMostFonts) fonts_.clear();
  return painted;
}

void FramePainter::PaintLayer(QImage& frame, const preview::Layer& layer, std::size_t layerIndex,
                              const preview::SpatialIndex& index, const std::vector<bool>& visible) {
  colour_ = QColor(QString::fromStdString(layer.colour));
  raster_.Start(frame, colour_.rgb());
  polygons_.clear();
  texts_.clear();
  const double dot = kDotPixels / view_.scale;
  for (const std::uint32_t i : found_) {
    // A primitive that a layer drawn later draws again, the same and in
    // full, does not show here.
    const std::size_t last = index.LastLayerOf(i);
    if (last != layerIndex && last != preview::SpatialIndex::kNoLayer && last < visible.size() && visible[last]) {
      continue;
    }
    const preview::ItemBox& box = index.BoxOf(i);
    if (static_cast<double>(box.Width()) < dot && static_cast<double>(box.Height()) < dot) {
      // Too small to show its shape, a text too small to read: a dot, or nothing.
      if (list_->primitives.shape(i) != Shape::text) {
        const QPointF centre = Pixels(box).center();
        raster_.Dot(static_cast<int>(std::lround(centre.x())) - 1, static_cast<int>(std::lround(centre.y())) - 1,
                    static_cast<int>(kDotPixels));
      }
      continue;
    }
    if (Paint(list_->primitives[i], i, box)) {
      // The whole view is this layer's colour: nothing more of it can show.
      raster_.Finish();
      frame.fill(colour_);
      return;
    }
  }
  raster_.Finish();
  PaintKept(frame);
}

QRectF FramePainter::Pixels(const preview::ItemBox& box) const {
  return {Pixel(preview::Vertex{box.x1, box.y1}), Pixel(preview::Vertex{box.x2, box.y2})};
}

bool FramePainter::Paint(const Primitive& p, std::uint32_t item, const preview::ItemBox& box) {
  switch (p.shape) {
    case Shape::line:
      return PaintLine(p);
    case Shape::circle:
      return PaintCircle(p);
    case Shape::rectangle:
      return PaintRectangle(p);
    case Shape::polyline:
    case Shape::polygon:
      PaintPoints(p, item);
      return false;
    case Shape::arc:
      PaintArc(p);
      return false;
    case Shape::text:
      PaintText(p, item, box);
      return false;
  }
  return false;
}

bool FramePainter::PaintLine(const Primitive& p) {
  const QLineF line(Pixel(p.a), Pixel(p.b));
  const double width = static_cast<double>(p.width) * view_.scale;
  if (width >= 1.0 && StrokeCovers(line, width / 2, screen_)) return true;
  Stroke(line, width);
  return false;
}

void FramePainter::Stroke(QLineF line, double width) {
  const bool thin = width < kSmoothStroke;
  if (!ClipLine(line, Around((thin ? 0.0 : width / 2) + kMargin))) return;
  if (thin) {
    raster_.Hairline(line, std::max(1, static_cast<int>(std::lround(width))));
  } else {
    StrokeOutline(outline_, line, width / 2);
    FillOutline();
  }
}

void FramePainter::StrokeRun(const QPolygonF& run, double width) {
  for (qsizetype i = 0; i + 1 < run.size(); ++i) Stroke(QLineF(run[i], run[i + 1]), width);
}

bool FramePainter::PaintCircle(const Primitive& p) {
  const QPointF centre = Pixel(p.a);
  const double radius = static_cast<double>(p.radius) * view_.scale;
  const double width = static_cast<double>(p.width) * view_.scale;
  if (p.filled) {
    const double outer = radius + (p.width > 0 ? width / 2 : 0.0);
    if (CircleCovers(centre, outer, screen_)) return true;
    if (outer <= kLargestDisc) {
      DiscOutline(outline_, centre, outer);
    } else {
      outline_ = DiscInside(centre, outer, Around(kMargin));
    }
    FillOutline();
    return false;
  }
  // A ring: the whole circle as an arc.
  for (const QPolygonF& run : VisibleArcRuns({centre, radius, 0, 2 * std::numbers::pi}, Around(width / 2 + kMargin))) {
    StrokeRun(run, width);
  }
  return false;
}

bool FramePainter::PaintRectangle(const Primitive& p) {
  const QRectF rect = QRectF(Pixel(p.a), Pixel(p.b)).normalized();
  const double width = static_cast<double>(p.width) * view_.scale;
  const double half = p.width > 0 ? width / 2 : 0.0;
  if (p.filled) {
    if (rect.adjusted(-half, -half, half, half).contains(screen_)) return true;
    outline_ = QPolygonF(rect.intersected(Around(half + kMargin)));
    FillOutline();
  }
  if (!p.filled || p.width > 0) {
    const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    for (int side = 0; side < 4; ++side) Stroke(QLineF(corners[side], corners[(side + 1) % 4]), width);
  }
  return false;
}

// A filled polygon keeps its own fill rule: QPainter fills it once the
// layer's other shapes are in. Outlines are strokes like any other.
void FramePainter::PaintPoints(const Primitive& p, std::uint32_t item) {
  if (p.shape == Shape::polygon && p.filled) polygons_.push_back(item);
  if (p.shape == Shape::polygon && p.filled && p.width == 0) return;
  QPolygonF points;
  points.reserve(static_cast<qsizetype>(p.points.size()) + 1);
  for (const preview::Vertex& v : p.points) points << Pixel(v);
  points = Decimated(points, 0.5);
  if (p.shape == Shape::polygon && !points.isEmpty()) points << points.first();
  StrokeRun(points, static_cast<double>(p.width) * view_.scale);
}

// The list's `increasing` turns towards increasing y, as the pixels' own
// angles do.
void FramePainter::PaintArc(const Primitive& p) {
  const double from = std::atan2(static_cast<double>(p.b.y) - p.a.y, static_cast<double>(p.b.x) - p.a.x);
  const double to = std::atan2(static_cast<double>(p.c.y) - p.a.y, static_cast<double>(p.c.x) - p.a.x);
  double sweep = p.increasing ? to - from : from - to;
  while (sweep <= 0.0) sweep += 2 * std::numbers::pi;
  const double width = static_cast<double>(p.width) * view_.scale;
  const ArcSpan arc{Pixel(p.a), static_cast<double>(p.radius) * view_.scale, from, p.increasing ? sweep : -sweep};
  for (const QPolygonF& run : VisibleArcRuns(arc, Around(width / 2 + kMargin))) StrokeRun(run, width);
}

void FramePainter::PaintText(const Primitive& p, std::uint32_t item, const preview::ItemBox& box) {
  const double height = static_cast<double>(p.radius) * view_.scale;
  if (height < kSmallestText) return;
  if (height >= kReadableText) {
    texts_.push_back(item);
    return;
  }
  // Where the letters would be: a faint bar through the middle of the text's box.
  const QRectF pixels = Pixels(box);
  const double inset = (p.vertical ? pixels.width() : pixels.height()) * (1 - kTextBarShare) / 2;
  const QRectF bar = p.vertical ? pixels.adjusted(inset, 0, -inset, 0) : pixels.adjusted(0, inset, 0, -inset);
  outline_ = QPolygonF(bar.intersected(Around(kMargin)));
  FillOutline(kTextBarAlpha);
}

// Texts as KiCad sets them: from their point, centred on it or ending at it,
// standing on it or centred on it; a vertical text turned about its point.
void FramePainter::PaintKept(QImage& frame) {
  if (polygons_.empty() && texts_.empty()) return;
  QPainter painter(&frame);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  for (const std::uint32_t i : polygons_) {
    const Primitive p = list_->primitives[i];
    QPolygonF points;
    for (const preview::Vertex& v : p.points) points << Pixel(v);
    const QRectF area = Around(kMargin);
    painter.drawPolygon(area.contains(points.boundingRect()) ? points : ClipPolygon(points, area));
  }
  painter.setPen(colour_);
  for (const std::uint32_t i : texts_) {
    const Primitive p = list_->primitives[i];
    const int pixels = static_cast<int>(std::lround(static_cast<double>(p.radius) * view_.scale));
    const Font& font = FontOfSize(std::max(1, pixels));
    const QString text = FromWindows1252(p.text);
    QPointF at(0, 0);  // from the text's point, along and across its run
    if (p.anchor != preview::TextAnchor::start) {
      const double advance = font.metrics.horizontalAdvance(text);
      at.rx() -= p.anchor == preview::TextAnchor::middle ? advance / 2 : advance;
    }
    at.ry() += p.baseline == preview::TextBaseline::centre ? (font.metrics.ascent() - font.metrics.descent()) / 2
                                                           : -font.metrics.descent();
    painter.setFont(font.font);
    if (p.vertical) {
      painter.save();
      painter.translate(Pixel(p.a));
      painter.rotate(-90);
      painter.drawText(at, text);
      painter.restore();
    } else {
      painter.drawText(at + Pixel(p.a), text);
    }
  }
}

const FramePainter::Font& FramePainter::FontOfSize(int pixels) {
  auto found = fonts_.find(pixels);
  if (found == fonts_.end()) {
    QFont font;
    font.setPixelSize(pixels);
    found = fonts_.emplace(pixels, Font{font, QFontMetricsF(font)}).first;
  }
  return found->second;
}

}  // namespace solvane::ui

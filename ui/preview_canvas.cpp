#include "preview_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "text_codec.h"

namespace solvane::ui {
namespace {

using preview::Primitive;
using preview::Shape;

constexpr double kFitMargin = 0.95;
constexpr double kWheelStep = 1.0015;  // per eighth of a degree of the wheel
constexpr double kSmallestText = 3.0;  // pixels: smaller texts are not painted
constexpr double kDotPixels = 2.0;     // pixels: a smaller primitive is painted as a dot

QPointF At(preview::Vertex v) { return {static_cast<double>(v.x), static_cast<double>(v.y)}; }

double AngleOf(preview::Vertex centre, preview::Vertex point) {
  return std::atan2(static_cast<double>(point.y - centre.y), static_cast<double>(point.x - centre.x)) * 180.0 /
         std::numbers::pi;
}

// Qt counts angles towards the top of the screen (decreasing y); the list's
// `increasing` turns towards increasing y.
void PaintArc(QPainter& painter, const Primitive& p) {
  const double from = AngleOf(p.a, p.b);
  const double to = AngleOf(p.a, p.c);
  double sweep = p.increasing ? to - from : from - to;
  while (sweep <= 0.0) sweep += 360.0;
  const double r = static_cast<double>(p.radius);
  const QRectF box(At(p.a) - QPointF(r, r), QSizeF(2 * r, 2 * r));
  painter.drawArc(box, static_cast<int>(std::lround(-from * 16)),
                  static_cast<int>(std::lround((p.increasing ? -sweep : sweep) * 16)));
}

void PaintText(QPainter& painter, const Primitive& p, double scale) {
  if (static_cast<double>(p.radius) * scale < kSmallestText) return;
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(std::max<std::int64_t>(1, p.radius)));
  painter.setFont(font);
  const double h = static_cast<double>(p.radius);
  const double w = h * static_cast<double>(p.text.size() + 2);
  const QPointF at = At(p.a);
  Qt::Alignment flags = p.baseline == preview::TextBaseline::centre ? Qt::AlignVCenter : Qt::AlignBottom;
  QRectF box(at.x(), p.baseline == preview::TextBaseline::centre ? at.y() - h : at.y() - 2 * h, w, 2 * h);
  if (p.anchor == preview::TextAnchor::middle) {
    box.moveLeft(at.x() - w / 2);
    flags |= Qt::AlignHCenter;
  } else {
    flags |= Qt::AlignLeft;
  }
  painter.drawText(box, static_cast<int>(flags), FromWindows1252(p.text));
}

preview::Box ToBox(const QRectF& area) {
  preview::Box box;
  box.Include(preview::Vertex{static_cast<std::int64_t>(std::floor(area.left())),
                              static_cast<std::int64_t>(std::floor(area.top()))});
  box.Include(preview::Vertex{static_cast<std::int64_t>(std::ceil(area.right())),
                              static_cast<std::int64_t>(std::ceil(area.bottom()))});
  return box;
}

}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(120, 90);
}

void PreviewCanvas::SetDrawing(preview::DisplayList list) { SetDrawing(Indexed(std::move(list))); }

PreviewCanvas::IndexedDrawing PreviewCanvas::Indexed(preview::DisplayList list) {
  preview::SpatialIndex index(list);
  return {std::move(list), std::move(index)};
}

void PreviewCanvas::SetDrawing(IndexedDrawing drawing) {
  list_ = std::move(drawing.list);
  index_ = std::move(drawing.index);
  visible_.assign(list_.layers.size(), true);
  Fit();
}

void PreviewCanvas::SetLayerVisible(std::size_t layer, bool visible) {
  if (layer >= visible_.size() || visible_[layer] == visible) return;
  visible_[layer] = visible;
  update();
}

bool PreviewCanvas::IsLayerVisible(std::size_t layer) const { return layer < visible_.size() && visible_[layer]; }

void PreviewCanvas::Fit() {
  const preview::Box extent = index_.extent();
  fitted_ = true;
  if (extent.empty || width() <= 0 || height() <= 0) {
    scale_ = 1.0;
    origin_ = {};
    update();
    return;
  }
  const double w = static_cast<double>(std::max<std::int64_t>(extent.Width(), 1));
  const double h = static_cast<double>(std::max<std::int64_t>(extent.Height(), 1));
  scale_ = std::min(width() / w, height() / h) * kFitMargin;
  const QPointF centre((static_cast<double>(extent.x1) + static_cast<double>(extent.x2)) / 2,
                       (static_cast<double>(extent.y1) + static_cast<double>(extent.y2)) / 2);
  origin_ = centre - QPointF(width() / 2.0, height() / 2.0) / scale_;
  update();
}

void PreviewCanvas::ZoomAt(QPointF anchor, double factor) {
  const QPointF fixed = ToDrawing(anchor);
  scale_ = std::clamp(scale_ * factor, 1e-7, 1e3);
  origin_ = fixed - anchor / scale_;
  fitted_ = false;
  update();
}

QPointF PreviewCanvas::ToDrawing(QPointF pixel) const { return origin_ + pixel / scale_; }
QPointF PreviewCanvas::ToPixel(QPointF point) const { return (point - origin_) * scale_; }

QRectF PreviewCanvas::VisibleArea() const { return {ToDrawing({0, 0}), ToDrawing(QPointF(width(), height()))}; }

// The frame is painted into an image of its own, so that the dots of a
// layer can be set as pixels between that layer's shapes and the next's.
void PreviewCanvas::paintEvent(QPaintEvent*) {
  if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  frame_.fill(QColor(QString::fromStdString(list_.background.empty() ? "#FFFFFF" : list_.background)));
  const preview::Box view = ToBox(VisibleArea());
  painted_ = 0;
  for (std::size_t layer = 0; layer < list_.layers.size(); ++layer) {
    if (visible_[layer]) PaintLayer(layer, view);
  }
  QPainter(this).drawImage(0, 0, frame_);
}

void PreviewCanvas::PaintLayer(std::size_t layer, const preview::Box& view) {
  const preview::Layer& l = list_.layers[layer];
  const QColor colour(QString::fromStdString(l.colour));
  index_.Query(layer, view, found_);
  painted_ += found_.size();
  QPainter painter(&frame_);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setTransform(QTransform(scale_, 0, 0, scale_, -origin_.x() * scale_, -origin_.y() * scale_));
  QPen pen(colour);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  // What is under a couple of pixels across is set as a dot of pixels, and
  // lines under a pixel wide are drawn as hairlines in one call: a whole
  // large board in view is mostly that.
  dots_.clear();
  hairlines_.clear();
  const double smallest = kDotPixels / scale_;
  const auto pixel = [this](double x, double y) { return QPointF((x - origin_.x()) * scale_, (y - origin_.y()) * scale_); };
  for (const std::uint32_t i : found_) {
    const Primitive& p = l.items[i];
    const preview::Box& box = index_.BoxOf(layer, i);
    if (p.shape != Shape::text && static_cast<double>(box.Width()) < smallest &&
        static_cast<double>(box.Height()) < smallest) {
      dots_.append(pixel((static_cast<double>(box.x1) + static_cast<double>(box.x2)) / 2,
                         (static_cast<double>(box.y1) + static_cast<double>(box.y2)) / 2));
      continue;
    }
    const bool thin = static_cast<double>(p.width) * scale_ < 1.0;
    if (p.shape == Shape::line && thin) {
      hairlines_.append(QLineF(pixel(static_cast<double>(p.a.x), static_cast<double>(p.a.y)),
                               pixel(static_cast<double>(p.b.x), static_cast<double>(p.b.y))));
      continue;
    }
    pen.setWidthF(thin ? 0.0 : static_cast<double>(p.width));
    pen.setCosmetic(thin);
    painter.setPen(p.filled && p.width == 0 ? QPen(Qt::NoPen) : pen);
    painter.setBrush(p.filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    PaintPrimitive(painter, p, colour);
  }
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(colour, 0));
  painter.drawLines(hairlines_);
  painter.end();
  SetDots(colour);
}

// Each dot as kDotPixels x kDotPixels pixels, straight into the frame.
void PreviewCanvas::SetDots(const QColor& colour) {
  const QRgb rgb = colour.rgba();
  const int w = frame_.width(), h = frame_.height();
  const int size = static_cast<int>(kDotPixels);
  for (const QPointF& dot : dots_) {
    const int x0 = static_cast<int>(dot.x()) - size / 2, y0 = static_cast<int>(dot.y()) - size / 2;
    for (int y = std::max(y0, 0); y < std::min(y0 + size, h); ++y) {
      auto* line = reinterpret_cast<QRgb*>(frame_.scanLine(y));
      for (int x = std::max(x0, 0); x < std::min(x0 + size, w); ++x) line[x] = rgb;
    }
  }
}

void PreviewCanvas::PaintPrimitive(QPainter& painter, const Primitive& p, const QColor& colour) {
  switch (p.shape) {
    case Shape::line:
      painter.drawLine(At(p.a), At(p.b));
      break;
    case Shape::polyline:
    case Shape::polygon: {
      QPolygonF points;
      for (const preview::Vertex& v : p.points) points << At(v);
      if (p.shape == Shape::polygon) {
        painter.drawPolygon(points);
      } else {
        painter.drawPolyline(points);
      }
      break;
    }
    case Shape::rectangle:
      painter.drawRect(QRectF(At(p.a), At(p.b)).normalized());
      break;
    case Shape::circle: {
      const double r = static_cast<double>(p.radius);
      painter.drawEllipse(At(p.a), r, r);
      break;
    }
    case Shape::arc:
      PaintArc(painter, p);
      break;
    case Shape::text:
      painter.setPen(colour);
      PaintText(painter, p, scale_);
      break;
  }
}

void PreviewCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitted_) Fit();
}

void PreviewCanvas::wheelEvent(QWheelEvent* event) {
  ZoomAt(event->position(), std::pow(kWheelStep, event->angleDelta().y()));
  event->accept();
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return;
  dragging_ = true;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    origin_ -= (event->position() - dragFrom_) / scale_;
    dragFrom_ = event->position();
    fitted_ = false;
    update();
  }
  const QPointF at = ToDrawing(event->position());
  const double perMil = std::max(1, list_.unitsPerMil);
  emit cursorMoved(at.x() / perMil, at.y() / perMil);
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  unsetCursor();
}

void PreviewCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Home) {
    Fit();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace solvane::ui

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

void PreviewCanvas::SetDrawing(preview::DisplayList list) {
  list_ = std::move(list);
  index_ = preview::SpatialIndex(list_);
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
  const preview::Box extent = list_.Extent();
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

void PreviewCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(QString::fromStdString(list_.background.empty() ? "#FFFFFF" : list_.background)));
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setTransform(QTransform(scale_, 0, 0, scale_, -origin_.x() * scale_, -origin_.y() * scale_));
  const preview::Box view = ToBox(VisibleArea());
  painted_ = 0;
  for (std::size_t layer = 0; layer < list_.layers.size(); ++layer) {
    if (visible_[layer]) PaintLayer(painter, layer, view);
  }
}

void PreviewCanvas::PaintLayer(QPainter& painter, std::size_t layer, const preview::Box& view) {
  const preview::Layer& l = list_.layers[layer];
  const QColor colour(QString::fromStdString(l.colour));
  index_.Query(layer, view, found_);
  painted_ += found_.size();
  QPen pen(colour);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  for (const std::uint32_t i : found_) {
    const Primitive& p = l.items[i];
    // A stroke under a pixel wide is drawn one pixel wide.
    if (static_cast<double>(p.width) * scale_ < 1.0) {
      pen.setWidthF(0);
      pen.setCosmetic(true);
    } else {
      pen.setWidthF(static_cast<double>(p.width));
      pen.setCosmetic(false);
    }
    painter.setPen(p.filled && p.width == 0 ? QPen(Qt::NoPen) : pen);
    painter.setBrush(p.filled ? QBrush(colour) : QBrush(Qt::NoBrush));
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

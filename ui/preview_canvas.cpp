#include "preview_canvas.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace solvane::ui {
namespace {

constexpr double kFitMargin = 0.95;
constexpr double kNotchZoom = 1.2;  // a wheel notch
constexpr double kNotch = 120.0;    // eighths of a degree in a notch

}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(120, 90);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: nothing beneath needs to be
  wheelTimer_.setSingleShot(true);
  wheelTimer_.setInterval(0);
  connect(&wheelTimer_, &QTimer::timeout, this, &PreviewCanvas::ApplyWheel);
}

void PreviewCanvas::SetDrawing(preview::DisplayList list) { SetDrawing(Indexed(std::move(list))); }

PreviewCanvas::IndexedDrawing PreviewCanvas::Indexed(preview::DisplayList list) {
  auto kept = std::make_unique<const preview::DisplayList>(std::move(list));
  preview::SpatialIndex index(*kept);
  return {std::move(kept), std::move(index)};
}

void PreviewCanvas::SetDrawing(IndexedDrawing drawing) {
  if (!drawing.list) drawing = Indexed({});
  index_ = std::move(drawing.index);
  list_ = std::move(drawing.list);
  visible_.assign(list_->layers.size(), true);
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
  wheelDelta_ = 0;  // what the wheel asked for before is overtaken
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
  ApplyWheel();
  const QPointF fixed = ToDrawing(anchor);
  scale_ = std::clamp(scale_ * factor, 1e-7, 1e3);
  origin_ = fixed - anchor / scale_;
  fitted_ = false;
  update();
}

QPointF PreviewCanvas::ToDrawing(QPointF pixel) const { return origin_ + pixel / scale_; }
QPointF PreviewCanvas::ToPixel(QPointF point) const { return (point - origin_) * scale_; }

QRectF PreviewCanvas::VisibleArea() const { return {ToDrawing({0, 0}), ToDrawing(QPointF(width(), height()))}; }

// The frame is painted into an opaque image of its own, so that the dots and
// hairlines of a layer can be set as pixels between that layer's shapes and
// the next's; the widget then shows the image, a plain copy.
void PreviewCanvas::paintEvent(QPaintEvent*) {
  if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
  frame_.fill(QColor(QString::fromStdString(list_->background.empty() ? "#FFFFFF" : list_->background)));
  painted_ = painter_.Paint(frame_, *list_, index_, visible_, {origin_, scale_});
  ++frames_;
  QPainter(this).drawImage(0, 0, frame_);
}

void PreviewCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitted_) Fit();
}

// The steps are added up and applied once the events waiting now are
// handled: a burst of notches is one frame. Steps turned at another place
// are applied about their own place first, as one by one they would be.
void PreviewCanvas::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (event->angleDelta().y() == 0) return;
  if (wheelDelta_ != 0 && event->position() != wheelAt_) ApplyWheel();
  wheelAt_ = event->position();
  wheelDelta_ += event->angleDelta().y();
  wheelTimer_.start();
}

void PreviewCanvas::ApplyWheel() {
  if (wheelDelta_ == 0) return;
  const double factor = std::pow(kNotchZoom, wheelDelta_ / kNotch);
  wheelDelta_ = 0;
  ZoomAt(wheelAt_, factor);
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return;
  dragging_ = true;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    ApplyWheel();
    origin_ -= (event->position() - dragFrom_) / scale_;
    dragFrom_ = event->position();
    fitted_ = false;
    update();
  }
  const QPointF at = ToDrawing(event->position());
  const double perMil = std::max(1, list_->unitsPerMil);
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

#include "preview_canvas.h"

#include <algorithm>
#include <chrono>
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
// A frame that should take longer than this is painted in the background.
constexpr double kFrameBudgetMs = 20.0;
// Until a frame has been timed: about what one of the far zooms costs.
constexpr double kFirstMsPerPrimitive = 1e-4;
// Only frames of this many primitives and more teach the time per primitive
// (in smaller ones the fixed cost of a frame is most of it).
constexpr std::size_t kLearnFrom = 20000;
// A drawing of this many primitives on its layers gets an overview, whose
// longer side has so many pixels (a little more than a fitted view on a
// large screen): 16 bits a pixel, about 2 MiB.
constexpr std::size_t kOverviewFrom = 100000;
constexpr int kOverviewPixels = 1280;

std::size_t LayerEntries(const preview::DisplayList& list) {
  std::size_t entries = 0;
  for (const preview::Layer& layer : list.layers) entries += layer.items.size();
  return entries;
}

// The part of `image` (showing the drawing at `at`) that falls on a widget of
// `size` showing it at `view`, drawn there.
void DrawScaled(QPainter& painter, const RenderedFrame& image, const FrameView& view, QSize size) {
  const double ratio = image.view.scale / view.scale;
  QRectF source(QPointF((view.origin - image.view.origin) * image.view.scale),
                QSizeF(size.width() * ratio, size.height() * ratio));
  const QRectF kept = source.intersected(QRectF(image.image.rect()));
  if (kept.isEmpty()) return;
  const QRectF target(QPointF((kept.topLeft() - source.topLeft()) / ratio), kept.size() / ratio);
  painter.drawImage(target, image.image, kept);
}

}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent)
    : QWidget(parent),
      drawing_(std::make_shared<const IndexedList>(IndexedList{std::make_unique<const preview::DisplayList>(), {}})),
      msPerPrimitive_(kFirstMsPerPrimitive),
      frameBudgetMs_(kFrameBudgetMs),
      renderer_(this, [this](RenderedFrame frame, bool overview) { Rendered(std::move(frame), overview); }) {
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
  IndexedDrawing drawing{std::move(kept), std::move(index), {}};
  if (LayerEntries(*drawing.list) >= kOverviewFrom) {
    FramePainter painter;
    const std::vector<bool> every(drawing.list->layers.size(), true);
    drawing.overview = RenderOverview(painter, *drawing.list, drawing.index, every, kOverviewPixels);
  }
  return drawing;
}

void PreviewCanvas::SetDrawing(IndexedDrawing drawing) {
  if (!drawing.list) drawing = Indexed({});
  renderer_.Clear();
  asked_.reset();
  overview_ = std::move(drawing.overview);
  sharp_ = {};
  drawing_ = std::make_shared<const IndexedList>(IndexedList{std::move(drawing.list), std::move(drawing.index)});
  visible_.assign(drawing_->list->layers.size(), true);
  Fit();
}

void PreviewCanvas::SetLayerVisible(std::size_t layer, bool visible) {
  if (layer >= visible_.size() || visible_[layer] == visible) return;
  visible_[layer] = visible;
  // The overview shows the layers it was painted with: one with these
  // follows in the background.
  if (!overview_.image.isNull()) {
    renderer_.Request({drawing_, {}, QSize(kOverviewPixels, kOverviewPixels), visible_, true});
  }
  update();
}

bool PreviewCanvas::IsLayerVisible(std::size_t layer) const { return layer < visible_.size() && visible_[layer]; }

void PreviewCanvas::Fit() {
  const preview::Box extent = drawing_->index.extent();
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

// A frame is painted into an opaque image of its own, so that the dots and
// hairlines of a layer can be set as pixels between that layer's shapes and
// the next's; the widget then shows the image, a plain copy. A frame that
// would cost more than the budget is painted in the background, and a
// stand-in shown until it is ready.
void PreviewCanvas::paintEvent(QPaintEvent*) {
  ++frames_;
  const FrameView view{origin_, scale_};
  if (!sharp_.Shows(view, size(), visible_)) {
    const std::size_t work = FrameWork(*drawing_, view, size(), visible_);
    if (static_cast<double>(work) * msPerPrimitive_ > frameBudgetMs_) {
      PaintStandIn(view);
      if (!asked_ || asked_->view.origin != view.origin || asked_->view.scale != view.scale ||
          asked_->size != size() || asked_->visible != visible_) {
        asked_ = FrameRenderer::Job{drawing_, view, size(), visible_, false};
        renderer_.Request(*asked_);
      }
      painted_ = 0;
      QPainter(this).drawImage(0, 0, frame_);
      return;
    }
    sharp_ = RenderFrame(painter_, *drawing_, view, size(), visible_);
    Learn(sharp_);
  }
  painted_ = sharp_.painted;
  QPainter(this).drawImage(0, 0, sharp_.image);
}

// The overview, and over it the last frame painted where it is the sharper
// of the two, both scaled to the view.
void PreviewCanvas::PaintStandIn(const FrameView& view) {
  if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_RGB32);
  frame_.fill(BackgroundOf(*drawing_->list));
  QPainter painter(&frame_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const bool overview = !overview_.image.isNull() && overview_.visible == visible_;
  if (overview) DrawScaled(painter, overview_, view, size());
  if (!sharp_.image.isNull() && sharp_.visible == visible_ && (!overview || sharp_.view.scale > overview_.view.scale)) {
    DrawScaled(painter, sharp_, view, size());
  }
}

void PreviewCanvas::Rendered(RenderedFrame frame, bool overview) {
  if (overview) {
    if (frame.visible == visible_) overview_ = std::move(frame);
    update();
    return;
  }
  Learn(frame);
  if (frame.visible != visible_ || frame.image.size() != size()) return;
  sharp_ = std::move(frame);
  if (isSharp()) update();
}

void PreviewCanvas::Learn(const RenderedFrame& frame) {
  if (frame.estimate >= kLearnFrom) msPerPrimitive_ = frame.ms / static_cast<double>(frame.estimate);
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
  const double perMil = std::max(1, drawing_->list->unitsPerMil);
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

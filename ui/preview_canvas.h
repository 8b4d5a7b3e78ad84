#pragma once

#include <cstddef>
#include <vector>

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "display_list.h"
#include "spatial_index.h"

class QPainter;

namespace solvane::ui {

// Paints one display list of the core (preview/) with QPainter: the same
// list the SVG writer writes. The wheel zooms around the cursor, a drag
// pans, Home fits the whole drawing. Only the primitives whose box meets the
// visible area are painted (a spatial index of the list), so a large design
// stays fluid when zoomed in.
class PreviewCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewCanvas(QWidget* parent = nullptr);

  // Shows `list`, every layer visible, fitted to the widget.
  void SetDrawing(preview::DisplayList list);
  // A drawing with its index, made on any thread (a large one takes a while),
  // for SetDrawing on the canvas's thread.
  struct IndexedDrawing {
    preview::DisplayList list;
    preview::SpatialIndex index;
  };
  static IndexedDrawing Indexed(preview::DisplayList list);
  void SetDrawing(IndexedDrawing drawing);
  const preview::DisplayList& drawing() const { return list_; }

  void SetLayerVisible(std::size_t layer, bool visible);
  bool IsLayerVisible(std::size_t layer) const;

  // The whole drawing in view, centred, with a small margin.
  void Fit();
  // Zooms by `factor` keeping the drawing point under `anchor` (widget
  // pixels) where it is.
  void ZoomAt(QPointF anchor, double factor);

  // Widget pixels to the drawing's own units and back.
  QPointF ToDrawing(QPointF pixel) const;
  QPointF ToPixel(QPointF point) const;
  // The part of the drawing in view, in its own units.
  QRectF VisibleArea() const;
  double scale() const { return scale_; }

  // The primitives the last paint drew (what the index let through).
  std::size_t paintedCount() const { return painted_; }

 signals:
  // The cursor's place in mils on the drawing.
  void cursorMoved(double xMils, double yMils);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PaintLayer(std::size_t layer, const preview::Box& view);
  void SetDots(const QColor& colour);
  void PaintPrimitive(QPainter& painter, const preview::Primitive& p, const QColor& colour);

  preview::DisplayList list_;
  preview::SpatialIndex index_;
  std::vector<bool> visible_;
  std::vector<std::uint32_t> found_;  // reused by every paint
  QImage frame_;
  QList<QPointF> dots_;  // in pixels
  QList<QLineF> hairlines_;  // in pixels
  QPointF origin_;                    // the drawing point at the widget's top left
  double scale_ = 1.0;                // pixels per drawing unit
  bool fitted_ = false;               // fit again on resize until the user zooms or pans
  bool dragging_ = false;
  QPointF dragFrom_;
  std::size_t painted_ = 0;
};

}  // namespace solvane::ui

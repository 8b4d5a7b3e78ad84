#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include "display_list.h"
#include "frame_renderer.h"
#include "preview_frame.h"
#include "spatial_index.h"

namespace solvane::ui {

// Paints one display list of the core (preview/) with QPainter: the same
// list the SVG writer writes. The wheel zooms around the cursor, 1.2 times a
// notch, a drag pans, Home fits the whole drawing. Only the primitives whose
// box meets the visible area are painted (a spatial index of the list), each
// with the detail its size on screen asks for (FramePainter), so a large
// design answers at every zoom. Wheel events coalesce: those that arrive
// while a frame is painted are added up and shown in one frame.
// A frame that would take longer than the frame budget to paint (the
// primitives in view times the time each took in the last frames) is painted
// on a thread of its own (FrameRenderer); meanwhile the widget shows what it
// has, scaled: the overview of the whole drawing made with its index, and
// the last frame painted where that is sharper. The painted frame replaces it
// when it is ready, if the view has not moved on.
class PreviewCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewCanvas(QWidget* parent = nullptr);

  // Shows `list`, every layer visible, fitted to the widget.
  void SetDrawing(preview::DisplayList list);
  // A drawing with its index and, for a large one, its overview, made on any
  // thread (a large one takes a while), for SetDrawing on the canvas's
  // thread. The index reads the list it was made from, so the list stays
  // where it was made, behind its pointer.
  struct IndexedDrawing {
    std::unique_ptr<const preview::DisplayList> list;
    preview::SpatialIndex index;
    RenderedFrame overview;  // every layer (RenderOverview); none for a small drawing
  };
  static IndexedDrawing Indexed(preview::DisplayList list);
  void SetDrawing(IndexedDrawing drawing);
  const preview::DisplayList& drawing() const { return *drawing_->list; }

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
  // How many frames the widget has painted.
  std::size_t frameCount() const { return frames_; }
  // Whether the widget shows the view as painted, not a stand-in scaled
  // while the frame is painted in the background.
  bool isSharp() const { return sharp_.Shows({origin_, scale_}, size(), visible_); }
  // The longest a frame may take to paint on the interface thread (ms); 0
  // paints every frame but the one in hand in the background.
  void SetFrameBudget(double ms) { frameBudgetMs_ = ms; }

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
  // The wheel's steps so far, about the last place they were turned at.
  void ApplyWheel();
  // What the widget shows while the frame at `view` is painted elsewhere.
  void PaintStandIn(const FrameView& view);
  // A frame painted in the background is here.
  void Rendered(RenderedFrame frame, bool overview);
  // The time per primitive that a frame with `estimate` of them took.
  void Learn(const RenderedFrame& frame);

  std::shared_ptr<const IndexedList> drawing_;
  std::vector<bool> visible_;
  FramePainter painter_;
  RenderedFrame sharp_;     // the last frame painted
  RenderedFrame overview_;  // the whole drawing, scaled down
  QImage frame_;            // the stand-in
  std::optional<FrameRenderer::Job> asked_;  // the frame asked of the renderer last
  double msPerPrimitive_;
  double frameBudgetMs_;
  FrameRenderer renderer_;
  QTimer wheelTimer_;                 // once the events waiting now are handled
  int wheelDelta_ = 0;                // eighths of a degree not yet applied
  QPointF wheelAt_;
  QPointF origin_;                    // the drawing point at the widget's top left
  double scale_ = 1.0;                // pixels per drawing unit
  bool fitted_ = false;               // fit again on resize until the user zooms or pans
  bool dragging_ = false;
  QPointF dragFrom_;
  std::size_t painted_ = 0;
  std::size_t frames_ = 0;
};

}  // namespace solvane::ui

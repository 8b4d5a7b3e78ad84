#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include "display_list.h"
#include "frame_raster.h"
#include "spatial_index.h"

class QPainter;

namespace solvane::ui {

// Where a drawing lies on the frame: pixel = (point - origin) * scale.
struct FrameView {
  QPointF origin;      // the drawing point at the frame's top left
  double scale = 1.0;  // pixels per drawing unit
};

// The part of the drawing a frame of `size` pixels shows at `view`, in the
// drawing's units, whole units outward.
preview::Box ViewArea(const FrameView& view, QSize size);

// Paints a display list into a frame at one view, deciding by the size of
// each primitive on screen what is worth its cost (the level of detail):
// - what is under two pixels across is set as a dot of pixels;
// - strokes under 2.5 pixels wide are set as whole pixels, one to three
//   across (a pixel for those under one), without smoothing;
// - texts under 3 pixels high are left out, under 7 pixels drawn as a faint
//   bar where their letters would be, and as letters above that;
// - polylines and polygons lose the points under half a pixel apart;
// - every shape is cut to the view before it is stroked or filled, so that a
//   wide stroke, a long wire or an arc of large radius costs what it shows;
// - once a primitive covers the whole view, the rest of its layer (drawn in
//   the same colour) is not looked at;
// - a primitive that a visible layer drawn later draws again (a drilled pad
//   on every copper layer) is drawn there only.
// A layer is one colour, so the order of its primitives does not show: its
// strokes, discs, rectangles, dots and hairlines go straight into the frame
// (FrameRaster); only texts and polygons go through QPainter, after them.
class FramePainter {
 public:
  // Paints the layers whose `visible` entry is set, back to front, into
  // `frame` (already cleared to the background). Returns how many
  // primitives the index let through.
  std::size_t Paint(QImage& frame, const preview::DisplayList& list, const preview::SpatialIndex& index,
                    const std::vector<bool>& visible, const FrameView& view);
  // A flag another thread may set to have Paint stop at the next layer (the
  // frame is then unfinished); none by default.
  void SetAbandon(const std::atomic<bool>* abandon) { abandon_ = abandon; }

 private:
  struct Font {
    QFont font;
    QFontMetricsF metrics;
  };

  // Paints one layer: what it holds in view, or the whole view in its colour
  // when one of its primitives covers it.
  void PaintLayer(QImage& frame, const preview::Layer& layer, std::size_t layerIndex,
                  const preview::SpatialIndex& index, const std::vector<bool>& visible);
  void FillOutline(int strength = 255) { raster_.FillConvex(outline_, strength); }
  // Paints one primitive, or keeps it for QPainter; true when it covers the
  // whole view.
  bool Paint(const preview::Primitive& p, std::uint32_t item, const preview::ItemBox& box);
  bool PaintLine(const preview::Primitive& p);
  bool PaintCircle(const preview::Primitive& p);
  bool PaintRectangle(const preview::Primitive& p);
  void PaintPoints(const preview::Primitive& p, std::uint32_t item);
  void PaintArc(const preview::Primitive& p);
  void PaintText(const preview::Primitive& p, std::uint32_t item, const preview::ItemBox& box);
  // A stroke `width` pixels wide, cut to the view: whole pixels or an outline.
  void Stroke(QLineF line, double width);
  void StrokeRun(const QPolygonF& run, double width);
  // The polygons and texts kept for QPainter.
  void PaintKept(QImage& frame);
  const Font& FontOfSize(int pixels);
  // The view with `reach` pixels more on every side.
  QRectF Around(double reach) const { return screen_.adjusted(-reach, -reach, reach, reach); }
  QRectF Pixels(const preview::ItemBox& box) const;

  QPointF Pixel(preview::Vertex v) const {
    return {(v.x - view_.origin.x()) * view_.scale, (v.y - view_.origin.y()) * view_.scale};
  }

  FrameView view_;
  QRectF screen_;  // the frame in pixels
  const preview::DisplayList* list_ = nullptr;
  QColor colour_;
  std::vector<std::uint32_t> found_;
  FrameRaster raster_;
  QPolygonF outline_;                    // the shape in hand
  std::vector<std::uint32_t> polygons_;  // filled polygons, for QPainter
  std::vector<std::uint32_t> texts_;     // primitives drawn as letters
  std::map<int, Font> fonts_;
  const std::atomic<bool>* abandon_ = nullptr;
};

}  // namespace solvane::ui

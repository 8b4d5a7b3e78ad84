#pragma once

// Geometry in the preview's pixels: shapes cut to the part of them that
// meets the view before they are stroked or filled, so that the painter's
// work follows what is on screen, not how large the shape is at that zoom;
// and the outlines of strokes and discs as convex polygons.
#include <vector>

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace solvane::ui {

// The part of `line` inside `area` (Liang-Barsky); false when none is.
bool ClipLine(QLineF& line, const QRectF& area);

// Whether every point of `area` is within `halfWidth` of the segment
// `line`: a stroke with round ends that covers the whole area.
bool StrokeCovers(const QLineF& line, double halfWidth, const QRectF& area);

// Whether every point of `area` is inside the circle.
bool CircleCovers(QPointF centre, double radius, const QRectF& area);

// A circular arc: from angle `start` (radians, measured from +x towards +y,
// the pixels' own axes), turning by `sweep` (negative: the other way).
struct ArcSpan {
  QPointF centre;
  double radius = 0;
  double start = 0;
  double sweep = 0;
};

// The arc as runs of points no farther than a quarter of a pixel from the
// circle, each run a part of the arc inside `area` (the rest is left out).
std::vector<QPolygonF> VisibleArcRuns(const ArcSpan& arc, const QRectF& area);

// The part of a filled disc inside `area` as one convex polygon (empty when
// they do not meet).
QPolygonF DiscInside(QPointF centre, double radius, const QRectF& area);

// The part of a polygon inside `area` (Sutherland-Hodgman): exact for a
// convex polygon, and for any other one the same fill inside `area`.
QPolygonF ClipPolygon(const QPolygonF& polygon, const QRectF& area);

// `points` without the points closer than `tolerance` to the last one kept
// (the first and the last point always stay).
QPolygonF Decimated(const QPolygonF& points, double tolerance);

// Convex outlines within a quarter of a pixel of the true shape, into
// `outline` (its points replaced):
// - a stroke `halfWidth` either side of `line`, with round ends;
// - a disc.
void StrokeOutline(QPolygonF& outline, const QLineF& line, double halfWidth);
void DiscOutline(QPolygonF& outline, QPointF centre, double radius);

}  // namespace solvane::ui

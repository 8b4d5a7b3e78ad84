/*
 * Cuts lines, arcs, discs and polygons to the view rectangle, and builds polygon outlines of
 * round-ended strokes and discs. An arc is handled as a parameter t from 0 to 1 along its sweep.
 * CrossingAngles finds where the circle meets the rectangle's sides. VisibleArcRuns turns those
 * crossings into cuts of t, keeps the pieces whose midpoint is inside, and has Flatten turn each
 * piece into chords. DiscInside reuses that with a full turn, while the outline builders share
 * per-thread tables of a half turn, sized by HalfTurnSteps so no chord strays more than kFlatness
 * from the circle.
 */
#include "preview_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace solvane::ui {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kFlatness = 0.25;  // pixels between the circle and a chord of it
// Caps the chords of one arc piece; HalfTurnSteps allows half of it per half turn, so a full
// outline keeps within the same count.
constexpr int kMostArcPoints = 20000;

// Projects p onto the line and clamps the parameter to [0, 1], so beyond either end the distance
// is to that end point; a zero-length segment gives the distance to p1.
double DistanceToSegment(QPointF p, const QLineF& line) {
  const QPointF d = line.p2() - line.p1();
  const double length2 = d.x() * d.x() + d.y() * d.y();
  double t = 0;
  if (length2 > 0) t = std::clamp(QPointF::dotProduct(p - line.p1(), d) / length2, 0.0, 1.0);
  const QPointF nearest = line.p1() + d * t;
  return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

std::array<QPointF, 4> Corners(const QRectF& area) {
  return {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()};
}

QPointF OnArc(const ArcSpan& arc, double t) {
  const double angle = arc.start + arc.sweep * t;
  return arc.centre + QPointF(std::cos(angle), std::sin(angle)) * arc.radius;
}

// The angles (radians) at which the circle crosses the sides of `area`.
std::vector<double> CrossingAngles(QPointF centre, double radius, const QRectF& area) {
  std::vector<double> angles;
  for (const double x : {area.left(), area.right()}) {
    const double dx = x - centre.x();
    // A side farther than the radius from the centre cannot meet the circle.
    if (std::abs(dx) > radius) continue;
    const double h = std::sqrt(radius * radius - dx * dx);
    for (const double dy : {h, -h}) {
      const double y = centre.y() + dy;
      // Points past the side's ends are dropped; a crossing exactly at a corner passes both the
      // vertical and the horizontal test and can be listed twice.
      if (y >= area.top() && y <= area.bottom()) angles.push_back(std::atan2(dy, dx));
    }
  }
  for (const double y : {area.top(), area.bottom()}) {
    const double dy = y - centre.y();
    if (std::abs(dy) > radius) continue;
    const double w = std::sqrt(radius * radius - dy * dy);
    for (const double dx : {w, -w}) {
      const double x = centre.x() + dx;
      if (x >= area.left() && x <= area.right()) angles.push_back(std::atan2(dy, dx));
    }
  }
  return angles;
}

// How many chords make a half turn of a circle of `radius` within kFlatness.
int HalfTurnSteps(double radius) {
  // With a radius of at most kFlatness the whole circle lies within the tolerance, so one chord
  // per half turn will do.
  if (radius <= kFlatness) return 1;
  // A chord spanning angle a sits r(1 - cos(a/2)) from the circle at its middle; solving that for
  // kFlatness gives the largest step. For radius 10, acos(0.975) is about 0.224, the step is about
  // 0.448, and pi / 0.448 rounds up to 8 chords.
  const double step = 2 * std::acos(1 - kFlatness / radius);
  return std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 1, kMostArcPoints / 2);
}

// (cos, sin) of a half turn in `steps` equal steps, both ends included.
const std::vector<QPointF>& HalfTurn(int steps) {
  // Each thread keeps one table per step count, so threads never share one; the returned reference
  // stays valid after later insertions, because unordered_map does not move its elements.
  thread_local std::unordered_map<int, std::vector<QPointF>> tables;
  std::vector<QPointF>& table = tables[steps];
  if (table.empty()) {
    for (int i = 0; i <= steps; ++i) {
      const double angle = std::numbers::pi * i / steps;
      table.emplace_back(std::cos(angle), std::sin(angle));
    }
  }
  return table;
}

// Points of the arc from t0 to t1, each chord within kFlatness of the circle.
QPolygonF Flatten(const ArcSpan& arc, double t0, double t1) {
  // Uses the same chord angle as HalfTurnSteps, and a circle within the tolerance gets
  // quarter-turn steps; span is the arc's angle between t0 and t1, whatever the sign of the sweep.
  const double step = arc.radius > kFlatness ? 2 * std::acos(1 - kFlatness / arc.radius) : kTurn / 4;
  const double span = std::abs(arc.sweep) * (t1 - t0);
  // Example: radius 10 gives a step of about 0.448 rad, so a quarter turn (about 1.571 rad) takes
  // 4 chords and 5 points.
  const int segments = std::clamp(static_cast<int>(std::ceil(span / step)), 1, kMostArcPoints);
  QPolygonF points;
  points.reserve(segments + 1);
  for (int i = 0; i <= segments; ++i) points << OnArc(arc, t0 + (t1 - t0) * i / segments);
  return points;
}

}  // namespace

// Liang-Barsky: the line is a + t(dx, dy) for t in [0, 1], and each side of the area narrows that
// range; the function returns false as soon as the range is empty. Example: (0,0)-(10,0) against
// left 2 and right 5 gives t0 0.2 and t1 0.5, so the result is (2,0)-(5,0).
bool ClipLine(QLineF& line, const QRectF& area) {
  double t0 = 0, t1 = 1;
  const QPointF a = line.p1();
  const double dx = line.dx(), dy = line.dy();
  // Keeps the part where p * t <= q.
  const auto keep = [&](double p, double q) {
    // A p of zero means the line runs parallel to that side: it is wholly kept when q is
    // non-negative and wholly outside otherwise.
    if (p == 0) return q >= 0;
    const double r = q / p;
    // For p < 0 the bound r is where the line enters across that side, which raises t0; for p > 0
    // it is where the line leaves, which lowers t1.
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!keep(-dx, a.x() - area.left()) || !keep(dx, area.right() - a.x()) || !keep(-dy, a.y() - area.top()) ||
      !keep(dy, area.bottom() - a.y())) {
    return false;
  }
  // Ends that were not cut are kept as given rather than recomputed from a and t.
  line = QLineF(t0 > 0 ? a + QPointF(dx, dy) * t0 : a, t1 < 1 ? a + QPointF(dx, dy) * t1 : line.p2());
  return true;
}

// Checking the four corners is enough: the points within halfWidth of a segment form a convex set,
// so if the set holds every corner it holds the whole rectangle.
bool StrokeCovers(const QLineF& line, double halfWidth, const QRectF& area) {
  const auto corners = Corners(area);
  return std::all_of(corners.begin(), corners.end(),
                     [&](QPointF corner) { return DistanceToSegment(corner, line) <= halfWidth; });
}

// Uses the same corner test, since a disc is convex.
bool CircleCovers(QPointF centre, double radius, const QRectF& area) {
  const auto corners = Corners(area);
  return std::all_of(corners.begin(), corners.end(), [&](QPointF corner) {
    return std::hypot(corner.x() - centre.x(), corner.y() - centre.y()) <= radius;
  });
}

std::vector<QPolygonF> VisibleArcRuns(const ArcSpan& arc, const QRectF& area) {
  std::vector<QPolygonF> runs;
  // A non-positive or NaN radius, or a zero sweep, gives no runs.
  if (!(arc.radius > 0) || arc.sweep == 0) return runs;
  // Cuts at 0 and 1 bound the arc itself; crossings add cuts between them.
  std::vector<double> cuts{0.0, 1.0};
  for (const double angle : CrossingAngles(arc.centre, arc.radius, area)) {
    // How far along the sweep the crossing is, as a fraction of it.
    double along = std::fmod(angle - arc.start, kTurn);
    // fmod keeps the sign of its first operand, so along is moved into the sweep's direction.
    // Example: with start 0 and sweep pi/2, a crossing at -pi/4 gives along 7pi/4 and t 3.5, which
    // lies beyond the arc and is dropped; with sweep -pi/2 the same crossing gives t 0.5.
    if (arc.sweep > 0 && along < 0) along += kTurn;
    if (arc.sweep < 0 && along > 0) along -= kTurn;
    const double t = along / arc.sweep;
    if (t > 0 && t < 1) cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double t0 = cuts[i], t1 = cuts[i + 1];
    // No crossing lies strictly between two cuts, so each piece is wholly in or wholly out and its
    // midpoint decides; equal neighbouring cuts, such as a crossing listed twice at a corner, are
    // skipped.
    if (t1 <= t0 || !area.contains(OnArc(arc, (t0 + t1) / 2))) continue;
    QPolygonF run = Flatten(arc, t0, t1);
    // A piece that starts where the last run ended, as across a cut that only touches a side,
    // extends that run without repeating the shared point.
    if (!runs.empty() && runs.back().last() == run.first()) {
      runs.back() << run.mid(1);
    } else {
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

QPolygonF DiscInside(QPointF centre, double radius, const QRectF& area) {
  // The part is convex: its corners, crossings and arc points, in turn
  // about their centroid, are its outline.
  std::vector<QPointF> points;
  for (const QPointF corner : Corners(area)) {
    // Corners inside the disc are corners of the clipped part.
    if (std::hypot(corner.x() - centre.x(), corner.y() - centre.y()) <= radius) points.push_back(corner);
  }
  // The full circle from angle 0 supplies the arc points inside the area, including their ends
  // where the circle meets the sides.
  for (const QPolygonF& run : VisibleArcRuns({centre, radius, 0, kTurn}, area)) {
    points.insert(points.end(), run.begin(), run.end());
  }
  // Fewer than three points enclose no area, so the disc and the area are treated as not meeting.
  if (points.size() < 3) return {};
  QPointF middle;
  for (const QPointF& p : points) middle += p;
  middle /= static_cast<double>(points.size());
  // The centroid of points on a convex outline lies inside it, so sorting the points by angle
  // about the centroid puts them in outline order.
  std::sort(points.begin(), points.end(), [middle](QPointF a, QPointF b) {
    return std::atan2(a.y() - middle.y(), a.x() - middle.x()) < std::atan2(b.y() - middle.y(), b.x() - middle.x());
  });
  return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

QPolygonF ClipPolygon(const QPolygonF& polygon, const QRectF& area) {
  QPolygonF output = polygon;
  // One side at a time: `inside` says which points it keeps, `cross` where
  // an edge meets it.
  const auto side = [&output](auto inside, auto cross) {
    // The previous pass's output becomes this pass's input, and output starts empty.
    const QPolygonF input = std::exchange(output, {});
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QPointF current = input[i];
      // Index 0 pairs with the last point, which closes the polygon.
      const QPointF previous = input[(i + input.size() - 1) % input.size()];
      // An edge entering the side adds the crossing and then the point; an edge leaving it adds
      // only the crossing; an edge wholly outside adds nothing.
      if (inside(current)) {
        if (!inside(previous)) output << cross(previous, current);
        output << current;
      } else if (inside(previous)) {
        output << cross(previous, current);
      }
    }
  };
  const auto atX = [](double x) {
    // This is only called on an edge with one end on each side of x, so b.x() differs from a.x().
    return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
  };
  const auto atY = [](double y) {
    return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
  };
  side([&](QPointF p) { return p.x() >= area.left(); }, atX(area.left()));
  side([&](QPointF p) { return p.x() <= area.right(); }, atX(area.right()));
  side([&](QPointF p) { return p.y() >= area.top(); }, atY(area.top()));
  side([&](QPointF p) { return p.y() <= area.bottom(); }, atY(area.bottom()));
  return output;
}

void StrokeOutline(QPolygonF& outline, const QLineF& line, double halfWidth) {
  const QPointF p = line.p1(), q = line.p2();
  const double length = line.length();
  // A zero-length line takes +x as its direction, so it still gives a round dot; across is along
  // turned a quarter turn.
  const QPointF along = length > 0 ? (q - p) / length : QPointF(1, 0);
  const QPointF across(-along.y(), along.x());
  const std::vector<QPointF>& turn = HalfTurn(HalfTurnSteps(halfWidth));
  // Round about p from one side to the other behind it, then round about q
  // ahead of it.
  outline.clear();
  // With (cos, sin) running from 0 to pi, p's half goes from p + across·hw, through p - along·hw
  // behind it, to p - across·hw. q's half then goes from q - across·hw, through q + along·hw, to q
  // + across·hw, which closes at the first point.
  for (const QPointF& t : turn) outline << p + (across * t.x() - along * t.y()) * halfWidth;
  for (const QPointF& t : turn) outline << q + (along * t.y() - across * t.x()) * halfWidth;
}

void DiscOutline(QPolygonF& outline, QPointF centre, double radius) {
  const std::vector<QPointF>& turn = HalfTurn(HalfTurnSteps(radius));
  outline.clear();
  for (const QPointF& t : turn) outline << centre + t * radius;
  // The second half negates the table and skips its first and last entries, which equal the first
  // half's ends; radius 10 gives 9 + 7 = 16 points.
  for (std::size_t i = 1; i + 1 < turn.size(); ++i) outline << centre - turn[i] * radius;
}

QPolygonF Decimated(const QPolygonF& points, double tolerance) {
  // Two or fewer points have nothing between the ends to drop.
  if (points.size() <= 2) return points;
  QPolygonF kept;
  kept << points.first();
  for (qsizetype i = 1; i + 1 < points.size(); ++i) {
    const QPointF d = points[i] - kept.last();
    // A point stays when it is at least tolerance from the last kept point along x or along y.
    // Example with tolerance 1: after (0,0), the point (0.5,0.2) is dropped and (1.2,0) is kept.
    if (std::abs(d.x()) >= tolerance || std::abs(d.y()) >= tolerance) kept << points[i];
  }
  kept << points.last();
  return kept;
}

}  // namespace solvane::ui

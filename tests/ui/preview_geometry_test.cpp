// Shapes cut to the view before they are painted: the part kept is the part
// in view, and its size follows the view, not the shape.
#include "preview_geometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace solvane::ui {
namespace {

const QRectF kView(0, 0, 200, 100);

bool Near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6; }

TEST(PreviewGeometry, LinesAreCutToTheView) {
  struct Case {
    const char* name;
    QLineF line;
    bool kept;
    QLineF expected;
  };
  const Case cases[] = {
      {"inside", {10, 10, 50, 60}, true, {10, 10, 50, 60}},
      {"across", {-1e9, 50, 1e9, 50}, true, {0, 50, 200, 50}},
      {"one end out", {100, 50, 100, 1e7}, true, {100, 50, 100, 100}},
      {"beside", {-50, -10, -10, 500}, false, {}},
      {"diagonal past a corner", {190, -20, 230, 20}, false, {}},
  };
  for (const Case& c : cases) {
    QLineF line = c.line;
    ASSERT_EQ(ClipLine(line, kView), c.kept) << c.name;
    if (!c.kept) continue;
    EXPECT_TRUE(Near(line.p1(), c.expected.p1()) && Near(line.p2(), c.expected.p2()))
        << c.name << ": " << line.x1() << "," << line.y1() << " " << line.x2() << "," << line.y2();
  }
}

TEST(PreviewGeometry, CoverTestsSayWhetherTheWholeViewIsInside) {
  EXPECT_TRUE(StrokeCovers({-1e6, 50, 1e6, 50}, 50, kView));  // the corners are 50 away
  EXPECT_FALSE(StrokeCovers({-1e6, 50, 1e6, 50}, 49, kView));
  // A stroke that ends beside the view: its round end must reach the far corners.
  EXPECT_FALSE(StrokeCovers({300, 50, 1e6, 50}, 150, kView));
  EXPECT_TRUE(StrokeCovers({300, 50, 1e6, 50}, 305, kView));
  EXPECT_TRUE(CircleCovers({100, 50}, 112, kView));
  EXPECT_FALSE(CircleCovers({100, 50}, 111, kView));
}

// An arc of a circle a million pixels across, through the view: only the
// part in view is flattened, within a quarter of a pixel of the circle.
TEST(PreviewGeometry, ArcsOfLargeRadiusAreFlattenedOnlyInView) {
  const double radius = 1e6;
  const QPointF centre(100 - radius * std::cos(0.3), 50 - radius * std::sin(0.3));
  const ArcSpan arc{centre, radius, 0.0, 1.0};  // a sixth of a turn through (100, 50)
  const auto runs = VisibleArcRuns(arc, kView);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_LT(runs.front().size(), 1000);
  for (const QPointF& p : runs.front()) {
    EXPECT_TRUE(kView.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(p)) << p.x() << "," << p.y();
    EXPECT_NEAR(std::hypot(p.x() - centre.x(), p.y() - centre.y()), radius, 0.25);
  }
  // Turning the other way covers the rest of the circle, which misses the view.
  EXPECT_TRUE(VisibleArcRuns({centre, radius, 0.0, -5.0}, kView).empty());
}

TEST(PreviewGeometry, DiscsAndPolygonsAreCutToTheView) {
  const QPolygonF disc = DiscInside({100, -1e6 + 50}, 1e6, kView);  // covers the top half
  ASSERT_GE(disc.size(), 3);
  const QRectF bounds = disc.boundingRect();
  EXPECT_NEAR(bounds.top(), 0, 1e-6);
  EXPECT_NEAR(bounds.bottom(), 50, 0.25);
  EXPECT_NEAR(bounds.width(), 200, 1e-6);
  EXPECT_TRUE(DiscInside({1000, 1000}, 10, kView).isEmpty());

  const QPolygonF triangle({QPointF(-100, -100), QPointF(300, 50), QPointF(-100, 200)});
  const QPolygonF cut = ClipPolygon(triangle, kView);
  for (const QPointF& p : cut) EXPECT_TRUE(kView.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(p));
  EXPECT_TRUE(cut.containsPoint({10, 50}, Qt::OddEvenFill));
  EXPECT_FALSE(cut.containsPoint({190, 5}, Qt::OddEvenFill));
}

TEST(PreviewGeometry, DecimationDropsPointsCloserThanTheTolerance) {
  const QPolygonF points({QPointF(0, 0), QPointF(0.1, 0.1), QPointF(0.2, 0), QPointF(5, 0), QPointF(5.1, 0)});
  const QPolygonF kept = Decimated(points, 0.5);
  EXPECT_EQ(kept, QPolygonF({QPointF(0, 0), QPointF(5, 0), QPointF(5.1, 0)}));
}

}  // namespace
}  // namespace solvane::ui

// The preview tab's drawing widget: fitting, zooming about the cursor,
// showing and hiding layers, painting only what is in view.
#include "preview_canvas.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <vector>

#include <gtest/gtest.h>

#include "preview_page.h"

namespace solvane::ui {
namespace {

using preview::Vertex;

// Two layers side by side: a red square on "A" at (0, 0)-(1000, 1000) and a
// blue one on "B" at (2000, 0)-(3000, 1000).
preview::DisplayList TwoSquares() {
  preview::DisplayList list;
  list.background = "#000000";
  list.layers.push_back({"A", "#FF0000", {}});
  list.layers.push_back({"B", "#0000FF", {}});
  list.Add(0, preview::Rectangle({0, 0}, {1000, 1000}, 0, true));
  list.Add(1, preview::Rectangle({2000, 0}, {3000, 1000}, 0, true));
  return list;
}

// Pixels of the widget that are mostly red, and mostly blue.
std::pair<int, int> RedAndBlue(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  int red = 0, blue = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      red += c.red() > 200 && c.blue() < 50 ? 1 : 0;
      blue += c.blue() > 200 && c.red() < 50 ? 1 : 0;
    }
  }
  return {red, blue};
}

TEST(PreviewCanvas, FitShowsTheWholeExtent) {
  PreviewCanvas canvas;
  canvas.resize(400, 200);
  canvas.SetDrawing(TwoSquares());
  canvas.ZoomAt({10, 10}, 8.0);  // away from the fit
  QTest::keyClick(&canvas, Qt::Key_Home);
  const QRectF shown = canvas.VisibleArea();
  EXPECT_TRUE(shown.contains(QRectF(0, 0, 3000, 1000))) << shown.x() << " " << shown.width();
  const QPointF topLeft = canvas.ToPixel({0, 0});
  const QPointF bottomRight = canvas.ToPixel({3000, 1000});
  EXPECT_GE(topLeft.x(), 0);
  EXPECT_LE(bottomRight.x(), 400);
  EXPECT_GT(bottomRight.x() - topLeft.x(), 0.9 * 400);  // and fills the width
  const auto [red, blue] = RedAndBlue(canvas);
  EXPECT_GT(red, 1000);
  EXPECT_GT(blue, 1000);
}

TEST(PreviewCanvas, HidingALayerRemovesItsPixels) {
  PreviewCanvas canvas;
  canvas.resize(400, 200);
  canvas.SetDrawing(TwoSquares());
  const auto [redBefore, blueBefore] = RedAndBlue(canvas);
  ASSERT_GT(blueBefore, 1000);
  canvas.SetLayerVisible(1, false);
  const auto [red, blue] = RedAndBlue(canvas);
  EXPECT_EQ(blue, 0);
  EXPECT_EQ(red, redBefore);
  canvas.SetLayerVisible(1, true);
  EXPECT_EQ(RedAndBlue(canvas).second, blueBefore);
}

TEST(PreviewCanvas, ZoomKeepsThePointUnderTheCursorAndPaintsOnlyWhatIsInView) {
  PreviewCanvas canvas;
  canvas.resize(400, 200);
  canvas.SetDrawing(TwoSquares());
  const QPointF cursor(60, 80);
  const QPointF before = canvas.ToDrawing(cursor);
  canvas.ZoomAt(cursor, 4.0);
  const QPointF after = canvas.ToDrawing(cursor);
  EXPECT_NEAR(after.x(), before.x(), 1e-6);
  EXPECT_NEAR(after.y(), before.y(), 1e-6);
  canvas.grab();
  EXPECT_EQ(canvas.paintedCount(), 1u);  // the blue square is out of view
  EXPECT_EQ(RedAndBlue(canvas).second, 0);
}

// A turn of the wheel: `delta` eighths of a degree (120 a notch) at `at`.
void Wheel(QWidget& widget, QPointF at, int delta) {
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

struct Turn {
  QPointF at;
  int delta;
};

// Wheel events that arrive faster than frames are painted are added up into
// one frame, which ends where the same events one frame each would: the
// same zoom, the same point under each place the wheel was turned at.
TEST(PreviewCanvas, WheelEventsThatArriveTogetherEndWhereStepByStepOnesDo) {
  struct Case {
    const char* name;
    std::vector<Turn> turns;
  };
  const Case cases[] = {
      {"five notches in", {{{60, 80}, 120}, {{60, 80}, 120}, {{60, 80}, 120}, {{60, 80}, 120}, {{60, 80}, 120}}},
      {"in and out", {{{60, 80}, 120}, {{60, 80}, 120}, {{60, 80}, -120}, {{60, 80}, 120}}},
      {"a fine wheel", {{{300, 20}, 40}, {{300, 20}, 40}, {{300, 20}, 40}, {{300, 20}, 15}}},
      {"moved between notches", {{{60, 80}, 120}, {{60, 80}, 120}, {{350, 150}, 120}, {{350, 150}, -240}}},
  };
  for (const Case& c : cases) {
    PreviewCanvas stepped, together;
    for (PreviewCanvas* canvas : {&stepped, &together}) {
      canvas->resize(400, 200);
      canvas->SetDrawing(TwoSquares());
      canvas->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
      QApplication::processEvents();
    }
    for (const Turn& turn : c.turns) {
      const QPointF point = stepped.ToDrawing(turn.at);
      Wheel(stepped, turn.at, turn.delta);
      QApplication::processEvents();
      QApplication::processEvents();
      EXPECT_NEAR(stepped.ToDrawing(turn.at).x(), point.x(), 1e-6) << c.name;  // kept under the cursor
      EXPECT_NEAR(stepped.ToDrawing(turn.at).y(), point.y(), 1e-6) << c.name;
    }
    const std::size_t framesBefore = together.frameCount();
    for (const Turn& turn : c.turns) Wheel(together, turn.at, turn.delta);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_NEAR(together.scale(), stepped.scale(), stepped.scale() * 1e-9) << c.name;
    for (const QPointF corner : {QPointF(0, 0), QPointF(400, 200)}) {
      EXPECT_NEAR(together.ToDrawing(corner).x(), stepped.ToDrawing(corner).x(), 1e-6) << c.name;
      EXPECT_NEAR(together.ToDrawing(corner).y(), stepped.ToDrawing(corner).y(), 1e-6) << c.name;
    }
    // One frame for the turns at each place, not one per event.
    EXPECT_LE(together.frameCount() - framesBefore, 2u) << c.name;
  }
}

// A frame over the budget shows a stand-in at once (the last frame, scaled)
// and is painted in the background; once there it is what a frame painted at
// once would be.
TEST(PreviewCanvas, AFrameOverTheBudgetIsPaintedInTheBackgroundThenShownSharp) {
  PreviewCanvas now, later;
  now.SetFrameBudget(1e9);
  later.SetFrameBudget(0);
  for (PreviewCanvas* canvas : {&now, &later}) {
    canvas->resize(400, 200);
    canvas->SetDrawing(TwoSquares());
    canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas));
  }
  QTRY_VERIFY(later.isSharp());
  EXPECT_EQ(later.grab().toImage(), now.grab().toImage());
  for (PreviewCanvas* canvas : {&now, &later}) canvas->ZoomAt({100, 100}, 1.5);
  const auto [red, blue] = RedAndBlue(later);  // the stand-in: the frame before, scaled
  EXPECT_FALSE(later.isSharp());
  EXPECT_GT(red, 1000);
  EXPECT_GT(blue, 1000);
  QTRY_VERIFY(later.isSharp());
  EXPECT_EQ(later.grab().toImage(), now.grab().toImage());
  EXPECT_EQ(later.paintedCount(), now.paintedCount());
}

// The overview holds the whole drawing in 16 bits a pixel, its longer side
// as asked.
TEST(RenderOverview, PaintsTheWholeDrawingScaledDown) {
  const PreviewCanvas::IndexedDrawing drawing = PreviewCanvas::Indexed(TwoSquares());
  FramePainter painter;
  const RenderedFrame overview = RenderOverview(painter, *drawing.list, drawing.index, {true, true}, 300);
  ASSERT_FALSE(overview.image.isNull());
  EXPECT_EQ(overview.image.format(), QImage::Format_RGB16);
  EXPECT_EQ(overview.image.width(), 300);
  EXPECT_NEAR(overview.image.height(), 100, 2);
  // Red on the left third, blue on the right third, background between.
  const int middle = overview.image.height() / 2;
  EXPECT_GT(overview.image.pixelColor(50, middle).red(), 200);
  EXPECT_GT(overview.image.pixelColor(250, middle).blue(), 200);
  EXPECT_EQ(overview.image.pixelColor(150, middle).rgb(), QColor(Qt::black).rgb());
  EXPECT_EQ(overview.painted, 2u * ((100 + 127) / 128));  // each band asks the index again
}

TEST(PreviewPage, TheLayerListAndTheFitButtonDriveTheBoard) {
  PreviewPage page;
  page.resize(600, 400);
  page.SetDrawings({}, TwoSquares());
  QListWidget* layers = page.layerList();
  ASSERT_EQ(layers->count(), 2);
  EXPECT_EQ(layers->item(1)->text(), QStringLiteral("B"));
  layers->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(page.boardCanvas()->IsLayerVisible(1));
  EXPECT_TRUE(page.boardCanvas()->IsLayerVisible(0));

  page.drawings()->setCurrentIndex(1);
  const double fitted = page.boardCanvas()->scale();
  page.boardCanvas()->ZoomAt({5, 5}, 3.0);
  page.fitButton()->click();
  EXPECT_DOUBLE_EQ(page.boardCanvas()->scale(), fitted);
}

TEST(PreviewPage, TheStatusLineGivesMillimetresAndMils) {
  EXPECT_EQ(CursorText(500, -100), QStringLiteral("X 12.700 mm (500.0 mil)   Y -2.540 mm (-100.0 mil)"));
}

}  // namespace
}  // namespace solvane::ui

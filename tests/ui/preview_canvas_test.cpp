// The preview tab's drawing widget: fitting, zooming about the cursor,
// showing and hiding layers, painting only what is in view.
#include "preview_canvas.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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
  list.layers.push_back({"A", "#FF0000", {preview::Rectangle({0, 0}, {1000, 1000}, 0, true)}});
  list.layers.push_back({"B", "#0000FF", {preview::Rectangle({2000, 0}, {3000, 1000}, 0, true)}});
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

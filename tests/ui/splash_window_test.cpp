/*
 * Checks the splash window's caption, size, window flags, labels and one-second timer. It also
 * checks that the window refuses to close, whether by close() or by Escape, until Tick has been
 * called four times, after which it hides itself. A modal run with a short interval ends by itself
 * after kTicksBeforeClosing ticks.
 */
#include "splash_window.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace solvane::ui {
namespace {

TEST(Splash, HasItsCaptionSizeAndStaysOnTop) {
  SplashWindow splash;
  EXPECT_EQ(splash.windowTitle(), QStringLiteral("Belvo Soft"));
  EXPECT_EQ(splash.size(), QSize(443, 235));
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(splash.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(splash.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(splash.timer().interval(), 1000);
  auto* title = splash.findChild<QLabel*>(QStringLiteral("titleLabel"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Solvane - Conversor de arquivos para o Kicad"));
  EXPECT_EQ(title->font().pixelSize(), 21);
  auto* version = splash.findChild<QLabel*>(QStringLiteral("versionLabel"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), QStringLiteral("Versão ") + QLatin1String(SOLVANE_VERSION));
}

TEST(Splash, RefusesToCloseBeforeTheFourthTick) {
  // A 60-second interval keeps the real timer out of this test, so the Tick calls below are the
  // only ticks.
  SplashWindow splash(60'000);  // the timer never fires: ticks are driven by hand
  splash.show();
  ASSERT_TRUE(splash.timer().isActive());
  for (int tick = 1; tick <= 3; ++tick) {
    splash.Tick();
    EXPECT_TRUE(splash.isVisible()) << "tick " << tick;
    // close() returns false while the count is under four, and the window stays visible.
    EXPECT_FALSE(splash.close());
    QTest::keyClick(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splash.isVisible()) << "Escape after tick " << tick;
  }
  splash.Tick();
  EXPECT_EQ(splash.Counter(), 4);
  EXPECT_FALSE(splash.isVisible());
}

TEST(Splash, ModalRunEndsOnTheFourthTimerTick) {
  // A 5 ms interval lets exec() return soon after the timer has ticked enough times.
  SplashWindow splash(5);
  splash.exec();
  EXPECT_EQ(splash.Counter(), SplashWindow::kTicksBeforeClosing);
}

}  // namespace
}  // namespace solvane::ui

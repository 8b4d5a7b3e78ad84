/*
 * Resizes a window, then centres it in the usable area of its own screen, or of the primary screen
 * if it has none.
 */
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace solvane::ui {

void SizeAndCentre(QWidget& window, int width, int height) {
  window.resize(width, height);
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  // With no screen at all, the window keeps its new size but is not moved.
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  // Subtracting half the size places the window's middle on the area's centre.
  window.move(available.center() - QPoint(width / 2, height / 2));
}

}  // namespace solvane::ui

#pragma once

class QWidget;

namespace solvane::ui {

// Gives `window` its fixed client size and puts it in the middle of the
// screen it will appear on.
void SizeAndCentre(QWidget& window, int width, int height);

}  // namespace solvane::ui

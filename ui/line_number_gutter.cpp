/*
 * Paints nothing itself: its width and its painting both come from the TextView it belongs to.
 */
#include "line_number_gutter.h"

#include "text_view.h"

namespace solvane::ui {

LineNumberGutter::LineNumberGutter(TextView* view) : QWidget(view), view_(view) {}

QSize LineNumberGutter::sizeHint() const { return {view_->GutterWidth(), 0}; }

void LineNumberGutter::paintEvent(QPaintEvent* event) { view_->PaintGutter(event); }

}  // namespace solvane::ui

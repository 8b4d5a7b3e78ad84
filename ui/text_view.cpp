#include "text_view.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>
#include <memory>

#include "line_number_gutter.h"

namespace solvane::ui {
namespace {

QFont ViewFont() {
  const QFont systemFixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  QFont font(systemFixed);
  // "Courier New" where it is installed; the system's fixed-pitch font otherwise.
  font.setFamilies({QStringLiteral("Courier New"), systemFixed.family()});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

}  // namespace

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent), gutter_(new LineNumberGutter(this)) {
  setFont(ViewFont());
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(false);

  connect(this, &QPlainTextEdit::blockCountChanged, this, &TextView::UpdateGutterWidth);
  connect(this, &QPlainTextEdit::updateRequest, this, &TextView::UpdateGutter);
  connect(document(), &QTextDocument::undoCommandAdded, this, [this]() {
    if (replacingText_) return;
    undoSteps_ = std::min(undoSteps_ + 1, kMaxUndoSteps);
    redoSteps_ = 0;
  });
  UpdateGutterWidth();
}

void TextView::ShowText(const QString& text) {
  replacingText_ = true;
  setPlainText(text);  // one layout pass for the whole text; clears the undo list
  replacingText_ = false;
  document()->setModified(false);
  ResetUndoSteps();
}

QStringList TextView::Lines() const {
  // The raw text keeps every character as typed (toPlainText() would turn
  // non-breaking spaces into blanks); blocks are separated by U+2029.
  return document()->toRawText().split(QChar::ParagraphSeparator);
}

void TextView::ResetUndoSteps() {
  undoSteps_ = 0;
  redoSteps_ = 0;
}

void TextView::UndoStep() {
  if (undoSteps_ == 0) return;
  --undoSteps_;
  ++redoSteps_;
  document()->undo();
}

void TextView::RedoStep() {
  if (redoSteps_ == 0) return;
  --redoSteps_;
  ++undoSteps_;
  document()->redo();
}

int TextView::GutterWidth() const {
  int digits = 1;
  for (int count = std::max(1, blockCount()); count >= 10; count /= 10) ++digits;
  return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void TextView::UpdateGutterWidth() { setViewportMargins(GutterWidth(), 0, 0, 0); }

void TextView::UpdateGutter(const QRect& rect, int dy) {
  if (dy != 0) {
    gutter_->scroll(0, dy);
  } else {
    gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  }
  if (rect.contains(viewport()->rect())) UpdateGutterWidth();
}

void TextView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void TextView::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.setFont(font());

  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int lineHeight = fontMetrics().height();
  while (block.isValid() && top <= event->rect().bottom()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    if (block.isVisible() && bottom >= event->rect().top()) {
      painter.drawText(0, top, gutter_->width() - 3, lineHeight, Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    block = block.next();
    top = bottom;
  }
}

void TextView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    UndoStep();
    return;
  }
  if (event->matches(QKeySequence::Redo)) {
    RedoStep();
    return;
  }
  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (isReturn && (event->modifiers() & Qt::ShiftModifier) && !isReadOnly()) {
    // A line break inside a line has no place in a generated file: Shift+Return
    // starts a new line like Return.
    textCursor().insertBlock();
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  // Route the menu's undo and redo through the ten-step limit.
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-undo")) {
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      action->setEnabled(!isReadOnly() && undoSteps_ > 0);
      connect(action, &QAction::triggered, this, &TextView::UndoStep);
    } else if (action->objectName() == QLatin1String("edit-redo")) {
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      action->setEnabled(!isReadOnly() && redoSteps_ > 0);
      connect(action, &QAction::triggered, this, &TextView::RedoStep);
    }
  }
  menu->exec(event->globalPos());
}

}  // namespace solvane::ui

#pragma once

#include <memory>

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QStringList>
#include <QTimer>

#include "text_lines.h"

class QMenu;

namespace solvane {
class OutputLineList;
}

namespace solvane::ui {

class LineNumberGutter;

// The view of one generated file: plain text, editable, line numbers in a
// gutter, a fixed-pitch font, and an undo list that reaches back at most ten
// steps.
//
// Only the lines on screen are ever laid out: a conversion fills eight views
// with nearly two million lines, and a text document would lay out every one
// of them before the window could answer.
class TextView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kMaxUndoSteps = 10;

  explicit TextView(QWidget* parent = nullptr);
  ~TextView() override;

  // Replaces the whole text with `text` (lines separated by '\n'); forgets the
  // undo list and marks the view unmodified.
  void ShowText(const QString& text);
  // The same for a generated file's Windows-1252 lines, without building the
  // joined text in UTF-8 first.
  void ShowLines(const OutputLineList& lines);
  // ShowLines in two steps: the lines' bytes and lengths taken, on any
  // thread (a large file takes a while), then shown, on the view's thread.
  struct PreparedLines {
    std::string bytes;
    std::vector<std::int32_t> lengths;
  };
  static PreparedLines PrepareLines(const OutputLineList& lines);
  void ShowPrepared(PreparedLines lines);
  // The current lines, one entry per line (an empty view is one empty line).
  QStringList Lines() const { return lines_.Lines(); }
  int lineCount() const { return lines_.lineCount(); }

  bool isModified() const { return lines_.isModified(); }
  void setModified(bool modified) { lines_.setModified(modified); }
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);

  int UndoStepsAvailable() const { return lines_.UndoStepsAvailable(); }
  int RedoStepsAvailable() const { return lines_.RedoStepsAvailable(); }
  // Undo and redo within the ten-step limit; what the keyboard and the
  // context menu call.
  void UndoStep();
  void RedoStep();

  // The caret and the selection; `anchor` is where the selection started.
  TextPosition CursorPosition() const { return cursor_; }
  void SetCursorPosition(int line, int column) { MoveCursor({line, column}, false); }
  bool HasSelection() const { return anchor_ != cursor_; }
  QString SelectedText() const { return lines_.Text(anchor_, cursor_); }
  void SelectAll();
  // What typing or pasting `text` does: it replaces the selection.
  void InsertText(const QString& text);
  void Cut();
  void Copy() const;
  void Paste();
  void DeleteSelection();

  // The editing menu, as the right mouse button shows it.
  std::unique_ptr<QMenu> CreateContextMenu();

  int GutterWidth() const;
  void PaintGutter(class QPaintEvent* event);
  // The first line at the top of the view.
  int FirstVisibleLine() const;
  int VisibleLineCount() const;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void timerEvent(QTimerEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void TextReplaced();
  void Edited(TextPosition caret);
  void ReplaceSelection(const QString& text, bool typing);
  void MoveCursor(TextPosition position, bool extend, bool keepColumnX = false);
  bool HandleMovement(QKeyEvent* event);
  bool HandleEditing(QKeyEvent* event);
  void EnsureCursorVisible();
  void UpdateGeometries();
  void UpdateScrollBars();
  void RestartCaret();

  int lineLength(int line) const { return lines_.lineLength(line); }
  int LineHeight() const;
  int CharWidth() const;
  int TabWidth() const;
  // Pixels from the line's start to `column` (tabs to the next tab stop).
  int XOfColumn(int line, int column) const;
  int ColumnAtX(int line, int x) const;
  TextPosition PositionAt(const QPoint& viewportPoint) const;
  TextPosition WordStart(TextPosition position) const;
  TextPosition WordEnd(TextPosition position) const;
  TextPosition StepLeft(TextPosition position) const;
  TextPosition StepRight(TextPosition position) const;

  TextLines lines_{kMaxUndoSteps};
  LineNumberGutter* gutter_;
  TextPosition cursor_;
  TextPosition anchor_;
  int preferredX_ = -1;  // where Up and Down aim, kept across short lines
  bool readOnly_ = false;
  bool caretShown_ = false;
  bool selecting_ = false;  // the left button is down in the text
  // While the button is held past an edge of the text the view goes on
  // scrolling toward the mouse, as a text editor does.
  QBasicTimer dragScroll_;
  QPoint dragPoint_;
  QTimer caretTimer_;
};

}  // namespace solvane::ui

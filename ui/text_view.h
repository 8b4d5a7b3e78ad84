#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace solvane::ui {

class LineNumberGutter;

// The view of one generated file: plain text (a 500,000-line board loads in
// one go), editable, line numbers in a gutter, a fixed-pitch font, and an undo
// list that reaches back at most ten steps.
class TextView : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int kMaxUndoSteps = 10;

  explicit TextView(QWidget* parent = nullptr);

  // Replaces the whole text with `text` (lines separated by '\n'); forgets the
  // undo list and marks the view unmodified.
  void ShowText(const QString& text);
  // The current lines, one entry per line (an empty view is one empty line).
  QStringList Lines() const;

  int UndoStepsAvailable() const { return undoSteps_; }
  int RedoStepsAvailable() const { return redoSteps_; }
  // Undo and redo within the ten-step limit; what the keyboard and the
  // context menu call.
  void UndoStep();
  void RedoStep();

  int GutterWidth() const;
  void PaintGutter(class QPaintEvent* event);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void UpdateGutterWidth();
  void UpdateGutter(const QRect& rect, int dy);
  void ResetUndoSteps();

  LineNumberGutter* gutter_;
  int undoSteps_ = 0;
  int redoSteps_ = 0;
  bool replacingText_ = false;
};

}  // namespace solvane::ui

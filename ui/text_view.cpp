/*
 * Shows and edits one TextLines as a scroll area with a line-number gutter at its left. The caret
 * (cursor_) and the anchor (anchor_) mark the selection, which is empty when they are equal. Keys,
 * input-method commits and the mouse become positions through PositionAt, XOfColumn and ColumnAtX,
 * and then either a caret move through MoveCursor or an edit through ReplaceSelection, UndoStep or
 * RedoStep. Every edit ends in Edited, which collapses the selection onto the new caret and refits
 * the gutter, the scroll bars and the view. The vertical scroll bar counts lines and the
 * horizontal one counts pixels. Read-only blocks edits but still allows moving, selecting and
 * copying.
 */
#include "text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>

#include "line_number_gutter.h"
#include "output_line_list.h"
#include "text_codec.h"

namespace solvane::ui {
namespace {

// Room between the gutter and the first column, as a text document leaves it.
constexpr int kTextMargin = 4;
// Tab stops fall every eight widths of 'x'; with 'x' 7 px wide they lie at 56, 112, 168 px and so
// on.
constexpr int kTabColumns = 8;
// The drag-scroll timer fires at this rate only while a drag holds the pointer outside the
// viewport.
constexpr int kDragScrollInterval = 50;  // milliseconds

// Starts from the system's fixed font so its size stays the system's; the family list gives the
// order of fallback.
QFont ViewFont() {
  const QFont systemFixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  QFont font(systemFixed);
  // "Courier New" where it is installed; the system's fixed-pitch font otherwise.
  font.setFamilies({QStringLiteral("Courier New"), systemFixed.family()});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Text a key press types: printable characters only, so that control keys
// that carry a text (Escape, Ctrl+letter) never end up in a file.
bool IsTypedText(const QString& text) {
  // Keys that carry no text, such as the arrows or a lone Shift, never count as typed.
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    // Surrogate halves and format characters such as joiners are not printable by category alone,
    // so they are let through explicitly; this keeps characters outside the BMP and joined
    // sequences typeable.
    return c.isPrint() || c.isSurrogate() || c == QChar::Nbsp || c.category() == QChar::Other_Format;
  });
}

// With QKeySequence::UnknownKey the shortcut is empty, so the label gets no tab and no shortcut
// text.
QString MenuText(const char* text, QKeySequence::StandardKey key) {
  // Qt's own translations of the text editor's menu apply unchanged.
  QString label = QCoreApplication::translate("QWidgetTextControl", text);
  const QKeySequence shortcut(key);
  if (!shortcut.isEmpty()) label += QLatin1Char('\t') + shortcut.toString(QKeySequence::NativeText);
  return label;
}

}  // namespace

// The gutter is a child of the view and sits in the left viewport margin that UpdateGeometries
// sets.
TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent), gutter_(new LineNumberGutter(this)) {
  setFont(ViewFont());
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  // The caret toggles every half flash period, so one on and one off take a whole flash. A flash
  // time of zero or less gives an interval of 0, and RestartCaret then never starts the timer, so
  // the caret stays shown without blinking.
  const int flash = QApplication::cursorFlashTime();
  caretTimer_.setInterval(flash > 0 ? flash / 2 : 0);
  connect(&caretTimer_, &QTimer::timeout, this, [this]() {
    caretShown_ = !caretShown_;
    viewport()->update();
  });
  // Sets the caret, the gutter width and the scroll ranges for the initial content before any text
  // is shown.
  TextReplaced();
}

TextView::~TextView() = default;

void TextView::ShowText(const QString& text) {
  lines_.Assign(text);
  TextReplaced();
}

void TextView::ShowLines(const OutputLineList& lines) { ShowPrepared(PrepareLines(lines)); }

// Walks the lines twice so that the byte string is allocated once: the first pass collects the
// lengths and the total, and the second copies the bytes. For the lines "ab" and "c" the lengths
// are {2, 1}, the total is 5, the bytes become "ab\nc\n", and the pop_back leaves "ab\nc". It
// reads no member of the view.
TextView::PreparedLines TextView::PrepareLines(const OutputLineList& lines) {
  // The lines' bytes with '\n' between them, measured on the way; they are
  // turned into characters only when a line is drawn or read.
  PreparedLines prepared;
  prepared.lengths.reserve(lines.size());
  std::size_t total = 0;
  lines.ForEachLine([&](std::string_view line) {
    // Lengths are kept as 32-bit counts of bytes, one per line.
    prepared.lengths.push_back(static_cast<std::int32_t>(line.size()));
    total += line.size() + 1;
  });
  prepared.bytes.reserve(total);
  lines.ForEachLine([&](std::string_view line) {
    prepared.bytes.append(line);
    prepared.bytes.push_back('\n');
  });
  prepared.bytes.pop_back();  // the file has at least one line, and no '\n' after its last
  return prepared;
}

void TextView::ShowPrepared(PreparedLines lines) {
  // The byte string is moved into lines_, so the prepared bytes are not copied again here.
  lines_.Assign(std::move(lines.bytes), lines.lengths);
  TextReplaced();
}

// Puts the caret at 0,0 and scrolls to the top left. Geometry comes first because the gutter width
// sets the viewport width, the ranges come next, and the values come last because setValue clamps
// to the range.
void TextView::TextReplaced() {
  cursor_ = anchor_ = {};
  // -1 means no remembered x; the next Up or Down measures it from the caret.
  preferredX_ = -1;
  UpdateGeometries();
  UpdateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  gutter_->update();
}

// Turning off input-method support stops the input method from sending commits; the repaint hides
// the caret, which paintEvent draws only when editable.
void TextView::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  viewport()->update();
}

// The guard keeps Edited from running when there is no step, so an empty Undo key press leaves the
// selection as it is.
void TextView::UndoStep() {
  if (readOnly_ || UndoStepsAvailable() == 0) return;
  Edited(lines_.Undo(cursor_));
}

void TextView::RedoStep() {
  if (readOnly_ || RedoStepsAvailable() == 0) return;
  Edited(lines_.Redo(cursor_));
}

// The anchor goes to 0,0 and the caret to the end; ending the typing run makes the next typed
// character a new undo step. The view does not scroll.
void TextView::SelectAll() {
  anchor_ = {};
  cursor_ = lines_.End();
  lines_.EndTyping();
  viewport()->update();
}

void TextView::InsertText(const QString& text) { ReplaceSelection(text, false); }

// Copy runs first because the replacement collapses the selection.
void TextView::Cut() {
  if (readOnly_ || !HasSelection()) return;
  Copy();
  ReplaceSelection(QString(), false);
}

void TextView::Copy() const {
  if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

// An empty clipboard does nothing; a read-only view is stopped inside ReplaceSelection.
void TextView::Paste() {
  const QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty()) ReplaceSelection(text, false);
}

void TextView::DeleteSelection() {
  if (HasSelection()) ReplaceSelection(QString(), false);
}

// The anchor and the caret may be in either order. Empty text with no selection would change
// nothing, so it never reaches lines_.
void TextView::ReplaceSelection(const QString& text, bool typing) {
  if (readOnly_) return;
  if (text.isEmpty() && !HasSelection()) return;
  Edited(lines_.Replace(anchor_, cursor_, text, typing));
}

// Clamp keeps the returned caret inside the text. The gutter is refit first because the line count
// may have gained a digit (99 to 100 lines widens it), the scroll ranges come next, and
// EnsureCursorVisible comes last because it scrolls within those ranges.
void TextView::Edited(TextPosition caret) {
  cursor_ = anchor_ = lines_.Clamp(caret);
  preferredX_ = -1;
  UpdateGeometries();
  UpdateScrollBars();
  EnsureCursorVisible();
  RestartCaret();
  viewport()->update();
  gutter_->update();
}

// With `extend` the anchor stays put and the selection grows; `keepColumnX` keeps preferredX_
// across a run of Up, Down or page moves. Moving ends the typing run, so text typed after a click
// or an arrow key starts its own undo step.
void TextView::MoveCursor(TextPosition position, bool extend, bool keepColumnX) {
  if (!keepColumnX) preferredX_ = -1;
  cursor_ = lines_.Clamp(position);
  if (!extend) anchor_ = cursor_;
  lines_.EndTyping();
  EnsureCursorVisible();
  RestartCaret();
  viewport()->update();
}

// --- geometry ---------------------------------------------------------------

int TextView::LineHeight() const { return std::max(1, fontMetrics().height()); }

// The font is fixed-pitch, so the width of 'x' stands for every character. The minimum of 1 keeps
// the tab arithmetic from dividing by zero.
int TextView::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('x'))); }

int TextView::TabWidth() const { return CharWidth() * kTabColumns; }

int TextView::FirstVisibleLine() const { return verticalScrollBar()->value(); }

// Counts only whole rows, with at least one: a 100 px viewport with 16 px lines gives 6.
int TextView::VisibleLineCount() const { return std::max(1, viewport()->height() / LineHeight()); }

// Measures the text runs between tabs and snaps each tab to the next stop. With 'x' 7 px wide and
// a 56 px tab, in "ab\tc" at column 3 the run "ab" ends at 14, the tab moves x to (14/56+1)*56 =
// 56, and the empty last run adds nothing, which gives 56.
int TextView::XOfColumn(int line, int column) const {
  const QString text = lines_.line(line);
  // A column past the end, such as one left from a longer line, measures the line end.
  column = std::clamp(column, 0, static_cast<int>(text.size()));
  const QFontMetrics metrics = fontMetrics();
  const int tab = TabWidth();
  int x = 0;
  int runStart = 0;
  for (int i = 0; i < column; ++i) {
    if (text[i] != QLatin1Char('\t')) continue;
    x += metrics.horizontalAdvance(text.mid(runStart, i - runStart));
    // A run that ends exactly on a stop still moves to the next one: 56 becomes 112.
    x = (x / tab + 1) * tab;
    runStart = i + 1;
  }
  return x + metrics.horizontalAdvance(text.mid(runStart, column - runStart));
}

// Each character covers [left, right); the column returned is the first whose midpoint lies right
// of x, so a click on a character's right half lands after it. Surrogate pairs are measured as one
// character, so the result never splits a pair. With 7 px characters and x = 10, the midpoints are
// 3, 10 and 17, which gives column 2.
int TextView::ColumnAtX(int line, int x) const {
  const QString text = lines_.line(line);
  const QFontMetrics metrics = fontMetrics();
  const int tab = TabWidth();
  int left = 0;
  for (int i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const int units = pair ? 2 : 1;
    const int right = text[i] == QLatin1Char('\t') ? (left / tab + 1) * tab
                                                   : left + metrics.horizontalAdvance(text.mid(i, units));
    if (x < (left + right) / 2) return i;
    left = right;
    i += units;
  }
  // An x past every midpoint gives the line end.
  return static_cast<int>(text.size());
}

TextPosition TextView::PositionAt(const QPoint& point) const {
  // Rounds toward minus infinity so that a point above the viewport maps to rows above it. With 16
  // px lines, y = -1 and y = -16 both give row -1, and y = -17 gives -2. Plain division would turn
  // -1 into row 0, and an upward drag would never reach earlier lines.
  const int row = point.y() >= 0 ? point.y() / LineHeight() : -1 - (-point.y() - 1) / LineHeight();
  const int line = std::clamp(FirstVisibleLine() + row, 0, lineCount() - 1);
  // Turns the viewport x into text coordinates by adding the horizontal scroll and removing the
  // margin.
  return {line, ColumnAtX(line, point.x() + horizontalScrollBar()->value() - kTextMargin)};
}

// One digit per power of ten in the line count: 1234 lines give four digits, so the width is 6 px
// plus four widths of '9'.
int TextView::GutterWidth() const {
  int digits = 1;
  for (int count = std::max(1, lineCount()); count >= 10; count /= 10) ++digits;
  return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void TextView::UpdateGeometries() {
  const int width = GutterWidth();
  // The margin is set only when it changes, since setting it lays the viewport out again.
  if (viewportMargins().left() != width) setViewportMargins(width, 0, 0, 0);
  const QRect area = contentsRect();
  // The gutter fills the left margin of the contents rect and is as tall as the viewport, which
  // keeps it clear of the horizontal scroll bar.
  gutter_->setGeometry(QRect(area.left(), area.top(), width, viewport()->height()));
}

void TextView::UpdateScrollBars() {
  const int visible = VisibleLineCount();
  QScrollBar* vertical = verticalScrollBar();
  // In lines, with the maximum chosen so that the last line can sit at the bottom: 100 lines with
  // 20 visible give a range of 0 to 80.
  vertical->setRange(0, std::max(0, lineCount() - visible));
  vertical->setPageStep(visible);
  vertical->setSingleStep(1);

  // Measured from the longest line in characters: exact for the fixed-pitch
  // font, and no line has to be laid out to know it.
  const int textWidth = lines_.LongestLineLength() * CharWidth() + 2 * kTextMargin + CharWidth();
  QScrollBar* horizontal = horizontalScrollBar();
  // In pixels: 575 px of text in a 400 px viewport gives a range of 0 to 175.
  horizontal->setRange(0, std::max(0, textWidth - viewport()->width()));
  horizontal->setPageStep(std::max(1, viewport()->width()));
  horizontal->setSingleStep(CharWidth());
}

// Scrolls as little as possible: the caret line becomes the first or the last visible row, and its
// x is brought inside the viewport.
void TextView::EnsureCursorVisible() {
  QScrollBar* vertical = verticalScrollBar();
  const int first = FirstVisibleLine();
  const int visible = VisibleLineCount();
  if (cursor_.line < first) {
    vertical->setValue(cursor_.line);
  } else if (cursor_.line >= first + visible) {
    vertical->setValue(cursor_.line - visible + 1);
  }

  QScrollBar* horizontal = horizontalScrollBar();
  const int x = kTextMargin + XOfColumn(cursor_.line, cursor_.column);
  if (x + CharWidth() > horizontal->maximum() + viewport()->width()) {
    // A line wider than the measure (tabs, wide characters): widen the range.
    horizontal->setMaximum(x + CharWidth() - viewport()->width());
  }
  // Subtracting the margin scrolls fully left when the caret is at column 0, so the margin shows
  // again.
  if (x - kTextMargin < horizontal->value()) {
    horizontal->setValue(x - kTextMargin);
  } else if (x + CharWidth() > horizontal->value() + viewport()->width()) {
    horizontal->setValue(x + CharWidth() - viewport()->width());
  }
}

// Every move shows the caret at once, and restarting the timer begins a fresh blink period from
// that moment.
void TextView::RestartCaret() {
  caretShown_ = true;
  if (hasFocus() && caretTimer_.interval() > 0) caretTimer_.start();
}

// --- painting ---------------------------------------------------------------

void TextView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPalette& colors = palette();
  painter.fillRect(event->rect(), colors.color(QPalette::Base));
  painter.setFont(font());

  const QFontMetrics metrics = fontMetrics();
  const int lineHeight = LineHeight();
  const int left = kTextMargin - horizontalScrollBar()->value();
  const int tab = TabWidth();
  const TextPosition from = std::min(anchor_, cursor_);
  const TextPosition to = std::max(anchor_, cursor_);
  const int first = FirstVisibleLine();
  // One extra row covers a line that is only partly inside the dirty rect; the clamp stops at the
  // last line.
  const int last = std::min(lineCount() - 1, first + event->rect().bottom() / lineHeight + 1);

  // Starts at the first row the dirty rect touches, so a small update repaints only the rows it
  // covers.
  for (int line = first + event->rect().top() / lineHeight; line <= last; ++line) {
    const int top = (line - first) * lineHeight;
    const QString text = lines_.line(line);

    // The selection background goes down before the text, so the text is drawn over it.
    if (from != to && line >= from.line && line <= to.line) {
      const int startX = line == from.line ? XOfColumn(line, from.column) : 0;
      // A selected line end shows as one selected blank.
      const int endX = line == to.line ? XOfColumn(line, to.column) : XOfColumn(line, lineLength(line)) + CharWidth();
      painter.fillRect(QRect(left + startX, top, endX - startX, lineHeight), colors.color(QPalette::Highlight));
    }

    // Runs between tabs, each at its tab stop; returns where the line ends.
    const auto drawRuns = [&]() {
      int x = 0;
      int runStart = 0;
      for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\t')) continue;
        const QString run = text.mid(runStart, i - runStart);
        if (!run.isEmpty()) painter.drawText(left + x, top + metrics.ascent(), run);
        x += metrics.horizontalAdvance(run);
        // The same stop rule as XOfColumn, so glyphs, the caret and hit-testing agree on where
        // each column is.
        if (i < text.size()) x = (x / tab + 1) * tab;
        runStart = i + 1;
      }
      return x;
    };
    painter.setPen(colors.color(QPalette::Text));
    const int lineEnd = drawRuns();

    if (from != to && line >= from.line && line <= to.line) {
      // The selected part again, in the highlighted text color.
      const int startX = line == from.line ? XOfColumn(line, from.column) : 0;
      const int endX = line == to.line ? XOfColumn(line, to.column) : lineEnd;
      painter.save();
      // The clip keeps the second pass to the selected span, and the rest of the line keeps the
      // normal text color; the end here is lineEnd, with no extra blank, since no glyph lies past
      // it.
      painter.setClipRect(QRect(left + startX, top, endX - startX, lineHeight));
      painter.setPen(colors.color(QPalette::HighlightedText));
      drawRuns();
      painter.restore();
    }

    // The caret is a 2 px bar, drawn only when the view has focus, is editable and is in the shown
    // half of the blink.
    if (line == cursor_.line && caretShown_ && hasFocus() && !readOnly_) {
      painter.fillRect(QRect(left + XOfColumn(line, cursor_.column), top, 2, lineHeight), colors.color(QPalette::Text));
    }
  }
}

// Line numbers are 1-based and right-aligned 3 px from the gutter's edge, drawn for the same rows
// paintEvent draws.
void TextView::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.setFont(font());
  const int lineHeight = LineHeight();
  const int first = FirstVisibleLine();
  const int last = std::min(lineCount() - 1, first + event->rect().bottom() / lineHeight + 1);
  for (int line = first + event->rect().top() / lineHeight; line <= last; ++line) {
    painter.drawText(0, (line - first) * lineHeight, gutter_->width() - 3, lineHeight, Qt::AlignRight,
                     QString::number(line + 1));
  }
}

// A resize changes the number of visible lines and the viewport width, and both feed the scroll
// ranges.
void TextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateGeometries();
  UpdateScrollBars();
}

// A font change alters the line height, the character width and the digit width, so the gutter and
// both scroll ranges are refit.
void TextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    UpdateGeometries();
    UpdateScrollBars();
    viewport()->update();
    gutter_->update();
  }
}

// Scrolling repaints the whole viewport rather than moving pixels, since paintEvent draws from
// FirstVisibleLine; the gutter changes only when the view scrolls vertically.
void TextView::scrollContentsBy(int, int dy) {
  viewport()->update();
  if (dy != 0) gutter_->update();
}

// --- keyboard ---------------------------------------------------------------

bool TextView::event(QEvent* event) {
  // Accepting the override makes the key arrive as a key press here instead of firing a window
  // shortcut that shares it.
  if (event->type() == QEvent::ShortcutOverride) {
    // Keys the editor answers itself come here before any window shortcut.
    auto* key = static_cast<QKeyEvent*>(event);
    // Text with Ctrl or Alt held is not treated as plain typing at this stage.
    const bool typed = IsTypedText(key->text()) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const QKeySequence::StandardKey editing[] = {
        QKeySequence::Undo,          QKeySequence::Redo,          QKeySequence::Copy,
        QKeySequence::Cut,           QKeySequence::Paste,         QKeySequence::SelectAll,
        QKeySequence::Delete,        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord};
    const bool standard =
        std::any_of(std::begin(editing), std::end(editing), [key](auto sequence) { return key->matches(sequence); });
    if (typed || standard) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

// Returning false lets Tab reach keyPressEvent, where HandleEditing inserts it; a read-only view
// moves focus as usual.
bool TextView::focusNextPrevChild(bool next) {
  // Tab is a character in an editable view, as in any text editor.
  if (!readOnly_) return false;
  return QAbstractScrollArea::focusNextPrevChild(next);
}

// At column 0 it moves to the end of the previous line; at 0,0 it stays.
TextPosition TextView::StepLeft(TextPosition position) const {
  if (position.column == 0) return position.line == 0 ? position : TextPosition{position.line - 1, lineLength(position.line - 1)};
  const QString text = lines_.line(position.line);
  int column = position.column - 1;
  // Steps back over a whole surrogate pair, never into its middle.
  if (column > 0 && text[column].isLowSurrogate() && text[column - 1].isHighSurrogate()) --column;
  return {position.line, column};
}

// At a line end it moves to the start of the next line; at the end of the text it stays.
TextPosition TextView::StepRight(TextPosition position) const {
  const QString text = lines_.line(position.line);
  if (position.column >= text.size()) {
    return position.line + 1 < lineCount() ? TextPosition{position.line + 1, 0} : position;
  }
  int column = position.column + 1;
  if (column < text.size() && text[column].isLowSurrogate() && text[column - 1].isHighSurrogate()) ++column;
  return {position.line, column};
}

// Skips the non-word characters before the caret, then the word. In "foo  bar", column 8 goes to 5
// and column 5 goes to 0.
TextPosition TextView::WordStart(TextPosition position) const {
  if (position.column == 0) return StepLeft(position);
  const QString text = lines_.line(position.line);
  int column = position.column;
  while (column > 0 && !IsWordChar(text[column - 1])) --column;
  while (column > 0 && IsWordChar(text[column - 1])) --column;
  return {position.line, column};
}

// Skips the rest of the word, then the gap, and lands at the start of the next word: in "foo
// bar", column 0 goes to 5.
TextPosition TextView::WordEnd(TextPosition position) const {
  const QString text = lines_.line(position.line);
  if (position.column >= text.size()) return StepRight(position);
  int column = position.column;
  while (column < text.size() && IsWordChar(text[column])) ++column;
  while (column < text.size() && !IsWordChar(text[column])) ++column;
  return {position.line, column};
}

bool TextView::HandleMovement(QKeyEvent* event) {
  struct Move {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
  };
  // 1 means a plain move and 2 means a selecting move (Shift).
  const auto matches = [event](const Move& move) -> int {
    if (event->matches(move.move)) return 1;
    if (event->matches(move.select)) return 2;
    return 0;
  };
  // A page move keeps one line of the old page in view.
  const int pageLines = std::max(1, VisibleLineCount() - 1);
  // The x of the first vertical move is kept, so passing through a short line returns to the same
  // x on a longer one. From x = 70 a move onto a 3-character line lands at its end, and the next
  // move onto a long line returns to x = 70.
  const auto vertical = [this](int line) {
    if (preferredX_ < 0) preferredX_ = XOfColumn(cursor_.line, cursor_.column);
    line = std::clamp(line, 0, lineCount() - 1);
    return TextPosition{line, ColumnAtX(line, preferredX_)};
  };

  int how = 0;
  TextPosition target;
  bool keepX = false;
  if ((how = matches({QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar}))) {
    // Right with no Shift on a selection collapses it to its end instead of stepping.
    target = HasSelection() && how == 1 ? std::max(anchor_, cursor_) : StepRight(cursor_);
  } else if ((how = matches({QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar}))) {
    target = HasSelection() && how == 1 ? std::min(anchor_, cursor_) : StepLeft(cursor_);
  } else if ((how = matches({QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord}))) {
    target = WordEnd(cursor_);
  } else if ((how = matches({QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord}))) {
    target = WordStart(cursor_);
  } else if ((how = matches({QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine}))) {
    // Down on the last line goes to its end, and Up on the first line goes to 0,0.
    target = cursor_.line + 1 < lineCount() ? vertical(cursor_.line + 1) : TextPosition{cursor_.line, lineLength(cursor_.line)};
    keepX = true;
  } else if ((how = matches({QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine}))) {
    target = cursor_.line > 0 ? vertical(cursor_.line - 1) : TextPosition{0, 0};
    keepX = true;
  } else if ((how = matches({QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage}))) {
    target = vertical(cursor_.line + pageLines);
    keepX = true;
    // The view scrolls by the same number of lines as the caret, and setValue clamps at the range
    // ends.
    verticalScrollBar()->setValue(FirstVisibleLine() + pageLines);
  } else if ((how = matches({QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage}))) {
    target = vertical(cursor_.line - pageLines);
    keepX = true;
    verticalScrollBar()->setValue(FirstVisibleLine() - pageLines);
  } else if ((how = matches({QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine})) ||
             (how = matches({QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock}))) {
    target = {cursor_.line, 0};
  } else if ((how = matches({QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine})) ||
             (how = matches({QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock}))) {
    target = {cursor_.line, lineLength(cursor_.line)};
  } else if ((how = matches({QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument}))) {
    target = {0, 0};
  } else if ((how = matches({QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument}))) {
    target = lines_.End();
  } else {
    return false;
  }
  MoveCursor(target, how == 2, keepX);
  return true;
}

// Returns false for keys it does not handle, and keyPressEvent then passes them on.
bool TextView::HandleEditing(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    UndoStep();
  } else if (event->matches(QKeySequence::Redo)) {
    RedoStep();
  } else if (event->matches(QKeySequence::Cut)) {
    Cut();
  } else if (event->matches(QKeySequence::Paste)) {
    Paste();
  } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
    // Without a selection the anchor is set to the word boundary, so the selection deletion
    // removes up to it; an existing selection is deleted as it is.
    if (!HasSelection()) anchor_ = WordStart(cursor_);
    DeleteSelection();
  } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
    if (!HasSelection()) anchor_ = WordEnd(cursor_);
    DeleteSelection();
  } else if (event->key() == Qt::Key_Backspace) {
    // Without a selection it is typing: a run of Backspace is one undo step.
    const bool typing = !HasSelection();
    // At 0,0 StepLeft returns the caret itself, the selection stays empty, and ReplaceSelection
    // does nothing.
    if (typing) anchor_ = StepLeft(cursor_);
    ReplaceSelection(QString(), typing);
  } else if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Delete) {
    const bool typing = !HasSelection();
    if (typing) anchor_ = StepRight(cursor_);
    ReplaceSelection(QString(), typing);
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // A line break inside a line has no place in a generated file: Shift+Return
    // starts a new line like Return.
    ReplaceSelection(QStringLiteral("\n"), false);
  } else if (event->key() == Qt::Key_Tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // Tab counts as typing, so it joins the undo step of the characters around it.
    ReplaceSelection(QStringLiteral("\t"), true);
  } else if (IsTypedText(event->text()) &&
             (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != Qt::ControlModifier) {
    // Ctrl+Alt stays text: it is AltGr on some keyboards.
    ReplaceSelection(event->text(), true);
  } else {
    return false;
  }
  return true;
}

// Copy, Select All and movement work in a read-only view; any other key is ignored so that it goes
// on to the parent.
void TextView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
  } else if (HandleMovement(event)) {
  } else if (readOnly_ || !HandleEditing(event)) {
    event->ignore();
    return;
  }
  event->accept();
}

void TextView::inputMethodEvent(QInputMethodEvent* event) {
  // Only what the input method commits reaches the text; the text it is still
  // composing stays in its own window.
  if (!readOnly_ && !event->commitString().isEmpty()) ReplaceSelection(event->commitString(), true);
  event->accept();
}

// Positions are columns within the caret line, since the surrounding text given is that line
// alone; an anchor on another line is reported as the caret.
QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return !readOnly_;
    case Qt::ImCursorRectangle: {
      // The viewport lies to the right of the gutter, so its offset turns the caret rect into
      // widget coordinates.
      const QPoint origin = viewport()->geometry().topLeft();
      const int x = kTextMargin - horizontalScrollBar()->value() + XOfColumn(cursor_.line, cursor_.column);
      const int y = (cursor_.line - FirstVisibleLine()) * LineHeight();
      return QRect(origin + QPoint(x, y), QSize(1, LineHeight()));
    }
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return cursor_.column;
    case Qt::ImAnchorPosition:
      return anchor_.line == cursor_.line ? anchor_.column : cursor_.column;
    case Qt::ImSurroundingText:
      return lines_.line(cursor_.line);
    case Qt::ImCurrentSelection:
      return anchor_.line == cursor_.line ? SelectedText() : QString();
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// --- mouse and focus ----------------------------------------------------------

void TextView::mousePressEvent(QMouseEvent* event) {
  // Only the left button places the caret; other presses are ignored and go on to the parent.
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // Shift+click extends the selection from the current anchor.
  MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
  selecting_ = true;
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  dragPoint_ = event->position().toPoint();
  MoveCursor(PositionAt(dragPoint_), true);
  // The drag-scroll timer runs only while the pointer is outside the viewport; coming back in
  // stops it.
  if (viewport()->rect().contains(dragPoint_)) {
    dragScroll_.stop();
  } else if (!dragScroll_.isActive()) {
    dragScroll_.start(kDragScrollInterval, this);
  }
}

// Timers other than the drag-scroll timer belong to the base class.
void TextView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != dragScroll_.timerId()) {
    QAbstractScrollArea::timerEvent(event);
    return;
  }
  if (!selecting_) {
    dragScroll_.stop();
    return;
  }
  // The point lies past the lines on screen, so the caret lands beyond them and
  // the view follows it: one more line or more each time, the farther the faster.
  MoveCursor(PositionAt(dragPoint_), true);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selecting_ = false;
  dragScroll_.stop();
  QClipboard* clipboard = QGuiApplication::clipboard();
  // On systems with a primary selection, the selected text is put there when the drag ends.
  if (HasSelection() && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
}

// Selects the word under the point, or one character if that character is not part of a word; at a
// line end the selection stays empty.
void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const TextPosition at = PositionAt(event->position().toPoint());
  const QString text = lines_.line(at.line);
  TextPosition start = at;
  TextPosition end = at;
  if (at.column < text.size() && IsWordChar(text[at.column])) {
    while (start.column > 0 && IsWordChar(text[start.column - 1])) --start.column;
    while (end.column < text.size() && IsWordChar(text[end.column])) ++end.column;
  } else if (at.column < text.size()) {
    end = StepRight(at);  // a character of two units goes whole
  }
  MoveCursor(start, false);
  MoveCursor(end, true);
  // Without this, moving the mouse with the button still held would extend the selection.
  selecting_ = false;
}

void TextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RestartCaret();
  viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  caretTimer_.stop();
  // A release that went elsewhere (a window took the mouse) ends the drag too.
  selecting_ = false;
  dragScroll_.stop();
  viewport()->update();
}

// --- context menu -------------------------------------------------------------

std::unique_ptr<QMenu> TextView::CreateContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const auto add = [this, &menu](const char* name, const char* text, QKeySequence::StandardKey key, bool enabled,
                                 void (TextView::*slot)()) {
    QAction* action = menu->addAction(MenuText(text, key));
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
  };
  const bool editable = !readOnly_;
  const bool selected = HasSelection();
  // Undo and redo go through the ten-step limit like the keys.
  add("edit-undo", "&Undo", QKeySequence::Undo, editable && UndoStepsAvailable() > 0, &TextView::UndoStep);
  add("edit-redo", "&Redo", QKeySequence::Redo, editable && RedoStepsAvailable() > 0, &TextView::RedoStep);
  menu->addSeparator();
  add("edit-cut", "Cu&t", QKeySequence::Cut, editable && selected, &TextView::Cut);
  QAction* copy = menu->addAction(MenuText("&Copy", QKeySequence::Copy));
  copy->setObjectName(QStringLiteral("edit-copy"));
  copy->setEnabled(selected);
  connect(copy, &QAction::triggered, this, [this]() { Copy(); });
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  add("edit-paste", "&Paste", QKeySequence::Paste, editable && clipboard != nullptr && clipboard->hasText(),
      &TextView::Paste);
  // UnknownKey gives an empty shortcut, so the Delete item shows no key.
  add("edit-delete", "Delete", QKeySequence::UnknownKey, editable && selected, &TextView::DeleteSelection);
  menu->addSeparator();
  // Select All is enabled unless the text is one empty line.
  add("select-all", "Select All", QKeySequence::SelectAll, lineCount() > 1 || lineLength(0) > 0,
      &TextView::SelectAll);
  return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = CreateContextMenu();
  // exec blocks until the menu closes, and the unique_ptr deletes the menu afterwards.
  menu->exec(event->globalPos());
}

}  // namespace solvane::ui

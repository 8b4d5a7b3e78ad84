/*
 * Tests TextView, an editable line-based text widget, by filling it through ShowText or ShowLines
 * and driving it with key, mouse, wheel and input-method events. The events go through QTest or
 * QApplication::sendEvent. Each test then checks Lines, CursorPosition, the selection, the undo
 * and redo counts, the scroll bars or the drawn pixels. Prepare has to run before any event is
 * sent, so that the view has a size, is on screen and has its caret placed. Table-driven tests
 * build a fresh view for each case, so no text, selection or undo history carries from one case to
 * the next.
 */
#include "text_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "line_number_gutter.h"
#include "output_line_list.h"
#include "text_codec.h"

namespace solvane::ui {
namespace {

// A view on screen with `text`, the caret at `line`, `column`.
void Prepare(TextView& view, const QString& text, int line = 0, int column = 0) {
  // A fixed size fixes how many lines fit in the viewport, which the paging and scrolling
  // expectations below depend on.
  view.resize(400, 300);
  view.ShowText(text);
  view.show();
  // The caret is placed after ShowText, since its line and column refer to the text just shown.
  view.SetCursorPosition(line, column);
}

// What a keyboard (or a dead key, or AltGr) sends for a character QTest cannot name.
void TypeCharacters(TextView& view, const QString& text) {
  // Only the event's text carries the character and the key code is Key_unknown, so the view has
  // to insert whatever printable text a press brings. No release event follows.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(&view, &press);
}

// The middle of the cell of `column` on `line`, in the viewport.
QPoint PointAt(const TextView& view, int line, int column) {
  // The column width is taken from 'x' because the font is fixed pitch, which the font test checks
  // separately.
  const QFontMetrics metrics = view.fontMetrics();
  const int charWidth = metrics.horizontalAdvance(QLatin1Char('x'));
  return {4 + column * charWidth + charWidth / 4, (line - view.FirstVisibleLine()) * metrics.height() + metrics.height() / 2};
}

// Finds a menu action by its object name. When none matches it records a failure naming the action
// and returns nullptr, which callers dereference directly.
QAction* MenuAction(QMenu& menu, const char* name) {
  for (QAction* action : menu.actions()) {
    if (action->objectName() == QLatin1String(name)) return action;
  }
  ADD_FAILURE() << name;
  return nullptr;
}

// Lines split only at '\n'. A no-break space stays inside its line, and a blank line in the middle
// is kept as an empty entry. Showing text does not count as an edit.
TEST(TextView, ShowsLinesAndGivesThemBackAsTyped) {
  TextView view;
  view.ShowText(QStringLiteral("first\nsecond\u00A0nbsp\n\nlast"));
  EXPECT_EQ(view.Lines(), (QStringList{"first", QStringLiteral("second\u00A0nbsp"), "", "last"}));
  EXPECT_EQ(view.lineCount(), 4);
  EXPECT_FALSE(view.isModified());

  view.ShowText(QString());
  EXPECT_EQ(view.Lines(), QStringList{QString()});  // an emptied view is one empty line
}

// Every byte value from 1 to 255 except '\n', which would split the line, goes into one line. Each
// shown line must encode back to exactly the bytes it came from.
TEST(TextView, ShowsWindows1252LinesByteForByte) {
  OutputLineList list;
  std::string all;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '\n') all.push_back(static_cast<char>(byte));
  }
  list.ReplaceFirst("Cora\xE7\xE3o \x80");
  list.Append(all);
  list.Append("");
  list.Append("\x81\x8D\x8F\x90\x9D");

  TextView view;
  view.ShowLines(list);
  ASSERT_EQ(view.lineCount(), 4);
  EXPECT_EQ(view.Lines()[0], QStringLiteral("Coração €"));
  EXPECT_EQ(view.Lines()[1], FromWindows1252(all));
  EXPECT_EQ(view.Lines()[2], QString());
  // These bytes are expected to appear as the code points of the same value, so they also survive
  // the round trip.
  EXPECT_EQ(view.Lines()[3], QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
  EXPECT_FALSE(view.isModified());
  for (qsizetype i = 0; i < view.lineCount(); ++i) {
    EXPECT_EQ(ToWindows1252(view.Lines()[i]).bytes, list[static_cast<std::size_t>(i)]) << "line " << i;
  }

  // An empty list shows the same single empty line as empty text.
  view.ShowLines(OutputLineList());
  EXPECT_EQ(view.Lines(), QStringList{QString()});
}

// Each case gives a start caret, keys pressed in order, text typed afterwards, and the expected
// lines and caret. For example, in "Down keeps the column", Down from (0,4) lands at the end of
// "be" but keeps column 4 for the next Down. Typing "+" at (2,4) then gives "gamm+a" with the
// caret at (2,5). In "Shift+arrows select", the selection runs from (0,1) to (1,2), so "Z"
// replaces "lpha\nbe" and leaves "aZ".
TEST(TextView, KeysMoveTheCaretAndEditLikeATextEditor) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  };
  struct Case {
    const char* name;
    TextPosition start;
    std::vector<Key> keys;
    QString typed;  // typed after the keys
    QStringList lines;
    TextPosition caret;
  };
  // Every case starts from "alpha", "be", "gamma".
  const Case cases[] = {
      {"type in a line", {0, 2}, {}, "XY", {"alXYpha", "be", "gamma"}, {0, 4}},
      {"Right wraps to the next line", {0, 5}, {{Qt::Key_Right}}, "+", {"alpha", "+be", "gamma"}, {1, 1}},
      {"Left wraps to the previous line", {1, 0}, {{Qt::Key_Left}}, "+", {"alpha+", "be", "gamma"}, {0, 6}},
      {"Down keeps the column over a short line", {0, 4}, {{Qt::Key_Down}, {Qt::Key_Down}}, "+",
       {"alpha", "be", "gamm+a"}, {2, 5}},
      {"Up on the first line goes to its start", {0, 3}, {{Qt::Key_Up}}, "+", {"+alpha", "be", "gamma"}, {0, 1}},
      {"Home and End", {1, 1}, {{Qt::Key_End}}, "]", {"alpha", "be]", "gamma"}, {1, 3}},
      {"Home", {1, 1}, {{Qt::Key_Home}}, "[", {"alpha", "[be", "gamma"}, {1, 1}},
      {"Ctrl+End", {0, 0}, {{Qt::Key_End, Qt::ControlModifier}}, "!", {"alpha", "be", "gamma!"}, {2, 6}},
      {"Ctrl+Home", {2, 3}, {{Qt::Key_Home, Qt::ControlModifier}}, "!", {"!alpha", "be", "gamma"}, {0, 1}},
      {"PageDown to the last line", {0, 1}, {{Qt::Key_PageDown}}, "", {"alpha", "be", "gamma"}, {2, 1}},
      {"Backspace in a line", {0, 2}, {{Qt::Key_Backspace}}, "", {"apha", "be", "gamma"}, {0, 1}},
      {"Backspace joins lines", {1, 0}, {{Qt::Key_Backspace}}, "", {"alphabe", "gamma"}, {0, 5}},
      {"Backspace at the start does nothing", {0, 0}, {{Qt::Key_Backspace}}, "", {"alpha", "be", "gamma"}, {0, 0}},
      {"Delete joins lines", {1, 2}, {{Qt::Key_Delete}}, "", {"alpha", "begamma"}, {1, 2}},
      {"Delete at the end does nothing", {2, 5}, {{Qt::Key_Delete}}, "", {"alpha", "be", "gamma"}, {2, 5}},
      {"Return splits the line", {0, 2}, {{Qt::Key_Return}}, "", {"al", "pha", "be", "gamma"}, {1, 0}},
      {"Shift+Return splits it too", {0, 2}, {{Qt::Key_Return, Qt::ShiftModifier}}, "x", {"al", "xpha", "be", "gamma"},
       {1, 1}},
      {"Enter splits it too", {1, 2}, {{Qt::Key_Enter, Qt::KeypadModifier}}, "", {"alpha", "be", "", "gamma"}, {2, 0}},
      {"Tab inserts a tab", {1, 0}, {{Qt::Key_Tab}}, "", {"alpha", "\tbe", "gamma"}, {1, 1}},
      {"Shift+arrows select, typing replaces", {0, 1}, {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}},
       "Z", {"aZ", "gamma"}, {0, 2}},
      {"Shift+End then Delete", {2, 2}, {{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Delete}}, "", {"alpha", "be", "ga"},
       {2, 2}},
      {"Ctrl+A then Backspace empties", {1, 1}, {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Backspace}}, "", {""},
       {0, 0}},
      {"Left ends a selection at its start", {0, 1}, {{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Left}}, "<",
       {"a<lpha", "be", "gamma"}, {0, 2}},
  };
  // A new view per case keeps one case's edits and undo history from reaching the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextView view;
    Prepare(view, QStringLiteral("alpha\nbe\ngamma"), c.start.line, c.start.column);
    for (const Key& key : c.keys) QTest::keyClick(&view, key.key, key.modifiers);
    QTest::keyClicks(&view, c.typed);
    EXPECT_EQ(view.Lines(), c.lines);
    EXPECT_EQ(view.CursorPosition(), c.caret);
    // The modified flag has to follow the text exactly. Cases whose keys change nothing, such as
    // PageDown or Backspace at the start, must leave it clear.
    EXPECT_EQ(view.isModified(), view.Lines() != QStringList({"alpha", "be", "gamma"}));
  }
}

// Characters come from raw key events and from input-method commits. A pre-edit string alone must
// not change the text.
TEST(TextView, TypesAnyCharacterAndWhatTheInputMethodCommits) {
  TextView view;
  Prepare(view, QStringLiteral("ab"), 0, 1);
  TypeCharacters(view, QStringLiteral("ç"));
  TypeCharacters(view, QStringLiteral("€"));
  TypeCharacters(view, QStringLiteral("\U0001F600"));  // one character, two UTF-16 units
  QInputMethodEvent composing(QStringLiteral("ã"), {});
  QApplication::sendEvent(&view, &composing);  // still being composed: not text yet
  // Only the commit string is inserted at the caret. The composed "ã" above is dropped and
  // replaced by the committed text.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ção"));
  QApplication::sendEvent(&view, &commit);
  EXPECT_EQ(view.Lines(), QStringList{QStringLiteral("aç€\U0001F600çãob")});
  EXPECT_TRUE(view.isModified());

  // The caret steps over the pair as one character.
  view.SetCursorPosition(0, 5);
  QTest::keyClick(&view, Qt::Key_Backspace);
  EXPECT_EQ(view.Lines(), QStringList{QStringLiteral("aç€çãob")});
  // Control characters a key carries never become text.
  TypeCharacters(view, QStringLiteral("\x1B"));
  EXPECT_EQ(view.Lines(), QStringList{QStringLiteral("aç€çãob")});
  // Input methods need both queries: whether the view accepts input and the text around the caret,
  // which here is the whole single line.
  EXPECT_TRUE(view.inputMethodQuery(Qt::ImEnabled).toBool());
  EXPECT_EQ(view.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("aç€çãob"));
}

TEST(TextView, CutCopyAndPasteGoThroughTheClipboard) {
  TextView view;
  // Shift+Down from (0,2) selects up to (1,2), which is "pha\nbe". Copying must leave the modified
  // flag clear, and cutting must join what is left into "alta".
  Prepare(view, QStringLiteral("alpha\nbeta"), 0, 2);
  QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pha\nbe"));
  EXPECT_FALSE(view.isModified());

  QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(view.Lines(), QStringList{"alta"});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pha\nbe"));

  // Text from any system: each kind of line end splits the line.
  QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r3\n4"));
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(view.Lines(), (QStringList{"al1", "2", "3", "4ta"}));
  // The pasted "1\r\n2\r3\n4" lands at (0,2) and becomes four lines. The caret ends after the "4",
  // at (3,1), before the rest of the line.
  EXPECT_EQ(view.CursorPosition(), (TextPosition{3, 1}));
}

// Every edit path is tried: typing, the edit keys, InsertText called directly and paste. The text
// must stay the same and unmodified, while selecting and copying still work.
TEST(TextView, ReadOnlyRefusesEditsButSelectsAndCopies) {
  TextView view;
  Prepare(view, QStringLiteral("alpha\nbeta"), 0, 1);
  view.setReadOnly(true);
  EXPECT_TRUE(view.isReadOnly());
  QTest::keyClicks(&view, QStringLiteral("xyz"));
  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab}) QTest::keyClick(&view, key);
  view.InsertText(QStringLiteral("typed"));
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(view.Lines(), (QStringList{"alpha", "beta"}));
  EXPECT_FALSE(view.isModified());

  QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("lpha"));
  QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(view.Lines(), (QStringList{"alpha", "beta"}));

  // The menu's enabled states match read-only mode. Only copy and select-all stay usable.
  const std::unique_ptr<QMenu> menu = view.CreateContextMenu();
  for (const char* name : {"edit-undo", "edit-redo", "edit-cut", "edit-paste", "edit-delete"}) {
    EXPECT_FALSE(MenuAction(*menu, name)->isEnabled()) << name;
  }
  EXPECT_TRUE(MenuAction(*menu, "edit-copy")->isEnabled());
  EXPECT_TRUE(MenuAction(*menu, "select-all")->isEnabled());
}

// Each pass makes two edits, the digit and the Return, so 14 passes make 28. Only kMaxUndoSteps of
// them can be undone. Undoing ten leaves eighteen edits, passes 0 to 8: "start0" and lines "1" to
// "8", plus the empty line after the last Return, which is 10 lines.
TEST(TextView, UndoReachesBackTenStepsAtMost) {
  TextView view;
  Prepare(view, QStringLiteral("start"), 0, 5);
  for (int step = 0; step < 14; ++step) {
    view.InsertText(QString::number(step % 10));  // one edit, one undo step
    QTest::keyClick(&view, Qt::Key_Return);
  }
  EXPECT_EQ(view.UndoStepsAvailable(), TextView::kMaxUndoSteps);

  for (int press = 0; press < 20; ++press) QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(view.UndoStepsAvailable(), 0);
  EXPECT_EQ(view.RedoStepsAvailable(), TextView::kMaxUndoSteps);
  // Ten of the twenty-eight edits are undone; the first eighteen stay.
  EXPECT_EQ(view.Lines().size(), 10);
  EXPECT_EQ(view.Lines().front(), QStringLiteral("start0"));
  // The text is still not back to its shown state, so the view stays modified.
  EXPECT_TRUE(view.isModified());

  // Every binding of Redo redoes one step.
  int redone = 0;
  // Each platform key binding for Redo must work. EXPECT_GT guards against a platform with no
  // binding, where the loop would check nothing.
  for (const QKeySequence& redo : QKeySequence::keyBindings(QKeySequence::Redo)) {
    QTest::keySequence(&view, redo);
    EXPECT_EQ(view.UndoStepsAvailable(), ++redone) << redo.toString().toStdString();
  }
  EXPECT_GT(redone, 0);
}

// "xyz" typed in a row is one step. The Right key ends the run, so "w" starts a second step.
// Undoing everything also puts the caret back where the typing began.
TEST(TextView, TypingInARowIsOneUndoStep) {
  TextView view;
  Prepare(view, QStringLiteral("ab"), 0, 1);
  QTest::keyClicks(&view, QStringLiteral("xyz"));
  QTest::keyClick(&view, Qt::Key_Right);
  QTest::keyClicks(&view, QStringLiteral("w"));
  EXPECT_EQ(view.UndoStepsAvailable(), 2);
  view.UndoStep();
  EXPECT_EQ(view.Lines(), QStringList{"axyzb"});
  view.UndoStep();
  EXPECT_EQ(view.Lines(), QStringList{"ab"});
  EXPECT_EQ(view.CursorPosition(), (TextPosition{0, 1}));
}

// Repeated Backspace or Delete merges into one undo step even across a line break. For example,
// Backspace three times from (1,1) in "ab\ncd" removes "c", the break and "b", leaving "ad".
// Typing next to deleting, or a caret move between deletions, starts a new step.
TEST(TextView, ARunOfBackspaceOrDeleteIsOneUndoStep) {
  struct Case {
    const char* name;
    QString text;
    TextPosition start;
    std::vector<Qt::Key> keys;  // Qt::Key_unknown types an "x"; Qt::Key_Home moves the caret
    QStringList after;
    int steps;
  };
  const Case cases[] = {
      {"Backspace in a line", "alpha beta", {0, 5}, {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace},
       {"al beta"}, 1},
      {"Delete in a line", "alpha beta", {0, 0}, {Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete}, {"ha beta"}, 1},
      {"Backspace over a line break", "ab\ncd", {1, 1}, {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace},
       {"ad"}, 1},
      {"Delete over a line break", "ab\ncd", {0, 1}, {Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete}, {"ad"}, 1},
      {"typing, then Backspace", "ab", {0, 1}, {Qt::Key_unknown, Qt::Key_unknown, Qt::Key_Backspace}, {"axb"}, 2},
      {"Backspace, then typing", "ab", {0, 2}, {Qt::Key_Backspace, Qt::Key_unknown}, {"ax"}, 2},
      {"Backspace, then Delete at the same place", "abcd", {0, 2}, {Qt::Key_Backspace, Qt::Key_Delete}, {"ad"}, 1},
      {"Backspace, a move, Backspace", "abcd", {0, 4}, {Qt::Key_Backspace, Qt::Key_Home, Qt::Key_Delete}, {"bc"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextView view;
    Prepare(view, c.text, c.start.line, c.start.column);
    for (Qt::Key key : c.keys) {
      if (key == Qt::Key_unknown) {
        QTest::keyClicks(&view, QStringLiteral("x"));
      } else {
        QTest::keyClick(&view, key);
      }
    }
    EXPECT_EQ(view.Lines(), c.after);
    EXPECT_EQ(view.UndoStepsAvailable(), c.steps);
    // Undoing exactly the counted steps must restore the original text, and redoing all of them
    // must give the edited text again.
    for (int step = 0; step < c.steps; ++step) view.UndoStep();
    EXPECT_EQ(view.Lines(), c.text.split('\n'));
    while (view.RedoStepsAvailable() > 0) view.RedoStep();
    EXPECT_EQ(view.Lines(), c.after);
  }
}

// Each menu is built anew and reflects the view's state when created. At first there is no history
// and no selection, and only paste is enabled because the clipboard holds text.
TEST(TextView, TheContextMenuEditsWithinTheUndoLimit) {
  TextView view;
  Prepare(view, QStringLiteral("alpha\nbeta"), 0, 5);
  QGuiApplication::clipboard()->setText(QStringLiteral("!"));
  {
    const std::unique_ptr<QMenu> menu = view.CreateContextMenu();
    EXPECT_FALSE(MenuAction(*menu, "edit-undo")->isEnabled());
    EXPECT_FALSE(MenuAction(*menu, "edit-redo")->isEnabled());
    EXPECT_FALSE(MenuAction(*menu, "edit-cut")->isEnabled());
    EXPECT_FALSE(MenuAction(*menu, "edit-copy")->isEnabled());
    EXPECT_FALSE(MenuAction(*menu, "edit-delete")->isEnabled());
    EXPECT_TRUE(MenuAction(*menu, "edit-paste")->isEnabled());
    MenuAction(*menu, "edit-paste")->trigger();
  }
  EXPECT_EQ(view.Lines(), (QStringList{"alpha!", "beta"}));
  // The paste plus eleven dots makes twelve edits, of which only kMaxUndoSteps stay undoable.
  for (int i = 0; i < 11; ++i) view.InsertText(QStringLiteral("."));
  EXPECT_EQ(view.UndoStepsAvailable(), TextView::kMaxUndoSteps);
  // Twelve triggers are attempted. Once the reachable steps are used up the action is disabled,
  // and the test expects the remaining triggers to change nothing.
  for (int i = 0; i < 12; ++i) {
    const std::unique_ptr<QMenu> menu = view.CreateContextMenu();
    EXPECT_EQ(MenuAction(*menu, "edit-undo")->isEnabled(), i < TextView::kMaxUndoSteps);
    MenuAction(*menu, "edit-undo")->trigger();
  }
  EXPECT_EQ(view.Lines(), (QStringList{"alpha!.", "beta"}));  // the paste and one dot are out of reach

  {
    const std::unique_ptr<QMenu> menu = view.CreateContextMenu();
    EXPECT_TRUE(MenuAction(*menu, "edit-redo")->isEnabled());
    MenuAction(*menu, "select-all")->trigger();
  }
  {
    const std::unique_ptr<QMenu> menu = view.CreateContextMenu();
    EXPECT_TRUE(MenuAction(*menu, "edit-copy")->isEnabled());
    EXPECT_TRUE(MenuAction(*menu, "edit-cut")->isEnabled());
    MenuAction(*menu, "edit-delete")->trigger();
  }
  // Delete with everything selected leaves one empty line, so select-all has nothing to select.
  EXPECT_EQ(view.Lines(), QStringList{QString()});
  const std::unique_ptr<QMenu> menu = view.CreateContextMenu();
  EXPECT_FALSE(MenuAction(*menu, "select-all")->isEnabled());
  EXPECT_EQ(MenuAction(*menu, "edit-redo")->isEnabled(), false);  // a new edit drops the redo list
}

TEST(TextView, TheMousePlacesTheCaretAndSelects) {
  TextView view;
  Prepare(view, QStringLiteral("alpha beta\ngamma delta\nepsilon"));
  QWidget* area = view.viewport();
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, PointAt(view, 1, 3));
  EXPECT_EQ(view.CursorPosition(), (TextPosition{1, 3}));
  EXPECT_FALSE(view.HasSelection());

  // Shift+click extends from the caret at (1,3) to (2,2), which selects "ma delta\nep".
  QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, PointAt(view, 2, 2));
  EXPECT_EQ(view.SelectedText(), QStringLiteral("ma delta\nep"));

  // A click past the end of a line or below the last line lands at an end.
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, PointAt(view, 0, 40));
  EXPECT_EQ(view.CursorPosition(), (TextPosition{0, 10}));
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, PointAt(view, 9, 1));
  EXPECT_EQ(view.CursorPosition(), (TextPosition{2, 1}));

  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PointAt(view, 0, 1));
  QTest::mouseMove(area, PointAt(view, 1, 2));
  // The move is also sent with the left button held, so the view sees it as a drag.
  QMouseEvent drag(QEvent::MouseMove, PointAt(view, 1, 2), area->mapToGlobal(PointAt(view, 1, 2)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &drag);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, PointAt(view, 1, 2));
  // The press at (0,1) anchors the selection and the release at (1,2) ends it.
  EXPECT_EQ(view.SelectedText(), QStringLiteral("lpha beta\nga"));

  // Column 8 of "gamma delta" falls inside "delta", and a double-click there selects that word.
  QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, PointAt(view, 1, 8));
  EXPECT_EQ(view.SelectedText(), QStringLiteral("delta"));
}

TEST(TextView, DraggingPastAnEdgeKeepsScrollingAndSelecting) {
  QStringList text;
  for (int i = 0; i < 1000; ++i) text << QStringLiteral("line %1").arg(i);
  struct Case {
    const char* name;
    int pressLine;
    bool down;
  };
  for (const Case& c : {Case{"below the last line shown", 2, true}, Case{"above the first line shown", 600, false}}) {
    SCOPED_TRACE(c.name);
    TextView view;
    Prepare(view, text.join('\n'), c.pressLine, 0);
    QWidget* area = view.viewport();
    QScrollBar* vertical = view.verticalScrollBar();
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, PointAt(view, c.pressLine, 2));
    const QPoint outside(30, c.down ? area->height() + 5 : -5);
    QMouseEvent drag(QEvent::MouseMove, outside, area->mapToGlobal(outside), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
    const int first = vertical->value();

    // The mouse stays put; the view goes on scrolling and the selection grows.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return std::abs(vertical->value() - first) >= 5; }, 5000));
    const TextPosition caret = view.CursorPosition();
    // The caret follows the edge the pointer left by: the last visible line when going down, the
    // first when going up.
    EXPECT_EQ(caret.line, c.down ? vertical->value() + view.VisibleLineCount() - 1 : vertical->value());
    // The press point stays the anchor. It is the earlier end when dragging down and the later end
    // when dragging up.
    EXPECT_EQ(std::min(caret, TextPosition{c.pressLine, 2}), (c.down ? TextPosition{c.pressLine, 2} : caret));
    // The selection spans one line break per line between the anchor and the caret.
    EXPECT_EQ(view.SelectedText().count('\n'), std::abs(caret.line - c.pressLine));

    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, outside);
    const int released = vertical->value();
    // After the release, scrolling must stop: the value seen at release holds for 200 ms.
    QTest::qWait(200);
    EXPECT_EQ(vertical->value(), released);
  }
}

// A double-click on the pair selects both units, and typing replaces them as one character.
TEST(TextView, ADoubleClickSelectsACharacterOfTwoUnitsWhole) {
  TextView view;
  Prepare(view, QStringLiteral("a\U0001F600b"));
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, PointAt(view, 0, 1));
  EXPECT_EQ(view.SelectedText(), QStringLiteral("\U0001F600"));
  QTest::keyClicks(&view, QStringLiteral("x"));
  EXPECT_EQ(view.Lines(), QStringList{"axb"});
}

TEST(TextView, ScrollBarsFollowTheTextAndTheCaret) {
  QStringList lines;
  for (int i = 0; i < 1000; ++i) lines << QStringLiteral("line %1").arg(i);
  lines[500] = QString(300, QLatin1Char('w'));
  TextView view;
  Prepare(view, lines.join('\n'));
  QScrollBar* vertical = view.verticalScrollBar();
  QScrollBar* horizontal = view.horizontalScrollBar();
  EXPECT_EQ(vertical->maximum(), 1000 - view.VisibleLineCount());
  EXPECT_GT(horizontal->maximum(), 0);
  EXPECT_EQ(vertical->value(), 0);

  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(vertical->value(), vertical->maximum());
  QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(vertical->value(), 0);
  // PageDown from (0,0) puts the caret on the last visible line and scrolls.
  QTest::keyClick(&view, Qt::Key_PageDown);
  EXPECT_EQ(view.CursorPosition().line, view.VisibleLineCount() - 1);
  EXPECT_GT(vertical->value(), 0);

  view.SetCursorPosition(500, 0);
  const int top = vertical->value();
  EXPECT_LE(top, 500);
  EXPECT_GT(top + view.VisibleLineCount(), 500);
  QTest::keyClick(&view, Qt::Key_End);
  // End on the long line must scroll to within one character width of the horizontal maximum.
  EXPECT_GT(horizontal->value(), horizontal->maximum() - view.fontMetrics().horizontalAdvance(QLatin1Char('x')));
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(horizontal->value(), 0);

  // The wheel scrolls without moving the caret.
  vertical->setValue(0);
  const QPoint middle = view.viewport()->rect().center();
  // A vertical delta of -120, one wheel step, scrolls down.
  QWheelEvent wheel(middle, view.viewport()->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_GT(vertical->value(), 0);
  EXPECT_EQ(view.CursorPosition(), (TextPosition{500, 0}));
}

TEST(TextView, DrawsTheSelectionAndTheLineNumbers) {
  TextView view;
  Prepare(view, QStringLiteral("alpha\nbeta"));
  view.SelectAll();
  const QImage image = view.viewport()->grab().toImage();
  const QPoint inSelection = PointAt(view, 0, 0) - QPoint(0, view.fontMetrics().height() / 2 - 1);
  EXPECT_EQ(image.pixelColor(inSelection * image.devicePixelRatio()).rgb(),
            view.palette().color(QPalette::Highlight).rgb());
  LineNumberGutter* gutter = nullptr;
  // The gutter is found among the view's children by type. The viewport must start where it ends.
  for (QObject* child : view.children()) {
    if (auto* found = dynamic_cast<LineNumberGutter*>(child)) gutter = found;
  }
  ASSERT_NE(gutter, nullptr);
  EXPECT_TRUE(gutter->isVisible());
  EXPECT_EQ(view.viewport()->x(), gutter->x() + gutter->width());
}

// The family is checked against the one the view asks for. The advance checks cover whatever font
// the system substitutes.
TEST(TextView, UsesAFixedPitchFontAndAGutterWideEnoughForTheLastNumber) {
  TextView view;
  EXPECT_EQ(view.font().families().value(0), QStringLiteral("Courier New"));
  // Whichever font the system draws with, every character takes one column:
  // a narrow and a wide letter, a digit, a blank and a point advance alike.
  const QFontMetricsF drawn(view.font());
  const qreal column = drawn.horizontalAdvance(QLatin1Char('x'));
  EXPECT_GT(column, 0);
  for (const QChar c : QStringLiteral("iWm0 .")) {
    EXPECT_EQ(drawn.horizontalAdvance(c), column) << "'" << QString(c).toStdString() << "' in "
                                                  << QFontInfo(view.font()).family().toStdString();
  }
  view.ShowText(QStringLiteral("one line"));
  const int narrow = view.GutterWidth();
  // 99999 line breaks make 100000 lines. Six digits need more room than the single digit of one
  // line.
  view.ShowText(QString(99999, QLatin1Char('\n')));
  EXPECT_GT(view.GutterWidth(), narrow);
  // The text area moves aside for the wider gutter.
  EXPECT_EQ(view.viewport()->x(), view.contentsRect().left() + view.GutterWidth());
}

// Every line ends in '\n', so the text splits into 500000 lines plus a last, empty one. The
// reserve allows about 40 characters per line.
TEST(TextView, TakesHalfAMillionLinesInOneGo) {
  QString text;
  text.reserve(500000 * 40);
  for (int i = 0; i < 500000; ++i) {
    text += QStringLiteral("DS 0 %1 100 200 50 21\n").arg(i);
  }
  TextView view;
  view.ShowText(text);
  EXPECT_EQ(view.lineCount(), 500001);
  EXPECT_EQ(view.Lines().size(), 500001);
  EXPECT_EQ(view.Lines()[1234], QStringLiteral("DS 0 1234 100 200 50 21"));
}

}  // namespace
}  // namespace solvane::ui

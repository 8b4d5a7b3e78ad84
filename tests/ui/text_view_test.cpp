#include "text_view.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace solvane::ui {
namespace {

TEST(TextView, ShowsLinesAndGivesThemBackAsTyped) {
  TextView view;
  view.ShowText(QStringLiteral("first\nsecond\u00A0nbsp\n\nlast"));
  EXPECT_EQ(view.Lines(), (QStringList{"first", QStringLiteral("second\u00A0nbsp"), "", "last"}));
  EXPECT_FALSE(view.document()->isModified());

  view.ShowText(QString());
  EXPECT_EQ(view.Lines(), QStringList{QString()});  // an emptied view is one empty line
}

TEST(TextView, IsEditableAndShiftReturnStartsANewLine) {
  TextView view;
  view.ShowText(QStringLiteral("ab"));
  view.show();
  QTextCursor cursor = view.textCursor();
  cursor.setPosition(1);
  view.setTextCursor(cursor);
  QTest::keyClick(&view, Qt::Key_X);
  QTest::keyClick(&view, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(view.Lines(), (QStringList{"ax", "b"}));
  EXPECT_TRUE(view.document()->isModified());
}

TEST(TextView, UndoReachesBackTenStepsAtMost) {
  TextView view;
  view.ShowText(QStringLiteral("start"));
  QTextCursor cursor = view.textCursor();
  for (int step = 0; step < 14; ++step) {
    cursor.beginEditBlock();  // one edit, one undo step
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::number(step % 10));
    cursor.insertBlock();
    cursor.endEditBlock();
  }
  EXPECT_EQ(view.UndoStepsAvailable(), TextView::kMaxUndoSteps);

  view.show();
  for (int press = 0; press < 20; ++press) QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(view.UndoStepsAvailable(), 0);
  EXPECT_EQ(view.RedoStepsAvailable(), TextView::kMaxUndoSteps);
  // Ten of the fourteen edits are undone; the first four stay.
  EXPECT_EQ(view.Lines().size(), 5);  // "start0", "1", "2", "3", ""
  EXPECT_EQ(view.Lines().front(), QStringLiteral("start0"));

  view.RedoStep();
  EXPECT_EQ(view.UndoStepsAvailable(), 1);
}

TEST(TextView, ReplacingTheTextForgetsTheUndoList) {
  TextView view;
  view.ShowText(QStringLiteral("a"));
  view.textCursor().insertText(QStringLiteral("b"));
  EXPECT_EQ(view.UndoStepsAvailable(), 1);
  view.ShowText(QStringLiteral("c"));
  EXPECT_EQ(view.UndoStepsAvailable(), 0);
  view.UndoStep();
  EXPECT_EQ(view.toPlainText(), QStringLiteral("c"));
}

TEST(TextView, UsesAFixedPitchFontAndAGutterWideEnoughForTheLastNumber) {
  TextView view;
  EXPECT_TRUE(QFontInfo(view.font()).fixedPitch());
  EXPECT_EQ(view.font().families().value(0), QStringLiteral("Courier New"));
  view.ShowText(QStringLiteral("one line"));
  const int narrow = view.GutterWidth();
  view.ShowText(QString(99999, QLatin1Char('\n')));
  EXPECT_GT(view.GutterWidth(), narrow);
}

TEST(TextView, TakesHalfAMillionLinesInOneGo) {
  QString text;
  text.reserve(500000 * 40);
  for (int i = 0; i < 500000; ++i) {
    text += QStringLiteral("DS 0 %1 100 200 50 21\n").arg(i);
  }
  TextView view;
  view.ShowText(text);
  EXPECT_EQ(view.blockCount(), 500001);
  EXPECT_EQ(view.Lines().size(), 500001);
}

}  // namespace
}  // namespace solvane::ui

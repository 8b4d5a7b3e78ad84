/*
 * Exercises TextLines, a line store with bounded undo. Assign loads either a QString split at line
 * ends or Windows-1252 bytes with known line lengths, and it clears the undo history and the
 * modified flag. Replace edits between two positions and returns the position just after the new
 * text. Undo and Redo replay steps up to the limit given to the constructor. The tests check
 * LongestLineLength against a full scan after every change, cover Text and Clamp for reading, and
 * show how typing in a row merges into one undo step.
 */
#include "text_lines.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace solvane::ui {
namespace {

TEST(TextLines, TakesATextAsLinesSplitAtNewlines) {
  struct Case {
    const char16_t* text;
    QStringList lines;
    int longest;
  };
  // An empty text is one empty line, and a trailing newline adds an empty last line. Tab, no-break
  // space and a lone CR stay inside the line, giving the last case a length of 11.
  const Case cases[] = {
      {u"", {""}, 0},
      {u"one", {"one"}, 3},
      {u"a\nbcd\n", {"a", "bcd", ""}, 3},
      {u"\n\n", {"", "", ""}, 0},
      {u"tab\there\u00A0\u20AC\r", {QString::fromUtf16(u"tab\there\u00A0\u20AC\r")}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    TextLines lines(10);
    lines.Assign(QString::fromUtf16(c.text));
    EXPECT_EQ(lines.Lines(), c.lines);
    EXPECT_EQ(lines.lineCount(), c.lines.size());
    EXPECT_EQ(lines.LongestLineLength(), c.longest);
    EXPECT_FALSE(lines.isModified());
    EXPECT_EQ(lines.UndoStepsAvailable(), 0);
  }
}

TEST(TextLines, TakesLinesOfKnownLengthsWithoutScanningForLineEnds) {
  TextLines lines(10);
  // The lengths {2, 0, 3} give each line's size, each line followed by one newline byte (2+1+0+1+3
  // = 7 bytes).
  lines.Assign(std::string("ab\n\ncde"), {2, 0, 3});
  EXPECT_EQ(lines.Lines(), (QStringList{"ab", "", "cde"}));
  EXPECT_EQ(lines.LongestLineLength(), 3);
  lines.Replace({0, 1}, {2, 1}, QStringLiteral("-"));
  EXPECT_EQ(lines.Lines(), QStringList{"a-de"});
  // Empty bytes with no lengths still give one empty line and an empty undo list.
  lines.Assign(std::string(), {});
  EXPECT_EQ(lines.Lines(), QStringList{""});
  EXPECT_EQ(lines.UndoStepsAvailable(), 0);
}

// A generated file stays its Windows-1252 bytes; a line of a text from
// elsewhere that Windows-1252 cannot hold keeps its characters.
TEST(TextLines, KeepsWindows1252BytesAndTurnsThemIntoCharactersWhenRead) {
  TextLines lines(10);
  // Lengths count bytes here, 3 per line, and the bytes become characters only when the lines are
  // read.
  lines.Assign(std::string("\x80 5\n\xe7\xe3o"), {3, 3});
  EXPECT_EQ(lines.Lines(), (QStringList{QString::fromUtf8("\u20ac 5"), QString::fromUtf8("\u00e7\u00e3o")}));
  const QString mixed = QString::fromUtf8("a\u00e7\n\u03b1\u03b2\u03b3 \u2264 1\n\u20ac");
  // This text has characters with no Windows-1252 byte and is kept as characters. Its longest line
  // is the Greek one, 7 long.
  lines.Assign(mixed);
  EXPECT_EQ(lines.Lines(), mixed.split(QLatin1Char('\n')));
  EXPECT_EQ(lines.LongestLineLength(), 7);
  EXPECT_EQ(lines.Text({0, 1}, {2, 1}), mixed.mid(1));
  // Replacing the three Greek letters with "x" shortens that line to 5, so the longest length must
  // be recomputed rather than kept.
  lines.Replace({1, 0}, {1, 3}, QStringLiteral("x"));
  EXPECT_EQ(lines.line(1), QString::fromUtf8("x \u2264 1"));
  EXPECT_EQ(lines.LongestLineLength(), 5);
}

TEST(TextLines, ReplacesAcrossLinesAndUndoesAndRedoesExactly) {
  struct Case {
    const char* name;
    TextPosition from;
    TextPosition to;
    QString text;
    QStringList after;
    TextPosition end;
  };
  // Every case starts from "alpha", "beta", "gamma".
  const Case cases[] = {
      {"insert in a line", {1, 2}, {1, 2}, "XY", {"alpha", "beXYta", "gamma"}, {1, 4}},
      {"insert at a line end", {0, 5}, {0, 5}, "!", {"alpha!", "beta", "gamma"}, {0, 6}},
      {"split a line", {1, 2}, {1, 2}, "\n", {"alpha", "be", "ta", "gamma"}, {2, 0}},
      {"insert several lines", {0, 1}, {0, 1}, "1\n2\n3", {"a1", "2", "3lpha", "beta", "gamma"}, {2, 1}},
      {"CR LF and CR split too", {2, 0}, {2, 0}, "x\r\ny\rz", {"alpha", "beta", "x", "y", "zgamma"}, {4, 1}},
      {"remove in a line", {0, 1}, {0, 4}, "", {"aa", "beta", "gamma"}, {0, 1}},
      {"join two lines", {0, 5}, {1, 0}, "", {"alphabeta", "gamma"}, {0, 5}},
      {"remove across three lines", {0, 2}, {2, 3}, "", {"alma"}, {0, 2}},
      {"replace across lines", {0, 2}, {1, 2}, "-\n-", {"al-", "-ta", "gamma"}, {1, 1}},
      {"reversed ends", {1, 2}, {0, 2}, "", {"alta", "gamma"}, {0, 2}},
      {"everything", {0, 0}, {2, 5}, "", {""}, {0, 0}},
      {"positions past the end are clamped", {7, 99}, {9, 99}, "+", {"alpha", "beta", "gamma+"}, {2, 6}},
  };
  const QStringList start = {"alpha", "beta", "gamma"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLines lines(10);
    lines.Assign(start.join('\n'));
    // Replace returns the position just past the new text. Inserting "XY" at {1, 2} gives {1, 4},
    // a newline moves it to column 0 of the next line, and reversed ends are ordered first.
    EXPECT_EQ(lines.Replace(c.from, c.to, c.text), c.end);
    EXPECT_EQ(lines.Lines(), c.after);
    EXPECT_TRUE(lines.isModified());
    EXPECT_EQ(lines.LongestLineLength(), std::max_element(c.after.begin(), c.after.end(), [](auto& a, auto& b) {
                                            return a.size() < b.size();
                                          })->size());

    // Each Replace is one undo step, so a single Undo brings back the starting lines and leaves
    // exactly one redo.
    lines.Undo({});
    EXPECT_EQ(lines.Lines(), start);
    EXPECT_EQ(lines.RedoStepsAvailable(), 1);
    EXPECT_EQ(lines.Redo({}), c.end);
    EXPECT_EQ(lines.Lines(), c.after);
  }
}

TEST(TextLines, GivesTheTextBetweenTwoPositions) {
  TextLines lines(10);
  lines.Assign(QStringLiteral("alpha\nbeta\ngamma"));
  EXPECT_EQ(lines.Text({0, 1}, {0, 3}), QStringLiteral("lp"));
  EXPECT_EQ(lines.Text({2, 2}, {0, 3}), QStringLiteral("ha\nbeta\nga"));
  EXPECT_EQ(lines.Text({0, 5}, {1, 0}), QStringLiteral("\n"));
  EXPECT_EQ(lines.Text({0, 0}, lines.End()), QStringLiteral("alpha\nbeta\ngamma"));
  // Clamp takes the line down to the last one, 2, and the column down to that line's length, 5 for
  // "gamma"; negative values become 0.
  EXPECT_EQ(lines.Clamp({5, 5}), (TextPosition{2, 5}));
  EXPECT_EQ(lines.Clamp({-1, -1}), (TextPosition{0, 0}));
}

TEST(TextLines, KeepsTenUndoStepsAndDropsTheRedoListOnANewEdit) {
  TextLines lines(10);
  lines.Assign(QStringLiteral("start"));
  // Fourteen edits each append a digit and a newline at the end, but only the last ten stay
  // undoable.
  for (int step = 0; step < 14; ++step) lines.Replace(lines.End(), lines.End(), QString::number(step % 10) + '\n');
  EXPECT_EQ(lines.UndoStepsAvailable(), 10);
  // Twelve undos are requested; the two beyond the ten kept steps do nothing.
  for (int i = 0; i < 12; ++i) lines.Undo({});
  EXPECT_EQ(lines.UndoStepsAvailable(), 0);
  EXPECT_EQ(lines.RedoStepsAvailable(), 10);
  // The first four edits are out of reach.
  EXPECT_EQ(lines.Lines(), (QStringList{"start0", "1", "2", "3", ""}));
  EXPECT_TRUE(lines.isModified());

  lines.Redo({});
  // After one redo there is one undo step and nine redos. This new edit makes two undo steps and
  // empties the redo list.
  lines.Replace({0, 0}, {0, 0}, QStringLiteral(">"));
  EXPECT_EQ(lines.RedoStepsAvailable(), 0);
  EXPECT_EQ(lines.UndoStepsAvailable(), 2);
  // Undo answers with the place of the undone edit, {0, 0}, not the caret {3, 3} it was given.
  EXPECT_EQ(lines.Undo({3, 3}), (TextPosition{0, 0}));
  // With nothing to undo the caret stays where it was.
  TextLines empty(10);
  EXPECT_EQ(empty.Undo({0, 0}), (TextPosition{0, 0}));
  EXPECT_EQ(empty.Redo({0, 0}), (TextPosition{0, 0}));
}

TEST(TextLines, TypingInARowIsOneUndoStepUntilTheCaretMoves) {
  TextLines lines(10);
  lines.Assign(QStringLiteral("ab"));
  TextPosition caret{0, 1};
  // The true argument marks typing, so inserts each made at the caret the previous one returned
  // merge into a single undo step.
  for (const char* key : {"x", "y", "z"}) caret = lines.Replace(caret, caret, QString::fromLatin1(key), true);
  EXPECT_EQ(lines.Lines(), QStringList{"axyzb"});
  EXPECT_EQ(lines.UndoStepsAvailable(), 1);

  lines.EndTyping();  // the caret moved away and back
  caret = lines.Replace(caret, caret, QStringLiteral("w"), true);
  EXPECT_EQ(lines.UndoStepsAvailable(), 2);
  // Typing somewhere else starts a new step too.
  lines.Replace({0, 0}, {0, 0}, QStringLiteral("v"), true);
  EXPECT_EQ(lines.UndoStepsAvailable(), 3);

  // The first two undos remove "v" and then "w"; the third removes "xyz" all at once.
  lines.Undo({});
  lines.Undo({});
  EXPECT_EQ(lines.Lines(), QStringList{"axyzb"});
  lines.Undo({});
  EXPECT_EQ(lines.Lines(), QStringList{"ab"});
}

TEST(TextLines, AssigningForgetsEditsAndTheUndoList) {
  TextLines lines(10);
  lines.Assign(QStringLiteral("a\nb"));
  lines.Replace({0, 1}, {1, 0}, QStringLiteral("long line"));
  // Assign resets the longest length to the new text's 1, not the length of the edited line.
  lines.Assign(QStringLiteral("c"));
  EXPECT_EQ(lines.Lines(), QStringList{"c"});
  EXPECT_EQ(lines.UndoStepsAvailable(), 0);
  EXPECT_EQ(lines.LongestLineLength(), 1);
  EXPECT_FALSE(lines.isModified());
}

TEST(TextLines, ForgetsTheLongestLineWhenItGoes) {
  TextLines lines(10);
  lines.Assign(QStringLiteral("short\nthe longest line\nmid"));
  lines.Replace({1, 3}, {1, 16}, QString());
  EXPECT_EQ(lines.LongestLineLength(), 5);
  lines.Undo({});
  EXPECT_EQ(lines.LongestLineLength(), 16);
}

// The longest line after each edit, undo and redo, checked against all lines.
TEST(TextLines, KnowsTheLongestLineAfterEveryEditUndoAndRedo) {
  struct Edit {
    const char* name;
    TextPosition from;
    TextPosition to;
    QString text;
  };
  const QString huge(70000, QLatin1Char('h'));  // longer than any line counted in place
  // Starts from "short", "the longest", "of equal len", "mid".
  const Edit edits[] = {
      {"shrink one of two longest lines", {1, 0}, {1, 4}, ""},
      {"shrink the only longest line", {2, 0}, {2, 3}, ""},
      {"grow a short line past all", {0, 5}, {0, 5}, "+very much longer"},
      {"remove the longest line", {0, 0}, {1, 0}, ""},
      {"join lines into the longest", {0, 3}, {1, 0}, ""},
      {"insert a very long line", {0, 0}, {0, 0}, huge + '\n'},
      {"shrink it below the in-place limit", {0, 0}, {0, 4465}, ""},
      {"two very long lines", {1, 0}, {1, 0}, huge + '\n'},
      {"remove both", {0, 0}, {2, 0}, ""},
      {"empty everything", {0, 0}, {99, 99}, ""},
  };
  // Reference value taken from a full scan of all lines.
  const auto longest = [](const QStringList& lines) {
    qsizetype most = 0;
    for (const QString& line : lines) most = std::max(most, line.size());
    return static_cast<int>(most);
  };
  // A limit of 100 keeps all ten edits undoable.
  TextLines lines(100);
  lines.Assign(std::string("short\nthe longest\nof equal len\nmid"), {5, 11, 12, 3});
  // states[k] is the text after k edits, so each undo can be compared with the state it should
  // restore.
  std::vector<QStringList> states{lines.Lines()};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    lines.Replace(edit.from, edit.to, edit.text);
    states.push_back(lines.Lines());
    EXPECT_EQ(lines.LongestLineLength(), longest(states.back()));
  }
  // The scan starts one before the last state, because the last state is the current text.
  for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
    lines.Undo({});
    ASSERT_EQ(lines.Lines(), *state);
    EXPECT_EQ(lines.LongestLineLength(), longest(*state));
  }
  // Redo steps all the way forward, checking the longest length after each step.
  while (lines.RedoStepsAvailable() > 0) {
    lines.Redo({});
    EXPECT_EQ(lines.LongestLineLength(), longest(lines.Lines()));
  }
  // A final Assign replaces the long lines with a fresh count of 2.
  lines.Assign(QStringLiteral("ab\nc"));
  EXPECT_EQ(lines.LongestLineLength(), 2);
}

}  // namespace
}  // namespace solvane::ui

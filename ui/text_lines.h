#pragma once

#include <compare>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

namespace solvane::ui {

// A place in the text: a line and a column in UTF-16 units, both 0-based.
struct TextPosition {
  int line = 0;
  int column = 0;
  friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// The lines of one view and their edits, without any drawing.
//
// A generated file arrives as its Windows-1252 bytes and stays those bytes:
// each line is a span of them, turned into characters only when it is asked
// for, so a file of a million lines costs its bytes once and sixteen bytes a
// line (as UTF-16 it would cost its bytes twice). A line the user edits gets
// a text of its own. Edits keep an undo list of at most `maxUndoSteps`
// entries.
class TextLines {
 public:
  explicit TextLines(int maxUndoSteps);

  // Replaces everything with `text` (lines separated by '\n'); forgets the
  // undo list and clears the modified mark.
  void Assign(const QString& text);
  // The same with the Windows-1252 bytes of the lines, '\n' between them,
  // and their lengths: no scan for the line ends.
  void Assign(std::string bytes, const std::vector<std::int32_t>& lineLengths);

  int lineCount() const { return static_cast<int>(lines_.size()); }
  // The characters of one line.
  QString line(int index) const;
  int lineLength(int index) const;
  QStringList Lines() const;
  // The length of the longest line, in UTF-16 units.
  int LongestLineLength() const;

  // `position` moved into the text: the nearest existing line and column.
  TextPosition Clamp(TextPosition position) const;
  TextPosition End() const;
  // The text between two positions (in either order), lines joined by '\n'.
  QString Text(TextPosition from, TextPosition to) const;

  // Removes the text between `from` and `to` (in either order) and puts
  // `text` in its place; "\r\n", "\r" and "\n" in `text` all split lines.
  // Returns where the inserted text ends. A `typing` edit joins the undo step
  // of the typing edit before it when they meet: characters typed one after
  // the other, or a run of Backspace or of Delete (typing that only removes).
  TextPosition Replace(TextPosition from, TextPosition to, const QString& text, bool typing = false);
  // Ends the current run of typing: the next one starts a new undo step.
  void EndTyping() { typingRun_ = false; }

  int UndoStepsAvailable() const { return static_cast<int>(undo_.size()); }
  int RedoStepsAvailable() const { return static_cast<int>(redo_.size()); }
  // Each returns where the caret belongs afterwards, or nothing was done
  // (the same position as `fallback`) when there is no step to take.
  TextPosition Undo(TextPosition fallback);
  TextPosition Redo(TextPosition fallback);

  bool isModified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }

 private:
  // A span of `bytes_`, or (edited >= 0) the text in `edited_[edited]`.
  struct Line {
    qsizetype start = 0;
    std::int32_t length = 0;
    std::int32_t edited = -1;
  };
  struct Step {
    TextPosition from;
    QString removed;
    QString inserted;
  };
  // How many lines have each length, so that the longest is known after any
  // edit without a pass over the file: typing on the longest line of a
  // million-line file must not cost a million steps a key.
  class LengthCounts {
   public:
    void Clear();
    void Add(std::int32_t length);
    void Remove(std::int32_t length);
    std::int32_t Longest() const;

   private:
    // Lengths below this are counted in place; the rare longer ones in `long_`.
    static constexpr std::int32_t kShort = 1 << 16;
    std::vector<std::int32_t> short_;
    std::int32_t shortLongest_ = 0;
    std::map<std::int32_t, std::int32_t> long_;
  };

  void Forget();
  TextPosition ReplaceLines(TextPosition from, TextPosition to, QStringView text);
  Line NewLine(QString text);
  void Release(const Line& line);
  void Record(Step step);

  int maxUndoSteps_;
  std::string bytes_;
  std::vector<Line> lines_;
  std::vector<QString> edited_;
  std::vector<std::int32_t> freeEdited_;
  LengthCounts lengths_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  bool typingRun_ = false;
  bool modified_ = false;
};

// Where `text` ends when it is inserted at `from`.
TextPosition EndOfInserted(TextPosition from, QStringView text);

}  // namespace solvane::ui

/*
 * Holds multi-line text with undo. Assign keeps lines as slices of one Windows-1252 byte string,
 * decoded only when read. A line once edited, or one the code page cannot hold, lives as a QString
 * in a pool of slots reused through freeEdited_. LengthCounts keeps how many lines have each
 * length, so the longest line is known without a scan. Replace is the editing entry: it records an
 * undo step, merges typing runs, and passes the change to ReplaceLines, which Undo and Redo also
 * use to swap a step's text back and forth.
 */
#include "text_lines.h"

#include <algorithm>
#include <utility>

#include "text_codec.h"

namespace solvane::ui {
namespace {

// Pasted text may come from any system; inside the view a line ends with '\n'.
QString WithNewlines(const QString& text) {
  // Text with no carriage return is returned unchanged.
  if (!text.contains(QLatin1Char('\r'))) return text;
  QString result = text;
  // "\r\n" is replaced first so each pair becomes one break; any lone '\r' left then becomes a
  // break too.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

}  // namespace

// Gives where the caret ends after inserting text at from. Example: from {2,4} with "xy\nabc"
// gives {3,3}; text without '\n' only moves the column by its length.
TextPosition EndOfInserted(TextPosition from, QStringView text) {
  const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'));
  if (lastBreak < 0) return {from.line, from.column + static_cast<int>(text.size())};
  return {from.line + static_cast<int>(text.count(QLatin1Char('\n'))), static_cast<int>(text.size() - lastBreak - 1)};
}

TextLines::TextLines(int maxUndoSteps) : maxUndoSteps_(maxUndoSteps), lines_(1) {}

void TextLines::Assign(const QString& text) {
  // Lines Windows-1252 can hold become bytes like a generated file's; any
  // other line (a character from outside that table) keeps its characters.
  std::string bytes;
  std::vector<std::int32_t> lengths;
  std::vector<std::pair<std::size_t, QString>> others;
  qsizetype start = 0;
  for (;;) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    // The last line runs to the end of the text, so a trailing '\n' yields a last empty line.
    const QString line = text.mid(start, (end < 0 ? text.size() : end) - start);
    EncodedText encoded = ToWindows1252(line);
    // A '\n' goes before every line but the first, matching the byte layout the other Assign
    // expects.
    if (!lengths.empty()) bytes += '\n';
    if (encoded.failure) {
      // An unencodable line takes no bytes and a length of 0 for now; it is swapped for a QString
      // line once the byte layout is built.
      others.emplace_back(lengths.size(), line);
      lengths.push_back(0);
    } else {
      bytes += encoded.bytes;
      lengths.push_back(static_cast<std::int32_t>(encoded.bytes.size()));
    }
    if (end < 0) break;
    start = end + 1;
  }
  Assign(std::move(bytes), lengths);
  for (auto& [index, line] : others) {
    // Swaps that line's placeholder length of 0 for its real length in UTF-16 units.
    lengths_.Remove(0);
    lengths_.Add(static_cast<std::int32_t>(line.size()));
    // Assign(bytes, ...) has just called Forget, so the pool starts empty here.
    lines_[index] = NewLine(std::move(line));
  }
}

void TextLines::Assign(std::string bytes, const std::vector<std::int32_t>& lineLengths) {
  bytes_ = std::move(bytes);
  // At least one line always exists, even when no lengths are given.
  lines_.resize(std::max<std::size_t>(1, lineLengths.size()));
  lengths_.Clear();
  // The pool and the history refer to the old text, so both are dropped.
  Forget();
  qsizetype start = 0;
  for (std::size_t i = 0; i < lineLengths.size(); ++i) {
    // Each line starts after the previous one and its '\n': lengths {3, 0, 2} give starts 0, 4 and
    // 5 in "abc\n\nde". An edited value of -1 marks a line read from bytes_.
    lines_[i] = {start, lineLengths[i], -1};
    start += lineLengths[i] + 1;
    lengths_.Add(lineLengths[i]);
  }
  if (lineLengths.empty()) {
    lines_[0] = {};
    lengths_.Add(0);
  }
}

void TextLines::Forget() {
  // Clears the edit pool, both histories, the typing run and the modified flag; Assign calls this
  // so undo cannot reach into a replaced text.
  edited_.clear();
  freeEdited_.clear();
  undo_.clear();
  redo_.clear();
  typingRun_ = false;
  modified_ = false;
}

QString TextLines::line(int index) const {
  const Line& line = lines_[static_cast<std::size_t>(index)];
  // An edited line is its QString; any other line is decoded from its slice of bytes_ on each
  // call.
  if (line.edited >= 0) return edited_[static_cast<std::size_t>(line.edited)];
  return FromWindows1252(std::string_view(bytes_).substr(static_cast<std::size_t>(line.start),
                                                          static_cast<std::size_t>(line.length)));
}

int TextLines::lineLength(int index) const {
  const Line& line = lines_[static_cast<std::size_t>(index)];
  // For a byte line the byte count is the decoded length, since each Windows-1252 byte becomes one
  // UTF-16 unit.
  return line.edited >= 0 ? static_cast<int>(edited_[static_cast<std::size_t>(line.edited)].size()) : line.length;
}

QStringList TextLines::Lines() const {
  QStringList lines;
  lines.reserve(lineCount());
  for (int i = 0; i < lineCount(); ++i) lines << line(i);
  return lines;
}

int TextLines::LongestLineLength() const { return lengths_.Longest(); }

void TextLines::LengthCounts::Clear() {
  short_.clear();
  shortLongest_ = 0;
  long_.clear();
}

void TextLines::LengthCounts::Add(std::int32_t length) {
  // Lengths of kShort and above are counted in a map, shorter ones in a vector indexed by length,
  // with shortLongest_ the largest short length in use.
  if (length >= kShort) {
    ++long_[length];
    return;
  }
  if (static_cast<std::size_t>(length) >= short_.size()) short_.resize(static_cast<std::size_t>(length) + 1);
  ++short_[static_cast<std::size_t>(length)];
  shortLongest_ = std::max(shortLongest_, length);
}

void TextLines::LengthCounts::Remove(std::int32_t length) {
  if (length >= kShort) {
    const auto found = long_.find(length);
    // The length must have been added before; a count reaching zero erases its key, so the map's
    // last key stays the longest.
    if (--found->second == 0) long_.erase(found);
    return;
  }
  --short_[static_cast<std::size_t>(length)];
  // Each step down passes a length no line has; a run of Backspace on the
  // longest line takes one step a key.
  while (shortLongest_ > 0 && short_[static_cast<std::size_t>(shortLongest_)] == 0) --shortLongest_;
}

std::int32_t TextLines::LengthCounts::Longest() const {
  // Any long line outranks every short one.
  return long_.empty() ? shortLongest_ : long_.rbegin()->first;
}

TextPosition TextLines::Clamp(TextPosition position) const {
  // Clamps the line first, then the column within that line's length; negative values become 0.
  const int line = std::clamp(position.line, 0, lineCount() - 1);
  return {line, std::clamp(position.column, 0, lineLength(line))};
}

TextPosition TextLines::End() const { return {lineCount() - 1, lineLength(lineCount() - 1)}; }

QString TextLines::Text(TextPosition from, TextPosition to) const {
  from = Clamp(from);
  to = Clamp(to);
  // The two ends may come in either order.
  if (to < from) std::swap(from, to);
  if (from.line == to.line) return line(from.line).mid(from.column, to.column - from.column);
  QString text = line(from.line).mid(from.column);
  for (int i = from.line + 1; i < to.line; ++i) {
    text += QLatin1Char('\n');
    text += line(i);
  }
  text += QLatin1Char('\n');
  // Lines strictly between the ends are taken whole; the first line loses the part before
  // from.column, and the last keeps only what comes before to.column.
  text += line(to.line).left(to.column);
  return text;
}

TextLines::Line TextLines::NewLine(QString text) {
  std::int32_t slot;
  // A freed slot is reused before the pool grows; start and length are unused for a pooled line.
  if (freeEdited_.empty()) {
    slot = static_cast<std::int32_t>(edited_.size());
    edited_.push_back(std::move(text));
  } else {
    slot = freeEdited_.back();
    freeEdited_.pop_back();
    edited_[static_cast<std::size_t>(slot)] = std::move(text);
  }
  return {0, 0, slot};
}

void TextLines::Release(const Line& line) {
  if (line.edited < 0) return;
  // The string is emptied so a freed slot holds no text.
  edited_[static_cast<std::size_t>(line.edited)] = QString();
  freeEdited_.push_back(line.edited);
}

TextPosition TextLines::ReplaceLines(TextPosition from, TextPosition to, QStringView text) {
  const QString head = line(from.line).left(from.column);
  const QString tail = line(to.line).mid(to.column);
  // The old lengths come off while the old lines are still in place to be measured.
  for (int i = from.line; i <= to.line; ++i) lengths_.Remove(lineLength(i));

  std::vector<Line> replacement;
  qsizetype pieceStart = 0;
  for (;;) {
    const qsizetype pieceEnd = text.indexOf(QLatin1Char('\n'), pieceStart);
    const QStringView piece = text.mid(pieceStart, (pieceEnd < 0 ? text.size() : pieceEnd) - pieceStart);
    // The first piece follows the head of from's line, and the last is followed by the tail of
    // to's line; with no '\n' both apply to the single line. Example: replacing columns 2 to 4 of
    // "abcdef" with "X\nY" gives "abX" and "Yef".
    QString lineText = replacement.empty() ? head + piece.toString() : piece.toString();
    if (pieceEnd < 0) lineText += tail;
    lengths_.Add(static_cast<std::int32_t>(lineText.size()));
    replacement.push_back(NewLine(std::move(lineText)));
    if (pieceEnd < 0) break;
    pieceStart = pieceEnd + 1;
  }

  // New lines were taken from the pool before the old ones are released here, so this call cannot
  // give an old line's slot to its own replacement.
  for (int i = from.line; i <= to.line; ++i) Release(lines_[static_cast<std::size_t>(i)]);
  const auto first = lines_.begin() + from.line;
  const auto replaced = static_cast<std::size_t>(to.line - from.line + 1);
  // The overlapping lines are overwritten in place, then the surplus old lines are erased or the
  // extra new ones inserted.
  const std::size_t common = std::min(replaced, replacement.size());
  std::copy_n(replacement.begin(), common, first);
  if (replaced > common) {
    lines_.erase(first + static_cast<std::ptrdiff_t>(common), first + static_cast<std::ptrdiff_t>(replaced));
  } else {
    lines_.insert(first + static_cast<std::ptrdiff_t>(common), replacement.begin() + static_cast<std::ptrdiff_t>(common),
                  replacement.end());
  }
  modified_ = true;
  return EndOfInserted(from, text);
}

void TextLines::Record(Step step) {
  // A new step ends any redo, and the oldest steps are dropped once more than maxUndoSteps_ are
  // held.
  redo_.clear();
  undo_.push_back(std::move(step));
  while (static_cast<int>(undo_.size()) > maxUndoSteps_) undo_.pop_front();
}

TextPosition TextLines::Replace(TextPosition from, TextPosition to, const QString& text, bool typing) {
  from = Clamp(from);
  to = Clamp(to);
  if (to < from) std::swap(from, to);
  const QString inserted = WithNewlines(text);
  // An empty range with nothing to insert changes nothing and records nothing.
  if (from == to && inserted.isEmpty()) return from;

  // Joins as a text document does: typed characters that follow each other,
  // and Backspace or Delete pressed again where the last one left the caret.
  // With ten steps to undo, a word typed and rubbed out must not use them all.
  enum class Join { kNone, kTyped, kBackspace, kDelete } join = Join::kNone;
  // Only a typing edit right after another typing edit, with nothing to redo, can join the last
  // step.
  if (typing && typingRun_ && redo_.empty() && !undo_.empty()) {
    const Step& last = undo_.back();
    if (!inserted.isEmpty()) {
      // Typing joins when the caret sits where the last insertion ended and no line break is
      // typed. For example, "ab" inserted at {0,3} ends at {0,5}, so a key pressed at {0,5}
      // extends that step.
      if (from == to && !last.inserted.isEmpty() && EndOfInserted(last.from, last.inserted) == from &&
          !inserted.contains(QLatin1Char('\n'))) {
        join = Join::kTyped;
      }
    } else if (last.inserted.isEmpty()) {
      // For removals, a range ending where the last removal began counts as Backspace, and one
      // starting at the same place counts as Delete.
      if (to == last.from) join = Join::kBackspace;
      if (from == last.from) join = Join::kDelete;
    }
  }
  // The removed text is read before ReplaceLines changes the lines.
  Step step{from, Text(from, to), inserted};
  const TextPosition end = ReplaceLines(from, to, inserted);
  switch (join) {
    case Join::kTyped:
      undo_.back().inserted += inserted;
      break;
    case Join::kBackspace:
      undo_.back().from = from;
      // Backspace removes text before the last removal, so the step starts earlier and its removed
      // text grows at the front.
      undo_.back().removed.prepend(step.removed);
      break;
    case Join::kDelete:
      undo_.back().removed += step.removed;
      break;
    case Join::kNone:
      Record(std::move(step));
      break;
  }
  // A non-typing edit ends the run, so the next keystroke starts a fresh step.
  typingRun_ = typing;
  return end;
}

TextPosition TextLines::Undo(TextPosition fallback) {
  if (undo_.empty()) return fallback;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // Replaces the step's inserted text, from its from position to its end, with the text it
  // removed; Redo does the reverse. Positions are not clamped, so they rely on the text being as
  // the step left it.
  const TextPosition end = ReplaceLines(step.from, EndOfInserted(step.from, step.inserted), step.removed);
  redo_.push_back(std::move(step));
  typingRun_ = false;
  return end;
}

TextPosition TextLines::Redo(TextPosition fallback) {
  if (redo_.empty()) return fallback;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  const TextPosition end = ReplaceLines(step.from, EndOfInserted(step.from, step.removed), step.inserted);
  undo_.push_back(std::move(step));
  typingRun_ = false;
  return end;
}

}  // namespace solvane::ui

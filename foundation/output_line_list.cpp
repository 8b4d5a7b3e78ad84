/*
 * Holds a generated file's lines as one buffer of bytes, each line followed by CR LF, and finds
 * lines inside it only when asked. Clear and ReplaceFirst reset or rewrite the first line and move
 * every stored offset after it. The header's Append and EndLine add lines and note each one that
 * holds a line feed in unusualLines_. LineEnd uses those notes to find where a line really ends.
 * LineStarts builds an index of line starts bit by bit, and operator[] reads through it; Clear and
 * ReplaceFirst throw that index away.
 */
#include "output_line_list.h"

namespace solvane {

// Back to the one empty line. The bytes are "\r\n", the first line is 0 bytes long, and the next
// appended line starts at offset 2.
void OutputLineList::Clear() {
  bytes_.assign("\r\n", 2);
  firstLength_ = 0;
  lineStart_ = 2;
  lineCount_ = 1;
  unusualLines_.clear();
  lineStarts_.clear();
  indexedBytes_ = 0;
  indexedUnusual_ = 0;
}

void OutputLineList::ReplaceFirst(std::string_view line) {
  bytes_.replace(0, firstLength_, line);
  // Every later line moved by the difference.
  const std::size_t oldLength = firstLength_;
  firstLength_ = line.size();
  // The old length is subtracted before the new one is added, and this cannot wrap because
  // lineStart_ is at least oldLength + 2. Example: replacing the empty first line with "abc" moves
  // lineStart_ from 2 to 2 - 0 + 3 = 5.
  lineStart_ = lineStart_ - oldLength + firstLength_;
  // A note starting at 0 belongs to the old first line, so it is dropped before the others are
  // shifted.
  if (!unusualLines_.empty() && unusualLines_.front().begin == 0) unusualLines_.erase(unusualLines_.begin());
  for (Span& span : unusualLines_) {
    span.begin = span.begin - oldLength + firstLength_;
    span.end = span.end - oldLength + firstLength_;
  }
  // Put at the front so unusualLines_ stays in offset order.
  if (line.find('\n') != std::string_view::npos) unusualLines_.insert(unusualLines_.begin(), {0, firstLength_});
  // Every later start has moved, so the next lookup indexes again from the first byte.
  lineStarts_.clear();
  indexedBytes_ = 0;
  indexedUnusual_ = 0;
}

std::size_t OutputLineList::LineEnd(std::size_t begin, std::size_t& unusual) const {
  while (unusual < unusualLines_.size() && unusualLines_[unusual].end < begin) ++unusual;
  // A noted line's own line feeds must not end it early; its CR LF sits at the stored end.
  if (unusual < unusualLines_.size() && unusualLines_[unusual].begin == begin) return unusualLines_[unusual].end;
  return bytes_.find("\r\n", begin);
}

const std::vector<std::size_t>& OutputLineList::LineStarts() const {
  while (indexedBytes_ < bytes_.size()) {
    lineStarts_.push_back(indexedBytes_);
    // Adding 2 steps over the CR LF. Every line ends with one, so the loop stops exactly at
    // bytes_.size().
    indexedBytes_ = LineEnd(indexedBytes_, indexedUnusual_) + 2;
  }
  return lineStarts_;
}

std::string_view OutputLineList::operator[](std::size_t i) const {
  const std::size_t begin = LineStarts()[i];
  // Example: bytes "ab\r\n" give begin 0 and end 4, so 4 - 0 - 2 = 2 bytes, "ab", without the CR
  // LF.
  const std::size_t end = i + 1 < lineStarts_.size() ? lineStarts_[i + 1] : bytes_.size();
  return std::string_view(bytes_).substr(begin, end - begin - 2);
}

std::vector<std::string> OutputLineList::lines() const {
  std::vector<std::string> copy;
  copy.reserve(size());
  ForEachLine([&copy](std::string_view line) { copy.emplace_back(line); });
  return copy;
}

void OutputLineList::Assign(const std::vector<std::string>& lines) {
  Clear();
  // An empty vector leaves the single empty line, so size() is still 1.
  if (lines.empty()) return;
  std::size_t total = 0;
  // Each line needs 2 more bytes for its CR LF.
  for (const std::string& line : lines) total += line.size() + 2;
  Reserve(total);
  // The first line takes the place of the empty line from Clear, so no extra empty line is left in
  // front.
  ReplaceFirst(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) Append(lines[i]);
}

}  // namespace solvane

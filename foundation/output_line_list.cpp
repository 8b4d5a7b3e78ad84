#include "output_line_list.h"

namespace solvane {

void OutputLineList::Clear() {
  bytes_.assign("\r\n", 2);
  firstLength_ = 0;
  lineCount_ = 1;
  lineStarts_.clear();
  indexedBytes_ = 0;
}

void OutputLineList::ReplaceFirst(std::string_view line) {
  bytes_.replace(0, firstLength_, line);
  firstLength_ = line.size();
  // Every later line moved.
  lineStarts_.clear();
  indexedBytes_ = 0;
}

const std::vector<std::size_t>& OutputLineList::LineStarts() const {
  if (lineStarts_.empty()) {
    lineStarts_.push_back(0);
    indexedBytes_ = firstLength_ + 2;
  }
  // No line holds CR LF: the first is the one that ends it.
  const std::string_view bytes(bytes_);
  while (indexedBytes_ < bytes.size()) {
    lineStarts_.push_back(indexedBytes_);
    indexedBytes_ = bytes.find("\r\n", indexedBytes_) + 2;
  }
  return lineStarts_;
}

std::string_view OutputLineList::operator[](std::size_t i) const {
  const std::size_t begin = LineStarts()[i];
  const std::size_t end = i + 1 < lineStarts_.size() ? lineStarts_[i + 1] : bytes_.size();
  return std::string_view(bytes_).substr(begin, end - begin - 2);
}

std::vector<std::string> OutputLineList::lines() const {
  std::vector<std::string> copy;
  copy.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) copy.emplace_back((*this)[i]);
  return copy;
}

void OutputLineList::Assign(const std::vector<std::string>& lines) {
  Clear();
  if (lines.empty()) return;
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 2;
  Reserve(total);
  ReplaceFirst(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) Append(lines[i]);
}

}  // namespace solvane

#include "output_line_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace solvane {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{4} << 20;

}  // namespace

void OutputLineList::Clear() {
  first_.clear();
  blocks_.clear();
  blockFirstLine_.clear();
  lineEnds_.clear();
}

std::string& OutputLineList::BlockWithRoomFor(std::size_t lineBytes) {
  // Where a line ends in its block is kept in 32 bits.
  if (lineBytes > std::numeric_limits<std::uint32_t>::max() - 2) throw std::length_error("output line too long");
  const std::size_t needed = lineBytes + 2;
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < needed) {
    blocks_.emplace_back().reserve(std::max(kBlockBytes, needed));
    blockFirstLine_.push_back(lineEnds_.size());
  }
  return blocks_.back();
}

std::string_view OutputLineList::operator[](std::size_t i) const {
  if (i == 0) return first_;
  const std::size_t line = i - 1;
  const auto next = std::upper_bound(blockFirstLine_.begin(), blockFirstLine_.end(), line);
  const auto block = static_cast<std::size_t>(next - blockFirstLine_.begin()) - 1;
  const std::size_t begin = line == blockFirstLine_[block] ? 0 : lineEnds_[line - 1] + 2;
  return std::string_view(blocks_[block]).substr(begin, lineEnds_[line] - begin);
}

std::vector<std::string> OutputLineList::lines() const {
  std::vector<std::string> copy;
  copy.reserve(size());
  copy.emplace_back(first_);
  std::size_t line = 0;
  for (const std::string& block : blocks_) {
    std::size_t begin = 0;
    while (begin < block.size()) {
      copy.emplace_back(block, begin, lineEnds_[line] - begin);
      begin = lineEnds_[line++] + 2;
    }
  }
  return copy;
}

void OutputLineList::Assign(const std::vector<std::string>& lines) {
  Clear();
  if (lines.empty()) return;
  first_ = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) Append(lines[i]);
}

std::string OutputLineList::ToCrLfText() const {
  std::string text = FirstLineCrLf();
  for (const std::string& block : blocks_) text += block;
  return text;
}

}  // namespace solvane

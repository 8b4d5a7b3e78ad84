/*
 * Stores the lines of a generated file compactly. The first line is held on its own, and every
 * later line is packed with its CR LF into large string blocks. lineEnds_ holds each packed line's
 * end offset inside its block, and blockFirstLine_ holds the index of the first packed line of
 * each block. operator[], lines and ToCrLfText walk these arrays together, so packed lines must
 * come in through Append to keep them in step.
 */
#include "output_line_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace solvane {
namespace {

// Each block reserves 4 MiB, or more for a single longer line, so a line never spans two blocks.
constexpr std::size_t kBlockBytes = std::size_t{4} << 20;

}  // namespace

void OutputLineList::Clear() {
  first_.clear();
  blocks_.clear();
  blockFirstLine_.clear();
  lineEnds_.clear();
}

void OutputLineList::Append(std::string_view line) {
  // The 2 extra bytes are for CR LF; end offsets are kept as 32-bit values, hence the limit.
  const std::size_t needed = line.size() + 2;
  if (needed > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("output line too long");
  // A new block starts when the reserved space left can't take the line, so appending never makes
  // a block outgrow its reservation.
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < needed) {
    blocks_.emplace_back().reserve(std::max(kBlockBytes, needed));
    blockFirstLine_.push_back(lineEnds_.size());
  }
  std::string& block = blocks_.back();
  block.append(line);
  lineEnds_.push_back(static_cast<std::uint32_t>(block.size()));
  block.append("\r\n", 2);
}

std::string_view OutputLineList::operator[](std::size_t i) const {
  if (i == 0) return first_;
  const std::size_t line = i - 1;
  const auto next = std::upper_bound(blockFirstLine_.begin(), blockFirstLine_.end(), line);
  const auto block = static_cast<std::size_t>(next - blockFirstLine_.begin()) - 1;
  // A line that is not first in its block starts 2 bytes past the previous line's end, after its
  // CR LF.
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
      // The walk relies on every packed line being followed by CR LF, which Append writes.
      begin = lineEnds_[line++] + 2;
    }
  }
  return copy;
}

void OutputLineList::Assign(const std::vector<std::string>& lines) {
  // An empty `lines` leaves the list as Clear left it.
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

#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace solvane {

// Pieces of an output line: texts as they are, a char as itself and integers
// in plain decimal ("-" when negative, no leading zeros).
inline void AppendPiece(std::string& out, std::string_view text) { out.append(text); }
inline void AppendPiece(std::string& out, char c) { out.push_back(c); }
template <std::integral Integer>
  requires(!std::same_as<Integer, char> && !std::same_as<Integer, bool>)
void AppendPiece(std::string& out, Integer value) {
  char digits[24];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, result.ptr);
}

// The most bytes a piece can take: what lets a line be built in place.
inline std::size_t PieceSizeBound(std::string_view text) { return text.size(); }
inline std::size_t PieceSizeBound(char) { return 1; }
template <std::integral Integer>
  requires(!std::same_as<Integer, char> && !std::same_as<Integer, bool>)
constexpr std::size_t PieceSizeBound(Integer) {
  return std::numeric_limits<Integer>::digits10 + 2;  // every digit and a sign
}

// `pieces` appended to `out` in order.
template <typename... Pieces>
void AppendPieces(std::string& out, const Pieces&... pieces) {
  (AppendPiece(out, pieces), ...);
}

// `pieces` joined into one text.
template <typename... Pieces>
std::string JoinedText(const Pieces&... pieces) {
  std::string text;
  AppendPieces(text, pieces...);
  return text;
}

// The text of one generated file: single-byte (Windows-1252) lines without
// line-end characters. An emptied list holds exactly one empty line, which
// the first writer of the file replaces; every other line is appended.
//
// The lines after the first are kept in blocks of a few MiB, each line already
// followed by CR LF as the file will hold it, with where each line ends in its
// block: a large file costs its bytes and four bytes per line, not an
// allocation per line; the buffer never moves as it grows, and saving writes
// the blocks as they stand.
class OutputLineList {
 public:
  OutputLineList() = default;

  void Clear();
  void ReplaceFirst(std::string_view line) { first_.assign(line); }
  void Append(std::string_view line) {
    std::string& block = BlockWithRoomFor(line.size());
    block.append(line);
    EndLine(block);
  }
  // Appends one line made of `pieces` (see AppendPiece), built in place.
  template <typename... Pieces>
  void AppendJoined(const Pieces&... pieces) {
    std::string& block = BlockWithRoomFor((std::size_t{0} + ... + PieceSizeBound(pieces)));
    AppendPieces(block, pieces...);
    EndLine(block);
  }

  std::size_t size() const { return 1 + lineEnds_.size(); }
  std::string_view operator[](std::size_t i) const;
  std::string_view back() const { return (*this)[size() - 1]; }
  // A copy of every line, for callers that keep or compare whole lists.
  std::vector<std::string> lines() const;
  // Replaces the whole text, e.g. with what the user edited in a view.
  void Assign(const std::vector<std::string>& lines);

  // The file's bytes: the first line with its CR LF, then `RestCrLf` in order.
  // Every line, the last one too, ends with CR LF.
  std::string FirstLineCrLf() const { return first_ + "\r\n"; }
  const std::vector<std::string>& RestCrLf() const { return blocks_; }
  // All of them joined.
  std::string ToCrLfText() const;

 private:
  // The last block, or a new one, with room for a line of up to `lineBytes`
  // and its CR LF; the line goes at its end.
  std::string& BlockWithRoomFor(std::size_t lineBytes);
  void EndLine(std::string& block) {
    lineEnds_.push_back(static_cast<std::uint32_t>(block.size()));
    block.append("\r\n", 2);
  }

  std::string first_;
  std::vector<std::string> blocks_;          // lines 1 .. size()-1, each followed by CR LF
  std::vector<std::size_t> blockFirstLine_;  // index in lineEnds_ of each block's first line
  // Where each of those lines ends in its block. A deque grows in small steps
  // where a vector would double, and copy, millions of entries.
  std::deque<std::uint32_t> lineEnds_;
};

}  // namespace solvane

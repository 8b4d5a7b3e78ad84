#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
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

// The text of one generated file: single-byte (Windows-1252) lines, held as
// the file's bytes, every line (the last one too) followed by CR LF. An
// emptied list holds exactly one empty line, which the first writer of the
// file replaces; every other line is appended.
//
// The lines are formatted straight into that one buffer: a large file costs
// its bytes and no allocation per line, and saving writes the buffer as it
// stands. Lines are found by index only when asked for (tests, the command
// line's report), from the line ends in the bytes; ForEachLine walks them
// without an index (the window's views).
class OutputLineList {
 public:
  OutputLineList() = default;

  void Clear();
  void ReplaceFirst(std::string_view line);
  // Room for `bytes` more bytes, so that a writer that knows about how much it
  // writes grows the buffer once.
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes_.size() + bytes); }
  void Append(std::string_view line) {
    bytes_.append(line);
    EndLine();
  }
  // Appends one line made of `pieces` (see AppendPiece), built in place.
  template <typename... Pieces>
  void AppendJoined(const Pieces&... pieces) {
    AppendPieces(bytes_, pieces...);
    EndLine();
  }

  std::size_t size() const { return lineCount_; }
  std::string_view operator[](std::size_t i) const;
  std::string_view back() const { return (*this)[size() - 1]; }
  // Calls `visit` with every line in order.
  template <typename Visit>
  void ForEachLine(Visit visit) const {
    std::size_t begin = 0;
    std::size_t unusual = 0;
    while (begin < bytes_.size()) {
      const std::size_t end = LineEnd(begin, unusual);
      visit(std::string_view(bytes_).substr(begin, end - begin));
      begin = end + 2;
    }
  }
  // A copy of every line, for callers that keep or compare whole lists.
  std::vector<std::string> lines() const;
  // Replaces the whole text, e.g. with what the user edited in a view.
  void Assign(const std::vector<std::string>& lines);

  // The file's bytes: every line followed by CR LF.
  std::string_view Bytes() const { return bytes_; }
  std::string ToCrLfText() const { return bytes_; }

 private:
  void EndLine() {
    // A line break inside a line (a file name may hold one) is noted, so
    // that the lines are found as they were appended.
    if (bytes_.find('\n', lineStart_) != std::string::npos) unusualLines_.push_back({lineStart_, bytes_.size()});
    bytes_.append("\r\n", 2);
    lineStart_ = bytes_.size();
    ++lineCount_;
  }
  // Where the line that starts at `begin` ends (its CR LF); `unusual` is the
  // first of unusualLines_ that does not end before `begin`.
  std::size_t LineEnd(std::size_t begin, std::size_t& unusual) const;
  // Where each line starts, brought up to date with the bytes.
  const std::vector<std::size_t>& LineStarts() const;

  struct Span {
    std::size_t begin, end;
  };

  std::string bytes_ = std::string("\r\n", 2);
  std::size_t firstLength_ = 0;
  std::size_t lineStart_ = 2;  // where the next line appended starts
  std::size_t lineCount_ = 1;
  std::vector<Span> unusualLines_;  // lines that hold a line break, in order
  // Filled on demand: the starts of the lines that end before indexedBytes_.
  mutable std::vector<std::size_t> lineStarts_;
  mutable std::size_t indexedBytes_ = 0;
  mutable std::size_t indexedUnusual_ = 0;
};

}  // namespace solvane

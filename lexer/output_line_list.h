#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace solvane {

// The text of one generated file: single-byte (Windows-1252) lines without
// line-end characters. An emptied list holds exactly one empty line, which
// the first writer of the file replaces; every other line is appended.
class OutputLineList {
 public:
  OutputLineList() : lines_(1) {}

  void Clear() {
    lines_.clear();
    lines_.emplace_back();
  }
  void ReplaceFirst(std::string line) { lines_.front() = std::move(line); }
  void Append(std::string line) { lines_.push_back(std::move(line)); }

  std::size_t size() const { return lines_.size(); }
  const std::string& operator[](std::size_t i) const { return lines_[i]; }
  const std::vector<std::string>& lines() const { return lines_; }
  // Replaces the whole text, e.g. with what the user edited in a view.
  void Assign(std::vector<std::string> lines);

  // The lines joined with CR LF after every line, the last one too.
  std::string ToCrLfText() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace solvane

#include "output_line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace solvane {
namespace {

std::vector<std::string> VisitedLines(const OutputLineList& list) {
  std::vector<std::string> lines;
  list.ForEachLine([&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The bytes are the file; the lines read back by number, by walking them and
// as copies are the lines appended, whatever bytes they hold.
TEST(OutputLineList, LinesReadBackAsAppendedFromTheFileBytes) {
  struct Case {
    const char* name;
    std::vector<std::string> appended;  // the first replaces the empty first line
    std::string bytes;
  };
  const Case cases[] = {
      {"emptied", {}, "\r\n"},
      {"first only", {"EESchema"}, "EESchema\r\n"},
      {"several", {"head", "a", "", "bc"}, "head\r\na\r\n\r\nbc\r\n"},
      {"a line ending in CR", {"x\r", "y"}, "x\r\r\ny\r\n"},
      {"a line holding CR LF", {"h", "name a\r\nb", "z"}, "h\r\nname a\r\nb\r\nz\r\n"},
      {"a first line holding LF", {"a\nb", "c\r\n"}, "a\nb\r\nc\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputLineList list;
    if (!c.appended.empty()) list.ReplaceFirst(c.appended.front());
    for (std::size_t i = 1; i < c.appended.size(); ++i) list.Append(c.appended[i]);
    const std::vector<std::string> expected = c.appended.empty() ? std::vector<std::string>{""} : c.appended;
    EXPECT_EQ(list.Bytes(), c.bytes);
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i], expected[i]) << "line " << i;
    EXPECT_EQ(VisitedLines(list), expected);
    EXPECT_EQ(list.lines(), expected);
  }
}

// A header written after the items (a second Size record) replaces the first
// line in place; lines already indexed are found again at their new places.
TEST(OutputLineList, ReplacingTheFirstLineMovesTheOthers) {
  OutputLineList list;
  list.Append("one");
  list.AppendJoined("two ", 2, ' ', -3);
  list.Append("with\r\nbreak");
  EXPECT_EQ(list[1], "one");
  list.ReplaceFirst("a longer header");
  list.Append("last");
  EXPECT_EQ(list.Bytes(), "a longer header\r\none\r\ntwo 2 -3\r\nwith\r\nbreak\r\nlast\r\n");
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"a longer header", "one", "two 2 -3", "with\r\nbreak", "last"}));
  list.ReplaceFirst("");
  EXPECT_EQ(list[3], "with\r\nbreak");
  EXPECT_EQ(list.back(), "last");
  list.Clear();
  EXPECT_EQ(list.Bytes(), "\r\n");
  EXPECT_EQ(list.lines(), std::vector<std::string>{""});
}

}  // namespace
}  // namespace solvane

// The environment the tests hand to the programs they run: a test's entries
// replace inherited ones of the same name, and a bare name removes one.
#include "process.h"

#include <gtest/gtest.h>

#include <sstream>

namespace solvane::testing {
namespace {

TEST(ProcessEnvironment, TheTestsEntriesReplaceOrRemoveInheritedOnes) {
  const std::vector<std::string> inherited = {"A=1", "LC_ALL=C", "B=2"};
  struct Case {
    const char* name;
    std::vector<std::string> changes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no change", {}, {"A=1", "LC_ALL=C", "B=2"}},
      {"a new variable", {"TZ=UTC"}, {"A=1", "LC_ALL=C", "B=2", "TZ=UTC"}},
      {"an inherited variable set again", {"LC_ALL=C.UTF-8"}, {"A=1", "B=2", "LC_ALL=C.UTF-8"}},
      {"set to empty, still set", {"A="}, {"LC_ALL=C", "B=2", "A="}},
      {"removed", {"LC_ALL"}, {"A=1", "B=2"}},
      {"removing what is not there", {"TZ"}, {"A=1", "LC_ALL=C", "B=2"}},
      {"a name that starts another is its own", {"LC=x"}, {"A=1", "LC_ALL=C", "B=2", "LC=x"}},
      {"set, then removed", {"B=3", "B"}, {"A=1", "LC_ALL=C"}},
      {"removed, then set", {"B", "B=3"}, {"A=1", "LC_ALL=C", "B=3"}},
      {"set twice", {"B=3", "B=4"}, {"A=1", "LC_ALL=C", "B=4"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChildEnvironment(inherited, c.changes), c.expected) << c.name;
  }
}

// Through a real program: the one PATH it sees is the test's, and HOME is gone.
TEST(ProcessEnvironment, TheProgramSeesTheChangedEnvironment) {
  const ProcessResult result = RunProcess("/usr/bin/env", {}, "/", {"PATH=/solvane-test-path", "HOME"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::vector<std::string> paths;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.starts_with("HOME=")) << line;
    if (line.starts_with("PATH=")) paths.push_back(line);
  }
  EXPECT_EQ(paths, std::vector<std::string>{"PATH=/solvane-test-path"});
}

}  // namespace
}  // namespace solvane::testing

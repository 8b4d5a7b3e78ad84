// The desktop program's command line, as main() reads it before and after Qt
// has taken its own options.
#include "command_line.h"

#include <gtest/gtest.h>

namespace solvane::ui {
namespace {

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  bool help;
  bool version;
  std::vector<std::string> files;
  std::string error;
};

TEST(GuiCommandLine, TakesHelpVersionAndFiles) {
  const Case cases[] = {
      {"nothing", {}, false, false, {}, ""},
      {"a schematic and a board", {"amp.s01", "amp.pcb"}, false, false, {"amp.s01", "amp.pcb"}, ""},
      {"--help", {"--help"}, true, false, {}, ""},
      {"-h", {"-h"}, true, false, {}, ""},
      {"--version among files", {"a.pcb", "--version"}, false, true, {"a.pcb"}, ""},
      {"after --, options are files", {"--", "--help", "-x.pcb"}, false, false, {"--help", "-x.pcb"}, ""},
      {"an unknown option, the first one named", {"--frobnicate", "-q", "a.s01"}, false, false, {"a.s01"},
       "unknown option --frobnicate"},
      {"- is a file name", {"-"}, false, false, {"-"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GuiCommandLine parsed = ParseGuiCommandLine(c.arguments);
    EXPECT_EQ(parsed.help, c.help);
    EXPECT_EQ(parsed.version, c.version);
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// Before Qt has run, its own options are still there: an option it takes,
// such as -platform, must not hide --help or --version.
TEST(GuiCommandLine, HelpAndVersionAreSeenBesideQtsOptions) {
  const GuiCommandLine parsed = ParseGuiCommandLine({"-platform", "offscreen", "--version"});
  EXPECT_TRUE(parsed.version);
  EXPECT_FALSE(parsed.error.empty()) << "which main() reads only after Qt has taken -platform";
}

}  // namespace
}  // namespace solvane::ui

// The manual pages list the options --help lists, in the same order and with
// the same arguments, and carry the version the programs print.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <utility>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// An option as a reader sees it: "--layer N=K", "--quiet".
using Options = std::vector<std::string>;

// The options of a --help text: the lines "  --name ARG   description".
Options OptionsOfHelp(const std::string& help) {
  static const std::regex option(R"(^  (--?[a-z0-9-]+)(?: ([^ ]+))?(?:  |$))");
  Options result;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, option)) {
      std::string tag = match[1].str();
      if (match[2].matched) tag.append(" ").append(match[2].str());
      result.push_back(tag);
    }
  }
  return result;
}

// The words of a man macro line after the macro, quotes removed ("\-" is "-").
std::vector<std::string> MacroArguments(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (std::size_t i = line.find(' '); i != std::string::npos && i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
      word += '-';
      inWord = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// The tags of the .TP entries of a manual page's OPTIONS section, as shown:
// ".BI \-\-layer " N" = K" reads "--layer N=K" (.BI, .BR and .IR set their
// words side by side, .B with blanks between).
Options OptionsOfManPage(const std::string& page) {
  Options result;
  std::istringstream lines(page);
  bool inOptions = false;
  bool tagFollows = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(".SH", 0) == 0) {
      inOptions = line == ".SH OPTIONS";
      continue;
    }
    if (!inOptions) continue;
    if (line == ".TP") {
      tagFollows = true;
      continue;
    }
    if (!tagFollows) continue;
    tagFollows = false;
    const std::vector<std::string> words = MacroArguments(line);
    std::string tag;
    const bool spaced = line.rfind(".B ", 0) == 0;
    for (const std::string& word : words) {
      if (spaced && !tag.empty()) tag += ' ';
      tag += word;
    }
    result.push_back(tag);
  }
  return result;
}

std::string ManPageVersion(const std::string& page) {
  static const std::regex title(R"re(^\.TH \S+ 1 "[^"]*" "Solvane ([^"]*)")re");
  std::smatch match;
  return std::regex_search(page, match, title) ? match[1].str() : std::string();
}

struct Program {
  const char* name;
  const char* path;
};

std::vector<Program> InstalledPrograms() {
  std::vector<Program> programs = {{"solvane-cli", SOLVANE_CLI_PATH}};
#ifdef SOLVANE_GUI_PATH
  programs.push_back({"solvane", SOLVANE_GUI_PATH});
#endif
  return programs;
}

TEST(ManPages, ListTheOptionsOfHelp) {
  for (const Program& program : InstalledPrograms()) {
    SCOPED_TRACE(program.name);
    const ProcessResult help = RunProcess(program.path, {"--help"}, ScratchWorkingDir(), {"LC_ALL=C"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const Options fromHelp = OptionsOfHelp(help.out);
    ASSERT_GE(fromHelp.size(), 2u) << help.out;
    const std::string page = ReadBytes(fs::path(SOLVANE_MAN_DIR) / (std::string(program.name) + ".1"));
    EXPECT_EQ(OptionsOfManPage(page), fromHelp);
  }
}

TEST(ManPages, CarryTheVersionTheProgramsPrint) {
  for (const Program& program : InstalledPrograms()) {
    SCOPED_TRACE(program.name);
    const ProcessResult version = RunProcess(program.path, {"--version"}, ScratchWorkingDir(), {"LC_ALL=C"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string(program.name) + " " + SOLVANE_VERSION + "\n");
    const std::string page = ReadBytes(fs::path(SOLVANE_MAN_DIR) / (std::string(program.name) + ".1"));
    EXPECT_EQ(ManPageVersion(page), SOLVANE_VERSION);
  }
}

// The readers themselves, on the forms the pages use.
TEST(ManPages, OptionReadersTakeEveryForm) {
  EXPECT_EQ(OptionsOfHelp("Options:\n"
                          "  --schematic FILE      Tango schematic\n"
                          "                        --not-an-option here\n"
                          "  --answer-v120 yes|no  answer\n"
                          "  --kicad-project       also write\n"
                          "  --help                show this help\n"),
            (Options{"--schematic FILE", "--answer-v120 yes|no", "--kicad-project", "--help"}));
  EXPECT_EQ(OptionsOfManPage(".SH OPTIONS\n"
                             ".SS Input\n"
                             ".TP\n"
                             ".BI \\-\\-schematic \" FILE\"\n"
                             "Tango schematic.\n"
                             ".TP\n"
                             ".BR \\-\\-answer\\-v120 \" \" yes | no\n"
                             "Answer.\n"
                             ".TP\n"
                             ".BI \\-\\-layer \" N\" = K\n"
                             "Map.\n"
                             ".TP\n"
                             ".B \\-\\-kicad\\-project\n"
                             "Also.\n"
                             ".SH EXIT STATUS\n"
                             ".TP\n"
                             ".B 0\n"),
            (Options{"--schematic FILE", "--answer-v120 yes|no", "--layer N=K", "--kicad-project"}));
}

}  // namespace
}  // namespace solvane::testing

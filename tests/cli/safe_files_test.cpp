// solvane-cli with real folders: it never replaces an input, refuses what it
// cannot read at once, and refuses a command line it cannot carry out as
// asked. Each case runs the real binary in an empty environment of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// solvane-cli under `env -i`: only the variables given, the clock fixed;
// --quiet, so stderr holds the error alone.
ProcessResult RunClean(const std::vector<std::string>& arguments, std::vector<std::string> environment = {}) {
  std::vector<std::string> command = {"-i", "SOURCE_DATE_EPOCH=1796653815", "TZ=UTC", "LC_ALL=C"};
  command.insert(command.end(), environment.begin(), environment.end());
  command.insert(command.end(), {SOLVANE_CLI_PATH, "--quiet"});
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess("/usr/bin/env", command, ScratchWorkingDir());
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SafeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(std::string("safe-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    schematic_ = ReadBytes(SourcePath("examples/preamp/preamp.s01"));
    pcb_ = ReadBytes(SourcePath("examples/preamp/preamp.pcb"));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string schematic_;
  std::string pcb_;
};

// An output that would replace an input: nothing at all is written, and the
// message names both files. The outputs go to the inputs' own folder, the
// default.
TEST_F(SafeFilesTest, AnOutputThatWouldReplaceAnInputWritesNothing) {
  struct Case {
    const char* name;
    const char* schematic;  // file names in the folder; "" for none
    const char* pcb;
    std::vector<std::string> more;
    const char* output;  // the output that would replace an input
    const char* input;
  };
  const Case cases[] = {
      {"schematic named .sch", "export.sch", "", {}, "export.sch", "export.sch"},
      {"schematic named .lib", "export.lib", "", {}, "export.lib", "export.lib"},
      {"schematic named .pro", "export.pro", "", {}, "export.pro", "export.pro"},
      {"board named .brd", "", "board.brd", {}, "board.brd", "board.brd"},
      {"board named .mod", "", "board.mod", {}, "board.mod", "board.mod"},
      {"board named .net", "", "board.net", {}, "board.net", "board.net"},
      {"board named .cmp", "", "board.cmp", {}, "board.cmp", "board.cmp"},
      {"board named .kicad_pcb", "", "board.kicad_pcb", {"--kicad-pcb"}, "board.kicad_pcb", "board.kicad_pcb"},
      {"board named like the schematic's output", "x.s01", "x.sch", {}, "x.sch", "x.sch"},
      {"report over the schematic", "amp.s01", "", {"--stats", "amp.s01"}, "amp.s01", "amp.s01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "in");
    fs::create_directories(dir_ / "in");
    std::vector<std::string> arguments;
    if (*c.schematic != '\0') {
      WriteFile(dir_ / "in" / c.schematic, schematic_);
      arguments.insert(arguments.end(), {"--schematic", (dir_ / "in" / c.schematic).string()});
    }
    if (*c.pcb != '\0') {
      WriteFile(dir_ / "in" / c.pcb, pcb_);
      arguments.insert(arguments.end(), {"--pcb", (dir_ / "in" / c.pcb).string()});
    }
    const std::vector<std::string> before = FileNames(dir_ / "in");
    for (const std::string& more : c.more) {
      arguments.push_back(more.ends_with(".s01") ? (dir_ / "in" / more).string() : more);
    }
    const ProcessResult result = RunClean(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "solvane-cli: Nothing was saved: " + (dir_ / "in" / c.output).string() +
                              " would overwrite the input " + (dir_ / "in" / c.input).string() + "\n");
    EXPECT_EQ(FileNames(dir_ / "in"), before) << "nothing written";
    if (*c.schematic != '\0') {
      EXPECT_EQ(ReadBytes(dir_ / "in" / c.schematic), schematic_);
    }
    if (*c.pcb != '\0') {
      EXPECT_EQ(ReadBytes(dir_ / "in" / c.pcb), pcb_);
    }
  }
}

// The same file reached through a link is the same input.
TEST_F(SafeFilesTest, AnOutputLinkedToAnInputIsRefused) {
  WriteFile(dir_ / "amp.s01", schematic_);
  fs::create_directories(dir_ / "out");
  fs::create_symlink(dir_ / "amp.s01", dir_ / "out" / "amp.lib");
  const ProcessResult result =
      RunClean({"--schematic", (dir_ / "amp.s01").string(), "--output-dir", (dir_ / "out").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("would overwrite the input"), std::string::npos) << result.err;
  EXPECT_EQ(ReadBytes(dir_ / "amp.s01"), schematic_);
  EXPECT_EQ(FileNames(dir_ / "out"), std::vector<std::string>{"amp.lib"});
}

// A FIFO, a device or a directory is refused before it is read: none can
// block the run or fill the memory.
TEST_F(SafeFilesTest, AnythingButARegularFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.s01").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder.pcb");
  struct Case {
    const char* option;
    fs::path input;
    const char* reason;
  };
  const Case cases[] = {
      {"--schematic", dir_ / "pipe.s01", "It is not a regular file."},
      {"--pcb", "/dev/zero", "It is not a regular file."},
      {"--pcb", dir_ / "folder.pcb", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    fs::create_directories(dir_ / "out");
    const ProcessResult result = RunClean({c.option, c.input.string(), "--output-dir", (dir_ / "out").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "solvane-cli: Cannot open file \"" + c.input.string() + "\". " + std::string(c.reason) + "\n");
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
  }
}

// A file name of 250 bytes is legal and saves; the temporary files do not
// push it past the system's limit. One too long says so.
TEST_F(SafeFilesTest, LongFileNamesSaveAndTooLongOnesSayWhy) {
  WriteFile(dir_ / "amp.s01", schematic_);
  const std::string longName(246, 'n');
  ProcessResult result = RunClean({"--schematic", (dir_ / "amp.s01").string(), "--project-name", longName + ".pro"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const char* extension : {".pro", ".sch", ".lib"}) EXPECT_TRUE(fs::exists(dir_ / (longName + extension)));
  EXPECT_EQ(FileNames(dir_).size(), 4u) << "no temporary file left";

  const std::string tooLong(300, 'n');
  result = RunClean({"--schematic", (dir_ / "amp.s01").string(), "--project-name", tooLong + ".pro"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "solvane-cli: Cannot create file " + (dir_ / (tooLong + ".pro")).string() + ": File name too long\n");
  EXPECT_EQ(FileNames(dir_).size(), 4u);
}

// A command line that cannot be carried out as asked: exit 2, one line of
// reason, and nothing written.
TEST_F(SafeFilesTest, CommandLinesThatCannotBeCarriedOutAreRefused) {
  WriteFile(dir_ / "amp.s01", schematic_);
  const std::string input = (dir_ / "amp.s01").string();
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::string reason;
  };
  const Case cases[] = {
      {"empty project name", {"--schematic", input, "--project-name", ""}, {},
       "--project-name needs a name that is not empty"},
      {"empty board name", {"--pcb", input, "--pcb-name="}, {}, "--pcb-name needs a name that is not empty"},
      {"missing settings file", {"--schematic", input, "--settings", (dir_ / "none.ini").string()}, {},
       "--settings: " + (dir_ / "none.ini").string() + ": No such file or directory"},
      {"language not offered", {"--schematic", input, "--language", "Klingon"}, {},
       "--language Klingon: the settings file offers Portugu\xEAs, English"},
      {"clock that is not a number", {"--schematic", input}, {"SOURCE_DATE_EPOCH=yesterday"},
       "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not 'yesterday'"},
      {"clock with a fraction", {"--schematic", input}, {"SOURCE_DATE_EPOCH=1796653815.5"},
       "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not '1796653815.5'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunClean(c.arguments, c.environment);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "solvane-cli: " + c.reason + "\nTry 'solvane-cli --help'.\n");
    EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"amp.s01"});
  }
}

TEST_F(SafeFilesTest, VersionAndAReportThatCannotBePrinted) {
  ProcessResult result = RunClean({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, std::string("solvane-cli ") + SOLVANE_VERSION + "\n");

  WriteFile(dir_ / "amp.s01", schematic_);
  result = RunProcess("/bin/sh", {"-c", "exec \"$@\" > /dev/full", "sh", SOLVANE_CLI_PATH, "--schematic",
                                  (dir_ / "amp.s01").string(), "--stats", "-", "--quiet"},
                      ScratchWorkingDir(), {"SOURCE_DATE_EPOCH=1796653815"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "solvane-cli: cannot write the report to standard output: No space left on device\n");
}

}  // namespace
}  // namespace solvane::testing

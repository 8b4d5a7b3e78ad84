// solvane-cli when its output cannot be written: exit 1 with "Cannot create
// file <path>: <reason>" for the first file that fails; every file keeps its
// previous version (all are replaced or none is), and no temporary file is
// left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// In the order solvane-cli writes them.
constexpr const char* kFiles[] = {"preamp.pro", "preamp.sch", "preamp.lib", "preamp.brd",
                                  "preamp.mod", "preamp.net", "preamp.cmp"};

std::string Previous(const std::string& name) { return "previous " + name + "\r\n"; }

struct Case {
  const char* name;
  // Breaks the output directory; returns the directory the CLI is given.
  std::function<fs::path(const fs::path& out)> breakIt;
  std::size_t failing;  // index into kFiles
  const char* reason;
  // Blocks of 1024 bytes that the process's files may grow to (a full disk).
  std::optional<int> fileSizeBlocks;
  bool needsModesEnforced = false;
};

class CliSaveFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(std::string("cli-save-") +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    fs::permissions(dir_ / "out", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  ProcessResult Run(const fs::path& out, std::optional<int> fileSizeBlocks,
                    const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"--schematic", "examples/preamp/preamp.s01", "--pcb",
                                          "examples/preamp/preamp.pcb", "--output-dir", out.string(), "--quiet"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    if (!fileSizeBlocks) return RunProcess(SOLVANE_CLI_PATH, arguments, ScratchWorkingDir(), CliEnvironment());
    // A write past the limit fails as one to a full disk does, once the CLI
    // ignores SIGXFSZ (which would otherwise kill it).
    const std::string script = "ulimit -f " + std::to_string(*fileSizeBlocks) + "; exec \"$0\" \"$@\"";
    arguments.insert(arguments.begin(), {"-c", script, SOLVANE_CLI_PATH});
    return RunProcess("/bin/bash", arguments, ScratchWorkingDir(), CliEnvironment());
  }

  // A fresh output directory holding a previous version of every file.
  fs::path FreshOutput() {
    const fs::path out = dir_ / "out";
    if (fs::exists(out)) fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(out);
    fs::create_directory(out);
    for (const char* file : kFiles) std::ofstream(out / file, std::ios::binary) << Previous(file);
    return out;
  }

  // Every file keeps its previous version and nothing else is left there.
  void ExpectNothingWritten(const fs::path& out) {
    fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);
    for (const char* file : kFiles) {
      if (fs::is_directory(out / file)) {
        EXPECT_TRUE(fs::is_empty(out / file)) << file << ": the directory is left alone";
      } else {
        EXPECT_EQ(ReadBytes(out / file), Previous(file)) << file << " keeps its previous version";
      }
    }
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(std::find(std::begin(kFiles), std::end(kFiles), name), std::end(kFiles))
          << "left behind: " << entry.path();
    }
  }

  fs::path dir_;
};

TEST_F(CliSaveFaultsTest, EachFaultNamesItsFileAndReasonAndWritesNothing) {
  const Case cases[] = {
      {"output directory below a regular file", [](const fs::path& out) { return out / "preamp.pro"; }, 0,
       "Not a directory", std::nullopt, false},
      {"a directory where the schematic goes",
       [](const fs::path& out) {
         fs::remove(out / "preamp.sch");
         fs::create_directory(out / "preamp.sch");
         return out;
       },
       1, "Is a directory", std::nullopt, false},
      {"disk full in the middle of the board", [](const fs::path& out) { return out; }, 3, "File too large", 2,
       false},
      {"read-only output directory",
       [](const fs::path& out) {
         fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
         return out;
       },
       0, "Permission denied", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = FreshOutput();
    const fs::path given = c.breakIt(out);
    if (c.needsModesEnforced && ::access(out.c_str(), W_OK) == 0) {
      std::cout << "[ NOTE     ] " << c.name << ": not checked, this user writes despite the file modes\n";
      continue;
    }

    const ProcessResult result = Run(given, c.fileSizeBlocks);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::string failingPath = (given / kFiles[c.failing]).string();
    EXPECT_EQ(result.err, "solvane-cli: Cannot create file " + failingPath + ": " + c.reason + "\n");
    ExpectNothingWritten(out);
  }
}

// Missing output folders are made, as deep as they go, and said on stderr;
// without --quiet only, as every note.
TEST_F(CliSaveFaultsTest, MissingOutputFoldersAreMadeAndSaid) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // "@" stands for the test's folder
    std::vector<std::string> made;       // under the test's folder, in the order said
    std::vector<std::string> files;      // one of the files each folder gets
  } const cases[] = {
      {"output folder", {"--output-dir", "@/new/out"}, {"new", "new/out"}, {"new/out/preamp.sch", "new/out/preamp.brd"}},
      {"PCB folder", {"--output-dir", "@/out", "--pcb-dir", "@/pcb"}, {"out", "pcb"},
       {"out/preamp.sch", "pcb/preamp.brd"}},
      {"preview folder", {"--output-dir", "@/out", "--preview", "@/out/svg"}, {"out", "out/svg"},
       {"out/preamp.sch", "out/svg/preamp-board.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::vector<std::string> arguments = {"--schematic", "examples/preamp/preamp.s01", "--pcb",
                                          "examples/preamp/preamp.pcb"};
    for (const std::string& argument : c.arguments) {
      arguments.push_back(argument.starts_with("@") ? dir_.string() + argument.substr(1) : argument);
    }
    const ProcessResult result = RunProcess(SOLVANE_CLI_PATH, arguments, ScratchWorkingDir(), CliEnvironment());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string said;
    for (const std::string& folder : c.made) said += "solvane-cli: created the folder " + (dir_ / folder).string() + "\n";
    EXPECT_NE(result.err.find(said), std::string::npos) << result.err;
    for (const std::string& file : c.files) EXPECT_TRUE(fs::exists(dir_ / file)) << file;

    fs::remove_all(dir_);
    fs::create_directories(dir_);
    arguments.push_back("--quiet");
    const ProcessResult quiet = RunProcess(SOLVANE_CLI_PATH, arguments, ScratchWorkingDir(), CliEnvironment());
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
  }
}

// The report is saved with the other files: when it cannot be written, none is.
TEST_F(CliSaveFaultsTest, AReportThatCannotBeWrittenStopsTheWholeSave) {
  const fs::path out = FreshOutput();
  const fs::path report = dir_ / "missing" / "report.txt";
  const ProcessResult result = Run(out, std::nullopt, {"--stats", report.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "solvane-cli: Cannot create file " + report.string() + ": No such file or directory\n");
  ExpectNothingWritten(out);
}

// A replaced file keeps its mode (a private file stays private) and, where
// the user may set it, its group.
TEST_F(CliSaveFaultsTest, ReplacedFilesKeepTheirPermissions) {
  const fs::path out = FreshOutput();
  fs::permissions(out / "preamp.sch", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(out / "preamp.brd", fs::perms::owner_all | fs::perms::group_read);
  struct stat before {};
  ASSERT_EQ(::stat((out / "preamp.brd").c_str(), &before), 0);
  // Any group will do for root; others may give a file only a group of theirs.
  const gid_t group = ::geteuid() == 0 ? 65534 : before.st_gid;
  ASSERT_EQ(::chown((out / "preamp.brd").c_str(), static_cast<uid_t>(-1), group), 0);
  const ProcessResult result = Run(out, std::nullopt);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(ReadBytes(out / "preamp.sch"), Previous("preamp.sch"));
  EXPECT_EQ(fs::status(out / "preamp.sch").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(out / "preamp.brd").permissions(), fs::perms::owner_all | fs::perms::group_read);
  struct stat after {};
  ASSERT_EQ(::stat((out / "preamp.brd").c_str(), &after), 0);
  EXPECT_EQ(after.st_gid, group);
}

}  // namespace
}  // namespace solvane::testing

// solvane-cli when its output cannot be written: exit 1 with "Cannot create
// file <path>" for the first file that fails; the files before it hold the new
// conversion, that file and the later ones keep their previous version, and
// no temporary file is left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "golden.h"
#include "process.h"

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
  std::optional<std::size_t> failing;  // index into kFiles; none: nothing can be written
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

  ProcessResult Run(const fs::path& out, std::optional<int> fileSizeBlocks) {
    std::vector<std::string> arguments = {"--schematic", "examples/preamp/preamp.s01", "--pcb",
                                          "examples/preamp/preamp.pcb", "--output-dir", out.string(), "--quiet"};
    if (!fileSizeBlocks) return RunProcess(SOLVANE_CLI_PATH, arguments, SOLVANE_SOURCE_DIR, CliEnvironment());
    // A write past the limit then fails with EFBIG, as one to a full disk
    // fails with ENOSPC: SIGXFSZ is ignored, and stays ignored across exec.
    const std::string script = "trap '' XFSZ; ulimit -f " + std::to_string(*fileSizeBlocks) + "; exec \"$0\" \"$@\"";
    arguments.insert(arguments.begin(), {"-c", script, SOLVANE_CLI_PATH});
    return RunProcess("/bin/bash", arguments, SOLVANE_SOURCE_DIR, CliEnvironment());
  }

  fs::path dir_;
};

TEST_F(CliSaveFaultsTest, EachFaultStopsAtItsFileAndKeepsTheRest) {
  const Case cases[] = {
      {"missing output directory", [](const fs::path& out) { return out / "missing"; }, std::nullopt,
       std::nullopt, false},
      {"output directory below a regular file", [](const fs::path& out) { return out / "preamp.pro"; },
       std::nullopt, std::nullopt, false},
      {"a directory where the schematic goes",
       [](const fs::path& out) {
         fs::remove(out / "preamp.sch");
         fs::create_directory(out / "preamp.sch");
         return out;
       },
       1, std::nullopt, false},
      {"disk full in the middle of the board", [](const fs::path& out) { return out; }, 3, 2, false},
      {"read-only output directory",
       [](const fs::path& out) {
         fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
         return out;
       },
       0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir_ / "out";
    if (fs::exists(out)) fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(out);
    fs::create_directory(out);
    for (const char* file : kFiles) std::ofstream(out / file, std::ios::binary) << Previous(file);
    const fs::path given = c.breakIt(out);
    if (c.needsModesEnforced && ::access(out.c_str(), W_OK) == 0) {
      std::cout << "[ NOTE     ] " << c.name << ": not checked, this user writes despite the file modes\n";
      continue;
    }

    const ProcessResult result = Run(given, c.fileSizeBlocks);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::size_t failing = c.failing.value_or(0);
    const std::string failingPath = (given / kFiles[failing]).string();
    EXPECT_EQ(result.err, "solvane-cli: Cannot create file " + failingPath + "\n");

    fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
      if (fs::is_directory(out / kFiles[i])) {
        EXPECT_TRUE(fs::is_empty(out / kFiles[i])) << kFiles[i] << ": the directory is left alone";
        continue;
      }
      const std::string bytes = ReadBytes(out / kFiles[i]);
      if (c.failing && i < failing) {
        EXPECT_NE(bytes, Previous(kFiles[i])) << kFiles[i] << " was written before the failure";
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << kFiles[i] << " is complete";
      } else {
        EXPECT_EQ(bytes, Previous(kFiles[i])) << kFiles[i] << " keeps its previous version";
      }
    }
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(std::find(std::begin(kFiles), std::end(kFiles), name), std::end(kFiles))
          << "left behind: " << entry.path();
    }
  }
}

}  // namespace
}  // namespace solvane::testing

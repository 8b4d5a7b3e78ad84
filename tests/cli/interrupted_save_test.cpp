// solvane-cli stopped by a signal while it saves, and two conversions saving
// into one folder at once: the folder holds one whole set of files, never a
// mix and never a temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"
#include "tango_generator.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every file and folder under `dir`, with the files' bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    contents[name] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
  }
  return contents;
}

bool HoldsTemporaries(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".solvane-") && name != ".solvane-lock") return true;
  }
  return false;
}

std::vector<std::string> ConvertInto(const fs::path& board, const fs::path& out) {
  return {"--pcb", board.string(), "--pcb-name", "board.brd", "--output-dir", out.string(), "--kicad-project",
          "--quiet"};
}

class InterruptedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(std::string("interrupted-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Boards large enough that a save takes a while: thousands of footprints.
    WriteFile(dir_ / "first.pcb", bench::GeneratePcb(1, 6 << 20));
    WriteFile(dir_ / "second.pcb", bench::GeneratePcb(2, 6 << 20));
  }

  fs::path dir_;
};

TEST_F(InterruptedSaveTest, ASignalDuringTheSaveLeavesTheEarlierFilesAndNoTemporary) {
  const fs::path out = dir_ / "out";
  const ProcessResult first = RunProcess(SOLVANE_CLI_PATH, ConvertInto(dir_ / "first.pcb", out), ScratchWorkingDir(),
                                         CliEnvironment());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::map<std::string, std::string> earlier = Contents(out);
  ASSERT_GT(earlier.size(), 1000u);

  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    const StartedProcess second =
        StartProcess(SOLVANE_CLI_PATH, ConvertInto(dir_ / "second.pcb", out), ScratchWorkingDir(), CliEnvironment());
    ASSERT_GT(second.pid, 0);
    // The signal goes as soon as the save has begun writing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!HoldsTemporaries(out) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(::kill(second.pid, signal), 0);
    const ProcessResult stopped = FinishProcess(second);
    ASSERT_EQ(stopped.signal, 0) << "ended by the signal itself, without removing its files";
    ASSERT_NE(stopped.exitCode, 0) << "the save ended before the signal: " << stopped.err;
    EXPECT_EQ(stopped.exitCode, 128 + signal);
    EXPECT_EQ(stopped.err, "solvane-cli: stopped by signal " + std::to_string(signal) + ": nothing was saved\n");
    EXPECT_FALSE(HoldsTemporaries(out));
    EXPECT_EQ(Contents(out), earlier) << "every earlier file as it was, nothing else";
  }
}

// Two conversions of different boards into one folder, started together:
// both succeed, and the folder then holds what one of them alone makes.
TEST_F(InterruptedSaveTest, TwoConversionsIntoOneFolderNeverMix) {
  std::map<std::string, std::string> alone[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path out = dir_ / ("alone" + std::to_string(run));
    const ProcessResult result = RunProcess(
        SOLVANE_CLI_PATH, ConvertInto(dir_ / (run == 0 ? "first.pcb" : "second.pcb"), out), ScratchWorkingDir(),
        CliEnvironment());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    alone[run] = Contents(out);
  }
  const fs::path out = dir_ / "together";
  fs::create_directory(out);
  const StartedProcess first =
      StartProcess(SOLVANE_CLI_PATH, ConvertInto(dir_ / "first.pcb", out), ScratchWorkingDir(), CliEnvironment());
  const StartedProcess second =
      StartProcess(SOLVANE_CLI_PATH, ConvertInto(dir_ / "second.pcb", out), ScratchWorkingDir(), CliEnvironment());
  const ProcessResult firstResult = FinishProcess(first);
  const ProcessResult secondResult = FinishProcess(second);
  EXPECT_EQ(firstResult.exitCode, 0) << firstResult.err;
  EXPECT_EQ(secondResult.exitCode, 0) << secondResult.err;
  const std::map<std::string, std::string> together = Contents(out);
  EXPECT_TRUE(together == alone[0] || together == alone[1]) << "a mix of both runs";
}

}  // namespace
}  // namespace solvane::testing

/*
 * Support for golden-file tests: paths under the build-defined source and test-data folders, raw
 * file bytes, CR LF line splitting, and comparisons of texts and folder trees that point at the
 * first differing line. SameDirectory and FilesMatchExpected both list files through FileNames and
 * compare contents through SameFiles, which turns to a line diff only when bytes differ.
 * MakeTempDir records each folder in one process-wide TempDirs set, and a gtest global environment
 * removes them all after the tests, unlocking read-only folders first.
 */
#include "golden.h"

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <sstream>

namespace solvane::testing {

namespace fs = std::filesystem;

fs::path TestDataPath(const std::string& relative) { return fs::path(SOLVANE_TEST_DATA_DIR) / relative; }
fs::path SourcePath(const std::string& relative) { return fs::path(SOLVANE_SOURCE_DIR) / relative; }

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // A last line without CR LF gets a marker so the difference shows in a line diff: "a\r\nb"
      // gives a and b<no CR LF at end of file>, while "a\r\n" gives a alone.
      lines.push_back(text.substr(start) + "<no CR LF at end of file>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual) {
  // The shared lines are compared first, so a changed line is reported before a difference in
  // count.
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      return ::testing::AssertionFailure() << "line " << (i + 1) << " differs\n  expected: ["
                                           << expected[i] << "]\n  actual:   [" << actual[i] << "]";
    }
  }
  if (expected.size() != actual.size()) {
    auto failure = ::testing::AssertionFailure();
    failure << "expected " << expected.size() << " lines, got " << actual.size();
    if (actual.size() > common) failure << "; first extra line: [" << actual[common] << "]";
    if (expected.size() > common) failure << "; first missing line: [" << expected[common] << "]";
    return failure;
  }
  return ::testing::AssertionSuccess();
}

namespace {

// The files under `dir`, folders within it included, by their relative paths.
std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // Only files are listed, so an empty folder makes no difference between two trees.
    if (!entry.is_directory()) names.insert(fs::relative(entry.path(), dir).string());
  }
  return names;
}

::testing::AssertionResult SameFiles(const fs::path& expectedDir, const fs::path& actualDir,
                                     const std::set<std::string>& names) {
  for (const std::string& name : names) {
    const std::string expected = ReadBytes(expectedDir / name);
    const std::string actual = ReadBytes(actualDir / name);
    if (expected == actual) continue;
    auto result = SameLines(SplitCrLfLines(expected), SplitCrLfLines(actual));
    // Unequal bytes that split into equal lines still fail, with a plain note in place of a line.
    if (result) result = ::testing::AssertionFailure() << "bytes differ";
    // Only the first differing file is reported.
    return ::testing::AssertionFailure() << name << ": " << result.message();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult SameDirectory(const fs::path& expectedDir, const fs::path& actualDir) {
  const std::set<std::string> expectedNames = FileNames(expectedDir);
  const std::set<std::string> actualNames = FileNames(actualDir);
  for (const std::string& name : expectedNames) {
    if (!actualNames.count(name)) return ::testing::AssertionFailure() << "missing file " << name;
  }
  for (const std::string& name : actualNames) {
    if (!expectedNames.count(name)) return ::testing::AssertionFailure() << "unexpected file " << name;
  }
  return SameFiles(expectedDir, actualDir, expectedNames);
}

::testing::AssertionResult FilesMatchExpected(const fs::path& expectedDir, const fs::path& actualDir) {
  const std::set<std::string> expectedNames = FileNames(expectedDir);
  const std::set<std::string> actualNames = FileNames(actualDir);
  // Only extra files fail here; an expected file the conversion did not write is allowed.
  for (const std::string& name : actualNames) {
    if (!expectedNames.count(name)) return ::testing::AssertionFailure() << "unexpected file " << name;
  }
  return SameFiles(expectedDir, actualDir, actualNames);
}

namespace {

// The directories MakeTempDir made in this program.
class TempDirs {
 public:
  static TempDirs& Instance() {
    // Made on first use and shared by every MakeTempDir call; the mutex guards its set.
    static TempDirs dirs;
    return dirs;
  }
  void Add(const fs::path& dir) {
    const std::lock_guard<std::mutex> lock(mutex_);
    dirs_.insert(dir);
  }
  // Removes them all, with whatever a test left inside, read-only or not.
  void RemoveAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const fs::path& dir : dirs_) {
      std::error_code error;
      // Owner permissions are restored on each folder before it is listed or emptied, or a
      // read-only folder would stop remove_all.
      fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, error);
      // The error_code overloads keep a failure from throwing out of the environment's TearDown; a
      // walk that fails just ends early.
      for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::end(it);
           it.increment(error)) {
        // Before the iterator enters it: a folder a test made read-only.
        std::error_code ignored;
        // symlink_status keeps links to folders from being followed or changed.
        if (it->symlink_status(ignored).type() == fs::file_type::directory) {
          fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
      }
      fs::remove_all(dir, error);
    }
    dirs_.clear();
  }

 private:
  std::mutex mutex_;
  std::set<fs::path> dirs_;
};

// Removes the directories when the tests have run, after a failed assertion too.
class TempDirCleanup : public ::testing::Environment {
 public:
  void TearDown() override { TempDirs::Instance().RemoveAll(); }
};

// The constant exists only to register the environment during static initialization; gtest then
// runs its TearDown once after all tests.
[[maybe_unused]] ::testing::Environment* const kTempDirCleanup =
    ::testing::AddGlobalTestEnvironment(new TempDirCleanup);

}  // namespace

fs::path MakeTempDir(const std::string& name) {
  // The process id keeps concurrent test programs apart; the same name twice in one program gives
  // the same folder, which is emptied again.
  const fs::path dir = fs::temp_directory_path() /
                       ("solvane-test-" + std::to_string(::getpid()) + "-" + name);
  TempDirs::Instance().Add(dir);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::string> ReadArguments(const std::filesystem::path& path) {
  std::vector<std::string> arguments;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Empty lines are skipped, so a trailing newline adds no argument.
    if (!line.empty()) arguments.push_back(line);
  }
  return arguments;
}

}  // namespace solvane::testing

/*
 * Builds one working folder per process in the system temp directory, holding symlinks to the
 * source tree's examples and tests/data. Programs and tests can then use relative input paths
 * without writing into the source tree. ScratchWorkingDir creates the folder on its first call,
 * static destruction deletes it at exit, and InScratchFolder switches the current directory there
 * for one scope.
 */
#include "scratch_folder.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "golden.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() : path_(fs::temp_directory_path() / ("solvane-test-" + std::to_string(::getpid()) + "-work")) {
    // Clears a leftover folder of the same name before rebuilding it.
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::create_directory_symlink(SourcePath("examples"), path_ / "examples");
    fs::create_directories(path_ / "tests");
    fs::create_directory_symlink(SourcePath("tests/data"), path_ / "tests" / "data");
    text_ = path_.string();
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during static destruction.
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& text() const { return text_; }

 private:
  fs::path path_;
  std::string text_;
};

}  // namespace

const std::string& ScratchWorkingDir() {
  // Built once, on first use. The returned reference stays valid until the program ends.
  static const ScratchFolder folder;
  return folder.text();
}

InScratchFolder::InScratchFolder() : previous_(fs::current_path()) { fs::current_path(ScratchWorkingDir()); }
InScratchFolder::~InScratchFolder() { fs::current_path(previous_); }

}  // namespace solvane::testing

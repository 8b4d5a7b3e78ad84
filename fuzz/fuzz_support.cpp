/*
 * Supports fuzz targets with a host that answers without a person and with scratch storage named
 * by the process id, so parallel fuzz processes do not share a path. ScratchFile only names its
 * file; Write creates or overwrites it, and the destructor removes it. ScratchDirectory creates
 * its folder at once, and Reset empties it between inputs.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace solvane::fuzz {
namespace {

namespace fs = std::filesystem;

fs::path ScratchRoot() {
  std::error_code ignored;
  if (fs::is_directory("/dev/shm", ignored)) return "/dev/shm";
  return fs::temp_directory_path();
}

std::string ProcessName(std::string_view what) {
  return "solvane-fuzz-" + std::to_string(::getpid()) + "-" + std::string(what);
}

}  // namespace

std::string QuietHost::AbbreviatedMonthName(int month) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month outside 1-12 gives an empty name.
  return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : "";
}

ScratchFile::ScratchFile(std::string_view suffix)
    : path_((ScratchRoot() / ProcessName("input")).string() + std::string(suffix)) {}

ScratchFile::~ScratchFile() { std::remove(path_.c_str()); }

void ScratchFile::Write(const std::uint8_t* data, std::size_t size) const {
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  // Any failure aborts, which the fuzzer reports as a crash instead of running on a stale input.
  if (file == nullptr) std::abort();
  // An empty input skips the write and leaves an empty file.
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

ScratchDirectory::ScratchDirectory() : path_((ScratchRoot() / ProcessName("out")).string() + "/") {
  // Throws std::filesystem::filesystem_error if the folder cannot be made.
  fs::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ScratchDirectory::Reset() const {
  std::error_code ignored;
  // Removing the whole folder and making it again drops every output of the previous input.
  fs::remove_all(path_, ignored);
  fs::create_directories(path_);
}

}  // namespace solvane::fuzz

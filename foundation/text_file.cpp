#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "conversion_error.h"
#include "platform_files.h"
#include "windows1252.h"

namespace solvane {
namespace fs = std::filesystem;
namespace {

// Positions and line numbers of a scan are 32-bit in the file formats' world;
// refuse what would not fit rather than scan part of it.
constexpr std::size_t kMaxInputBytes = std::numeric_limits<std::int32_t>::max() - 1;

[[noreturn]] void ThrowOpenError(const fs::path& path, const std::string& reason) {
  throw ConversionError("Cannot open file \"" + PathText(path) + "\". " + reason);
}

}  // namespace

std::string PathText(const fs::path& path) {
#ifdef _WIN32
  return Utf8ToWindows1252Lossy(path.u8string());
#else
  return Utf8ToWindows1252Lossy(path.native());
#endif
}

std::string PathUtf8(const fs::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return AsUtf8(path.native());
#endif
}

std::string SystemReason(int error) {
#if defined(__GLIBC__)
  if (const char* text = ::strerrordesc_np(error)) return text;
#endif
  return std::strerror(error);
}

std::string CannotCreateMessage(const fs::path& path, int error) {
  std::string message = "Cannot create file " + PathText(path);
  if (error != 0) message += ": " + SystemReason(error);
  return message;
}

std::string LoadInputFile(const fs::path& path) {
  // Looked at before opening: opening a FIFO would wait for a writer.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) ThrowOpenError(path, SystemReason(errno));
  if (S_ISDIR(info.st_mode)) ThrowOpenError(path, SystemReason(EISDIR));
  if (!S_ISREG(info.st_mode)) ThrowOpenError(path, "It is not a regular file.");
  platform::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) ThrowOpenError(path, SystemReason(errno));
  if (::fstat(file.get(), &info) != 0) ThrowOpenError(path, SystemReason(errno));
  if (!S_ISREG(info.st_mode)) ThrowOpenError(path, "It is not a regular file.");
  if (static_cast<std::uint64_t>(info.st_size) > kMaxInputBytes) {
    ThrowOpenError(path, "The file is larger than 2 GiB.");
  }
  // Read straight into the result, sized for the whole file and one byte more
  // (to see the end without growing); a growing file grows it.
  constexpr std::size_t kReadStep = 1 << 16;
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + std::max(kReadStep, bytes.size() / 2));
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowOpenError(path, SystemReason(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    if (filled > kMaxInputBytes) ThrowOpenError(path, "The file is larger than 2 GiB.");
  }
  bytes.resize(filled);
  bytes.push_back('\0');
  return bytes;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  std::error_code ignored;
  const fs::path canonicalA = fs::weakly_canonical(fs::absolute(a, ignored), ignored);
  const fs::path canonicalB = fs::weakly_canonical(fs::absolute(b, ignored), ignored);
  return !canonicalA.empty() && canonicalA == canonicalB;
}

}  // namespace solvane

#include "text_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "conversion_error.h"
#include "platform_files.h"
#include "platform_text.h"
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

std::string PathText(const fs::path& path) { return Utf8ToWindows1252Lossy(platform::PathBytes(path)); }

std::string PathUtf8(const fs::path& path) { return AsUtf8(platform::PathBytes(path)); }

std::string SystemReason(int error) { return platform::ErrorText(error); }

std::string CannotCreateMessage(const fs::path& path, int error) {
  std::string message = "Cannot create file " + PathText(path);
  if (error != 0) message += ": " + SystemReason(error);
  return message;
}

std::string LoadInputFile(const fs::path& path) {
  // Looked at before opening: opening a FIFO would wait for a writer.
  platform::EntryInfo info;
  int error = platform::LookThrough(path, info);
  if (error == 0 && !info.exists) error = ENOENT;
  if (error != 0) ThrowOpenError(path, SystemReason(error));
  if (info.isDirectory) ThrowOpenError(path, SystemReason(EISDIR));
  if (!info.isRegular) ThrowOpenError(path, "It is not a regular file.");
  platform::FileDescriptor file;
  if (const int opened = platform::OpenForReading(path, file); opened != 0) ThrowOpenError(path, SystemReason(opened));
  if (const int looked = platform::LookAtOpen(file, info); looked != 0) ThrowOpenError(path, SystemReason(looked));
  if (!info.isRegular) ThrowOpenError(path, "It is not a regular file.");
  if (info.size > kMaxInputBytes) ThrowOpenError(path, "The file is larger than 2 GiB.");
  // Read straight into the result, sized for the whole file and one byte more
  // (to see the end without growing); a growing file grows it.
  constexpr std::size_t kReadStep = 1 << 16;
  std::string bytes(static_cast<std::size_t>(info.size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + std::max(kReadStep, bytes.size() / 2));
    std::size_t got = 0;
    if (const int read = platform::ReadSome(file, bytes.data() + filled, bytes.size() - filled, got); read != 0) {
      ThrowOpenError(path, SystemReason(read));
    }
    if (got == 0) break;
    filled += got;
    if (filled > kMaxInputBytes) ThrowOpenError(path, "The file is larger than 2 GiB.");
  }
  bytes.resize(filled);
  bytes.push_back('\0');
  return bytes;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  platform::EntryInfo first;
  platform::EntryInfo second;
  if (platform::LookThrough(a, first) == 0 && first.exists && platform::LookThrough(b, second) == 0 &&
      second.exists) {
    return first.device == second.device && first.inode == second.inode;
  }
  std::error_code ignored;
  const fs::path canonicalA = fs::weakly_canonical(fs::absolute(a, ignored), ignored);
  const fs::path canonicalB = fs::weakly_canonical(fs::absolute(b, ignored), ignored);
  return !canonicalA.empty() && canonicalA == canonicalB;
}

}  // namespace solvane

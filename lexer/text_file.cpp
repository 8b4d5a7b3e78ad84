/*
 * Reads and writes the program's files through POSIX calls. Paths arrive as Windows-1252 and are
 * converted to the system's encoding. An input is read whole into a string that ends in a NUL.
 * Outputs are written to a temporary file, which is synced and then renamed over the target.
 * FileDescriptor closes its descriptor on every exit path, a thrown error included, unless it was
 * released first.
 */
#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "conversion_error.h"
#include "windows1252.h"

namespace solvane {
namespace {

// Positions and line numbers of a scan are 32-bit in the file formats' world;
// refuse what would not fit rather than scan part of it.
constexpr std::size_t kMaxInputBytes = std::numeric_limits<std::int32_t>::max() - 1;

[[noreturn]] void ThrowOpenError(const std::string& path, const std::string& reason) {
  throw ConversionError("Cannot open file \"" + path + "\". " + reason);
}

class FileDescriptor {
 public:
  // Takes ownership of fd. A negative value from a failed open is held but never closed.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor to the caller, who must close it; the destructor then does nothing.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered, so the loop goes on with the rest, and an
    // interrupted call is retried.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string NativePath(std::string_view windows1252Path) {
#ifdef _WIN32
  return std::string(windows1252Path);
#else
  return Windows1252ToUtf8(windows1252Path);
#endif
}

std::string LoadInputFile(const std::string& path) {
  FileDescriptor file(::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
  // open is called with the converted native name, but errors quote the Windows-1252 path.
  if (file.get() < 0) ThrowOpenError(path, std::strerror(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) ThrowOpenError(path, std::strerror(errno));
  // Opening a directory read-only succeeds, so directories are refused here.
  if (S_ISDIR(info.st_mode)) ThrowOpenError(path, std::strerror(EISDIR));
  // Only a regular file has a size to check up front; pipes and other streams are checked as they
  // are read.
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > kMaxInputBytes) {
    ThrowOpenError(path, "The file is larger than 2 GiB.");
  }
  // Read straight into the result, sized for the whole file and one byte more
  // (to see the end without growing); a pipe or a growing file grows it.
  constexpr std::size_t kReadStep = 1 << 16;
  std::string bytes(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : kReadStep, '\0');
  std::size_t filled = 0;
  for (;;) {
    // The buffer grows by at least 64 KiB or half its size, so a long stream needs few resizes.
    if (filled == bytes.size()) bytes.resize(bytes.size() + std::max(kReadStep, bytes.size() / 2));
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowOpenError(path, std::strerror(errno));
    }
    // A read of 0 means end of file. For a regular file, the extra byte gives room for that final
    // read without growing.
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    // This keeps the content, plus the NUL below, within int32.
    if (filled > kMaxInputBytes) ThrowOpenError(path, "The file is larger than 2 GiB.");
  }
  bytes.resize(filled);
  // The NUL is pushed after the resize, so it counts in the returned string's size.
  bytes.push_back('\0');
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  WriteFileAtomically(path, std::span<const std::string_view>(&bytes, 1));
}

void WriteFileAtomically(const std::string& path, std::span<const std::string_view> pieces) {
  const auto fail = [&path]() { throw ConversionError("Cannot create file " + path); };
  const std::string native = NativePath(path);
  struct stat target {};
  // A directory at the target is refused before any temporary file is made.
  if (::stat(native.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) fail();

  // mkstemp fills in the six X's in place. The temporary sits beside the target, on the same file
  // system, which rename needs.
  std::string temporary = native + ".XXXXXX";
  FileDescriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) fail();
  // mkstemp creates 0600; give the new file the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(file.get(), 0666 & ~mask);
  bool written = true;
  // Once a write fails, && skips the remaining pieces.
  for (const std::string_view piece : pieces) written = written && WriteAll(file.get(), piece);
  // fsync runs before the rename, so the new bytes reach the disk before they replace the old
  // file.
  written = written && ::fsync(file.get()) == 0;
  // release() keeps the destructor from closing the descriptor a second time. close's result is
  // checked because a write error can first show up there.
  const bool closed = ::close(file.release()) == 0;
  // On any failure the temporary is removed and the target stays as it was.
  if (!written || !closed || ::rename(temporary.c_str(), native.c_str()) != 0) {
    ::unlink(temporary.c_str());
    fail();
  }
}

void SaveLines(const std::string& path, const OutputLineList& lines) {
  // The first line's text is held in `first` because `pieces` only views it.
  const std::string first = lines.FirstLineCrLf();
  std::vector<std::string_view> pieces{first};
  pieces.insert(pieces.end(), lines.RestCrLf().begin(), lines.RestCrLf().end());
  WriteFileAtomically(path, pieces);
}

}  // namespace solvane

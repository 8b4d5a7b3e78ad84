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
#include "windows1252.h"

namespace solvane {
namespace fs = std::filesystem;
namespace {

// Positions and line numbers of a scan are 32-bit in the file formats' world;
// refuse what would not fit rather than scan part of it.
constexpr std::size_t kMaxInputBytes = std::numeric_limits<std::int32_t>::max() - 1;

// Temporary files get a short name of their own, so that a target whose name
// is close to the system's limit can still be saved.
constexpr const char* kTemporaryPattern = ".solvane-XXXXXX";

[[noreturn]] void ThrowOpenError(const fs::path& path, const std::string& reason) {
  throw ConversionError("Cannot open file \"" + PathText(path) + "\". " + reason);
}

[[noreturn]] void ThrowCreateError(const fs::path& path, int error) {
  throw ConversionError(CannotCreateMessage(path, error));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// 0 when every byte was written, else the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

fs::path TemporaryBeside(const fs::path& target) { return target.parent_path() / kTemporaryPattern; }

// A temporary file's permissions: those of the file it will replace, or the
// usual ones of a new file.
void TakePermissions(int fd, const struct stat* replaced) {
  if (replaced != nullptr) {
    ::fchmod(fd, replaced->st_mode & 07777);
    // Keeps the group where the user may set it; elsewhere the new file has
    // the user's group, as any new file would.
    if (::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
      ::fchmod(fd, replaced->st_mode & 0777);
    }
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

std::string PathText(const fs::path& path) {
#ifdef _WIN32
  return Utf8ToWindows1252Lossy(path.u8string());
#else
  return Utf8ToWindows1252Lossy(path.native());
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
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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

AtomicFileSet::~AtomicFileSet() { RemoveTemporaries(); }

void AtomicFileSet::RemoveTemporaries() {
  for (const Staged& file : staged_) {
    ::unlink(file.temporary.c_str());
    if (!file.backup.empty()) ::unlink(file.backup.c_str());
  }
  staged_.clear();
  for (auto folder = createdDirectories_.rbegin(); folder != createdDirectories_.rend(); ++folder) {
    ::rmdir(folder->c_str());
  }
  createdDirectories_.clear();
}

void AtomicFileSet::CreateDirectory(const fs::path& path) {
  if (::mkdir(path.c_str(), 0777) == 0) {
    createdDirectories_.push_back(path);
    return;
  }
  const int error = errno;
  struct stat existing {};
  if (error == EEXIST && ::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return;
  ThrowCreateError(path, error == EEXIST ? ENOTDIR : error);
}

void AtomicFileSet::Stage(const fs::path& path, std::string_view bytes) {
  Stage(path, std::span<const std::string_view>(&bytes, 1));
}

void AtomicFileSet::StageLines(const fs::path& path, const OutputLineList& lines) {
  const std::string first = lines.FirstLineCrLf();
  std::vector<std::string_view> pieces{first};
  pieces.insert(pieces.end(), lines.RestCrLf().begin(), lines.RestCrLf().end());
  Stage(path, pieces);
}

void AtomicFileSet::Stage(const fs::path& path, std::span<const std::string_view> pieces) {
  if (path.empty() || !path.has_filename()) ThrowCreateError(path, path.empty() ? ENOENT : EISDIR);
  struct stat target {};
  const bool replacing = ::stat(path.c_str(), &target) == 0;
  if (replacing && S_ISDIR(target.st_mode)) ThrowCreateError(path, EISDIR);
  if (!replacing && errno != ENOENT) ThrowCreateError(path, errno);

  std::string temporary = TemporaryBeside(path).native();
  FileDescriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) ThrowCreateError(path, errno);
  staged_.push_back({path, fs::path(temporary), {}});
  TakePermissions(file.get(), replacing ? &target : nullptr);
  int error = 0;
  for (const std::string_view piece : pieces) {
    if ((error = WriteAll(file.get(), piece)) != 0) break;
  }
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  if (::close(file.release()) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    staged_.pop_back();
    ThrowCreateError(path, error);
  }
}

void AtomicFileSet::Commit() {
  // A hard link keeps each file about to be replaced, so that a rename failing
  // halfway can put the earlier ones back. Where links are not supported the
  // rename goes ahead without one.
  for (Staged& file : staged_) {
    std::string backup = file.temporary.native() + "~";
    if (::link(file.target.c_str(), backup.c_str()) == 0) file.backup = std::move(backup);
  }
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    if (::rename(staged_[i].temporary.c_str(), staged_[i].target.c_str()) == 0) continue;
    const int error = errno;
    const fs::path failed = staged_[i].target;
    for (std::size_t j = 0; j < i; ++j) {
      const Staged& done = staged_[j];
      if (!done.backup.empty()) {
        ::rename(done.backup.c_str(), done.target.c_str());
      } else {
        ::unlink(done.target.c_str());
      }
    }
    RemoveTemporaries();
    ThrowCreateError(failed, error);
  }
  for (Staged& file : staged_) {
    if (!file.backup.empty()) ::unlink(file.backup.c_str());
  }
  staged_.clear();
  createdDirectories_.clear();
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  AtomicFileSet files;
  files.Stage(path, bytes);
  files.Commit();
}

void SaveLines(const fs::path& path, const OutputLineList& lines) {
  AtomicFileSet files;
  files.StageLines(path, lines);
  files.Commit();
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

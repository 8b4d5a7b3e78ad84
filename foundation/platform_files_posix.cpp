// The file-system calls of platform_files.h on POSIX systems.
#include "platform_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <set>

namespace solvane::platform {
namespace fs = std::filesystem;
namespace {

// For calls that return 0 on success and set errno on failure. errno is read at once, before any
// other call can change it.
int ErrorOf(int result) { return result == 0 ? 0 : errno; }

void Fill(const struct stat& status, EntryInfo& info) {
  info.exists = true;
  info.isDirectory = S_ISDIR(status.st_mode);
  info.isLink = S_ISLNK(status.st_mode);
  info.isRegular = S_ISREG(status.st_mode);
  info.device = static_cast<std::uint64_t>(status.st_dev);
  info.inode = static_cast<std::uint64_t>(status.st_ino);
  // 07777 keeps the permission, set-user-ID, set-group-ID and sticky bits and drops the file type.
  info.mode = status.st_mode & 07777;
  info.group = status.st_gid;
  info.size = static_cast<std::uint64_t>(status.st_size);
}

int Look(const fs::path& path, EntryInfo& info, bool followLinks) {
  // Reset first, so a missing path leaves no stale values behind.
  info = {};
  struct stat status {};
  const int result = followLinks ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
  // A path that does not exist is not an error: the result is 0 with `exists` false. Errors such
  // as EACCES are returned.
  if (result != 0) return errno == ENOENT ? 0 : errno;
  Fill(status, info);
  return 0;
}

}  // namespace

int FileDescriptor::Close() {
  // Closing an empty descriptor does nothing and returns 0. release() clears fd_ before close, so
  // a failed close is never tried a second time.
  if (fd_ < 0) return 0;
  return ErrorOf(::close(release()));
}

int LookAt(const fs::path& path, EntryInfo& info) { return Look(path, info, false); }
int LookThrough(const fs::path& path, EntryInfo& info) { return Look(path, info, true); }

int LookAtOpen(const FileDescriptor& file, EntryInfo& info) {
  info = {};
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return errno;
  Fill(status, info);
  return 0;
}

int OpenForReading(const fs::path& path, FileDescriptor& file) {
  // O_NONBLOCK is what lets a FIFO with no writer open at once.
  file = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  return file.valid() ? 0 : errno;
}

int ReadSome(const FileDescriptor& file, char* into, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t read = ::read(file.get(), into, size);
    if (read >= 0) {
      got = static_cast<std::size_t>(read);
      return 0;
    }
    // A read cut short by a signal is tried again; any other failure is returned.
    if (errno != EINTR) return errno;
  }
}

int WriteAll(SystemHandle fd, std::span<const std::string_view> pieces) {
  for (std::string_view bytes : pieces) {
    while (!bytes.empty()) {
      // write may take fewer bytes than asked. The loop drops what was written and writes the
      // rest, and EINTR is retried.
      const ssize_t written = ::write(fd, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  return 0;
}

unsigned NewFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and put back at once. Example: a
  // mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

unsigned NewFolderMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // Example: a mask of 022 gives 0777 & ~022 = 0755.
  return 0777 & ~mask;
}

int MakeTemporaryFile(const fs::path& folder, fs::path& made, FileDescriptor& file) {
  // The name ends in kTemporaryLetters X's, which mkostemp replaces in place to make a name that
  // does not exist yet.
  std::string name = (folder / kTemporaryPrefix).native() + std::string(kTemporaryLetters, 'X');
  file = FileDescriptor(::mkostemp(name.data(), O_CLOEXEC));
  if (!file.valid()) return errno;
  // `made` is set only on success; on failure the caller's path is left as it was.
  made = std::move(name);
  return 0;
}

int MakeTemporaryFolder(const fs::path& folder, fs::path& made) {
  std::string name = (folder / kTemporaryPrefix).native() + std::string(kTemporaryLetters, 'X');
  // mkdtemp creates the folder with mode 0700.
  if (::mkdtemp(name.data()) == nullptr) return errno;
  made = std::move(name);
  return 0;
}

int CreateFileIn(const FileDescriptor& folder, std::string_view name, FileDescriptor& file) {
  const std::string terminated(name);
  // O_EXCL fails with EEXIST when the name already exists, so no existing file is ever opened
  // here. The 0666 is cut by the umask, as in NewFileMode.
  file = FileDescriptor(::openat(folder.get(), terminated.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  return file.valid() ? 0 : errno;
}

int OpenFolder(const fs::path& path, FileDescriptor& folder) {
  folder = FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return folder.valid() ? 0 : errno;
}

bool HoldsBytes(const FileDescriptor& folder, std::string_view name, std::string_view bytes) {
  const std::string terminated(name);
  // O_NOFOLLOW makes a link at `name` fail the open, so only the entry itself is compared, never
  // the target of a link.
  const FileDescriptor file(::openat(folder.get(), terminated.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uint64_t>(status.st_size) != bytes.size()) {
    return false;
  }
  std::string held(bytes.size() + 1, '\0');  // one byte more: a file that grew is seen
  std::size_t filled = 0;
  for (;;) {
    const ssize_t got = ::read(file.get(), held.data() + filled, held.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    // A read error or the end of the file ends the loop.
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
    // The extra byte got filled, so the file holds more than `bytes`.
    if (filled == held.size()) return false;
  }
  // A file that shrank after fstat shows up here as a shorter `filled`.
  return filled == bytes.size() && std::string_view(held.data(), filled) == bytes;
}

int LinkInto(const FileDescriptor& from, std::string_view name, const FileDescriptor& to) {
  const std::string terminated(name);
  // The same name is used on both sides. Flags 0 means a link named `name` is linked as a link and
  // not followed.
  return ErrorOf(::linkat(from.get(), terminated.c_str(), to.get(), terminated.c_str(), 0));
}

// rename on POSIX replaces the target whatever its mode is.
int CheckReplaceable(const EntryInfo&) { return 0; }

void TakePermissions(SystemHandle fd, const EntryInfo& replaced) {
  if (!replaced.exists) {
    ::fchmod(fd, NewFileMode());
    return;
  }
  ::fchmod(fd, replaced.mode);
  // Keeps the group where the user may set it; elsewhere the new file has
  // the user's group, as any new file would, and no set-group-ID bit.
  if (::fchown(fd, static_cast<uid_t>(-1), replaced.group) != 0) ::fchmod(fd, replaced.mode & 0777);
}

int SetMode(const fs::path& path, unsigned mode) { return ErrorOf(::chmod(path.c_str(), mode)); }

bool IsWriteProtected(const fs::path& path) {
  // F_OK comes first, so a missing path does not count as write-protected.
  return ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
}
// The 0777 is cut by the umask.
int MakeFolder(const fs::path& path) { return ErrorOf(::mkdir(path.c_str(), 0777)); }
int RemoveFolder(const fs::path& path) { return ErrorOf(::rmdir(path.c_str())); }
int RemoveFile(const fs::path& path) { return ErrorOf(::unlink(path.c_str())); }
int Rename(const fs::path& from, const fs::path& to) { return ErrorOf(::rename(from.c_str(), to.c_str())); }
int HardLink(const fs::path& existing, const fs::path& link) { return ErrorOf(::link(existing.c_str(), link.c_str())); }

int ReadLink(const fs::path& link, fs::path& target) {
  std::string text(256, '\0');
  for (;;) {
    // readlink does not add a terminator and cuts long targets short without an error. A length
    // equal to the buffer may be cut, so the buffer doubles (256, 512, …) and the call is tried
    // again.
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      target = std::move(text);
      return 0;
    }
    text.resize(text.size() * 2);
  }
}

int ListFolder(const fs::path& path, std::vector<FolderEntry>& entries) {
  // If opendir fails the vector stays empty. A read error partway through returns the entries
  // listed so far together with the error.
  entries.clear();
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return errno;
  int error = 0;
  for (;;) {
    // Zeroed so that a null from readdir with errno still 0 (the end of the folder) can be told
    // apart from a read error.
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry& listed = entries.emplace_back();
    listed.name = name;
    unsigned char type = entry->d_type;
    // Some file systems report DT_UNKNOWN, so the entry is looked at without following links.
    // Anything that is neither a folder nor a regular file is marked DT_LNK, which only means
    // neither. If fstatat fails, both flags stay false.
    if (type == DT_UNKNOWN) {
      struct stat status {};
      if (::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_LNK;
      }
    }
    listed.isDirectory = type == DT_DIR;
    listed.isRegular = type == DT_REG;
  }
  ::closedir(folder);
  return error;
}

int SyncFileSystems(std::span<const fs::path> folders, [[maybe_unused]] std::span<const fs::path> files,
                    [[maybe_unused]] std::span<const fs::path> filled) {
#if defined(__linux__)
  // syncfs flushes a whole file system, so each device id is synced only once. A second folder on
  // the same device is skipped.
  std::set<std::uint64_t> synced;
  for (const fs::path& folder : folders) {
    FileDescriptor open;
    // The first folder that cannot be opened or examined stops the sync, and its error is
    // returned.
    if (const int error = OpenFolder(folder, open); error != 0) return error;
    struct stat status {};
    if (::fstat(open.get(), &status) != 0) return errno;
    if (!synced.insert(static_cast<std::uint64_t>(status.st_dev)).second) continue;
    if (::syncfs(open.get()) != 0) return errno;
  }
  return 0;
#else
  return SyncEachFile(folders, files, filled);
#endif
}

int SyncFile(const fs::path& path) {
  // Read-only access is enough for fsync.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return errno;
  return ::fsync(file.get()) == 0 ? 0 : errno;
}

int SyncFolder(const fs::path& path) {
  FileDescriptor folder;
  if (const int error = OpenFolder(path, folder); error != 0) return error;
  return ::fsync(folder.get()) == 0 ? 0 : errno;
}

int TryLockFile(const fs::path& path, FileDescriptor& lock) {
  // The file is created when missing, 0666 under the umask. The lock belongs to this open
  // descriptor.
  lock = FileDescriptor(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (!lock.valid()) return errno;
  // LOCK_NB makes a busy lock return EWOULDBLOCK instead of waiting. On failure the descriptor is
  // closed, so `lock` is left invalid.
  while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    lock.Close();
    return error;
  }
  return 0;
}

bool StillAtPath(const FileDescriptor& lock, const fs::path& path) {
  struct stat held {};
  struct stat named {};
  // The same device and inode means the file at `path` is the one that is locked. If an earlier
  // holder removed it, stat fails or finds a different file.
  return ::fstat(lock.get(), &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

void ReleaseLockFile(const fs::path& path, FileDescriptor& lock) {
  if (!lock.valid()) return;
  ::unlink(path.c_str());
  // The file is unlinked before the lock is let go. Done the other way round, another process
  // could lock the file and then lose it to this unlink, leaving a third process free to create
  // and lock a new file at the same path.
  lock.Close();
}

void Pause(std::chrono::milliseconds duration) {
  // The duration is split into whole seconds and the nanoseconds left over. Example: 25 ms gives 0
  // s and 25,000,000 ns. A signal ends nanosleep early, and with a null second argument the time
  // left is not waited.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(seconds.count());
  wait.tv_nsec = static_cast<long>(std::chrono::nanoseconds(duration - seconds).count());
  ::nanosleep(&wait, nullptr);
}

}  // namespace solvane::platform

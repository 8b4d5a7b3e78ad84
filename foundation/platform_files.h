#pragma once

// The file-system calls of the saves, each in a small function of its own so
// that another system needs only this file and its .cpp. Every function
// returns 0 on success or the system's error number (errno); none throws.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solvane::platform {

// An open file or folder, closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; the error number of a failed close, else 0.
  int Close();

 private:
  int fd_ = -1;
};

// What a save needs to know of a path without following a final link.
struct EntryInfo {
  bool exists = false;
  bool isDirectory = false;
  bool isLink = false;
  bool isRegular = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  unsigned mode = 0;  // permission bits
  unsigned group = 0;
};
// `info` of the path itself (a link is a link).
int LookAt(const std::filesystem::path& path, EntryInfo& info);
// `info` of what the path leads to (links followed).
int LookThrough(const std::filesystem::path& path, EntryInfo& info);

// Every byte of `pieces`, in order.
int WriteAll(int fd, std::span<const std::string_view> pieces);

// The mode bits a new file (0666) or folder (0777) gets under the process's umask.
unsigned NewFileMode();
unsigned NewFolderMode();

// A new file of a unique name "<folder>/.solvane-XXXXXX", open for writing.
int MakeTemporaryFile(const std::filesystem::path& folder, std::filesystem::path& made, FileDescriptor& file);
// A new empty folder of such a name.
int MakeTemporaryFolder(const std::filesystem::path& folder, std::filesystem::path& made);
// Whether a name is one of those two (".solvane-" and six letters or
// digits), or a backup of one (the same with "~" after it).
bool IsTemporaryName(std::string_view name);

// A new file `name` in the open folder `folder`, with NewFileMode().
int CreateFileIn(const FileDescriptor& folder, std::string_view name, FileDescriptor& file);
int OpenFolder(const std::filesystem::path& path, FileDescriptor& folder);
// Whether the regular file `name` of the open `folder` holds exactly `bytes`.
bool HoldsBytes(const FileDescriptor& folder, std::string_view name, std::string_view bytes);
// A second name `name` in `to` for the file `name` of `from` (a hard link).
int LinkInto(const FileDescriptor& from, std::string_view name, const FileDescriptor& to);

// A replaced file's mode and (where the user may set it) group on `fd`; a
// new file's usual mode when `replaced` does not exist.
void TakePermissions(int fd, const EntryInfo& replaced);
int SetMode(const std::filesystem::path& path, unsigned mode);

int MakeFolder(const std::filesystem::path& path);
int RemoveFolder(const std::filesystem::path& path);
int RemoveFile(const std::filesystem::path& path);
// A folder and everything in it; links inside are removed, never followed.
int RemoveTree(const std::filesystem::path& path);
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
int HardLink(const std::filesystem::path& existing, const std::filesystem::path& link);
int ReadLink(const std::filesystem::path& link, std::filesystem::path& target);

// The names in a folder ("." and ".." left out), each with what it is.
struct FolderEntry {
  std::string name;
  bool isDirectory = false;
  bool isRegular = false;
};
int ListFolder(const std::filesystem::path& path, std::vector<FolderEntry>& entries);

// Every byte written into files of these folders' file systems reaches the
// disk: one syncfs per file system on Linux; elsewhere an fsync of each of
// `files`, of each file in the `filled` folders, and of every folder.
int SyncFileSystems(std::span<const std::filesystem::path> folders, std::span<const std::filesystem::path> files,
                    std::span<const std::filesystem::path> filled);
int SyncFile(const std::filesystem::path& path);
// The folder's entries (renames into it) reach the disk.
int SyncFolder(const std::filesystem::path& path);

// An exclusive advisory lock on the file `path` (created when missing),
// held by the open `lock` until it is released. Busy (EWOULDBLOCK) when
// another process holds it.
int TryLockFile(const std::filesystem::path& path, FileDescriptor& lock);
// Whether the open, locked file is still the one at `path` (another process
// may have removed it, with its lock, before this one got the lock).
bool StillAtPath(const FileDescriptor& lock, const std::filesystem::path& path);
// Removes the lock file, then lets the lock go.
void ReleaseLockFile(const std::filesystem::path& path, FileDescriptor& lock);

// A short wait; returns early when a signal arrives.
void Pause(std::chrono::milliseconds duration);

}  // namespace solvane::platform

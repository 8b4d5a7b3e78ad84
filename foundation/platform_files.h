#pragma once

// The file-system calls of the saves and of reading inputs, each in a small
// function of its own: platform_files_posix.cpp holds them for POSIX systems,
// platform_files_windows.cpp for Windows, and platform_files.cpp what both
// share. Every function returns 0 on success or an error number (errno; the
// Windows forms turn the system's error into the nearest errno value); none
// throws. Names inside a folder (FolderEntry, the `name` arguments) are the
// system text of platform_text.h.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solvane::platform {

// The system's handle of an open file or folder: a file descriptor on POSIX
// systems, a HANDLE held as an integer on Windows. -1 is none on both.
#ifdef _WIN32
using SystemHandle = std::intptr_t;
#else
using SystemHandle = int;
#endif
inline constexpr SystemHandle kNoHandle = -1;

// An open file or folder, closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(SystemHandle fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  SystemHandle get() const { return fd_; }
  bool valid() const { return fd_ != kNoHandle; }
  SystemHandle release() {
    const SystemHandle fd = fd_;
    fd_ = kNoHandle;
    return fd;
  }
  // Closes now; the error number of a failed close, else 0.
  int Close();

 private:
  SystemHandle fd_ = kNoHandle;
};

// What a save needs to know of a path without following a final link.
struct EntryInfo {
  bool exists = false;
  bool isDirectory = false;
  bool isLink = false;
  bool isRegular = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  unsigned mode = 0;  // permission bits (on Windows 0444 for a read-only file, else 0666; folders 0777)
  unsigned group = 0;
  std::uint64_t size = 0;  // in bytes, for a regular file
};
// `info` of the path itself (a link is a link).
int LookAt(const std::filesystem::path& path, EntryInfo& info);
// `info` of what the path leads to (links followed).
int LookThrough(const std::filesystem::path& path, EntryInfo& info);
// `info` of an open file.
int LookAtOpen(const FileDescriptor& file, EntryInfo& info);

// An input file, open for reading. Opening never waits (a FIFO without a
// writer opens at once).
int OpenForReading(const std::filesystem::path& path, FileDescriptor& file);
// Up to `size` bytes into `into`; `got` is 0 at the end of the file.
int ReadSome(const FileDescriptor& file, char* into, std::size_t size, std::size_t& got);

// Every byte of `pieces`, in order.
int WriteAll(SystemHandle fd, std::span<const std::string_view> pieces);

// The mode bits a new file (0666) or folder (0777) gets under the process's umask.
unsigned NewFileMode();
unsigned NewFolderMode();

// The names of the temporary files and folders of a save: the prefix, then
// kTemporaryLetters letters or digits.
inline constexpr std::string_view kTemporaryPrefix = ".solvane-";
inline constexpr std::size_t kTemporaryLetters = 6;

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

// 0 when a save may put a new file in place of `target` by a rename: always
// on POSIX systems, where the rename ignores the replaced file's mode; on
// Windows EACCES for a read-only file, which no rename replaces.
int CheckReplaceable(const EntryInfo& target);
// A replaced file's mode and (where the user may set it) group on `fd`; a
// new file's usual mode when `replaced` does not exist. (On Windows a new
// file takes its folder's access rights.)
void TakePermissions(SystemHandle fd, const EntryInfo& replaced);
int SetMode(const std::filesystem::path& path, unsigned mode);
// Whether `path` is a file that exists and that this process may not write.
bool IsWriteProtected(const std::filesystem::path& path);

int MakeFolder(const std::filesystem::path& path);
int RemoveFolder(const std::filesystem::path& path);
int RemoveFile(const std::filesystem::path& path);
// A folder and everything in it; links inside are removed, never followed.
int RemoveTree(const std::filesystem::path& path);
// Puts `from` in the place of `to`, replacing a file there (on Windows also
// an empty folder, when `from` is a folder).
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
// disk: one syncfs per file system on Linux; elsewhere an fsync (on Windows
// FlushFileBuffers) of each of `files`, of each file in the `filled` folders,
// and of every folder.
int SyncFileSystems(std::span<const std::filesystem::path> folders, std::span<const std::filesystem::path> files,
                    std::span<const std::filesystem::path> filled);
// SyncFileSystems one file and folder at a time, for a system that cannot
// sync a whole file system (what both forms share).
int SyncEachFile(std::span<const std::filesystem::path> folders, std::span<const std::filesystem::path> files,
                 std::span<const std::filesystem::path> filled);
int SyncFile(const std::filesystem::path& path);
// The folder's entries (renames into it) reach the disk. (Windows cannot
// flush a folder: its renames are written through instead.)
int SyncFolder(const std::filesystem::path& path);

// An exclusive advisory lock on the file `path` (created when missing),
// held by the open `lock` until it is released. Busy (EWOULDBLOCK) when
// another process holds it. On POSIX systems a flock; on Windows the file
// opened for this process alone, removed by the system when it is closed
// (or the process dies).
int TryLockFile(const std::filesystem::path& path, FileDescriptor& lock);
// Whether the open, locked file is still the one at `path` (another process
// may have removed it, with its lock, before this one got the lock).
bool StillAtPath(const FileDescriptor& lock, const std::filesystem::path& path);
// Removes the lock file, then lets the lock go.
void ReleaseLockFile(const std::filesystem::path& path, FileDescriptor& lock);

// A short wait; returns early when a signal arrives.
void Pause(std::chrono::milliseconds duration);

}  // namespace solvane::platform

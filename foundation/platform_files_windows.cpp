// The file-system calls of platform_files.h on Windows. Paths go to the
// system as UTF-16 (the "W" functions), whatever the user's code page.
#include "platform_files.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform_text.h"
#include "platform_windows.h"

namespace solvane::platform {
namespace fs = std::filesystem;
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The most one ReadFile or WriteFile is asked for.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

int ErrorOf(BOOL succeeded) { return succeeded ? 0 : LastErrno(); }

HANDLE Open(const fs::path& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  return ::CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
}

bool IsLinkAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

void Fill(HANDLE file, const BY_HANDLE_FILE_INFORMATION& data, bool followed, EntryInfo& info) {
  info.exists = true;
  info.isLink = !followed && IsLinkAttribute(data.dwFileAttributes);
  info.isDirectory = !info.isLink && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.isRegular = !info.isLink && !info.isDirectory && ::GetFileType(file) == FILE_TYPE_DISK;
  info.device = data.dwVolumeSerialNumber;
  info.inode = (std::uint64_t{data.nFileIndexHigh} << 32) | data.nFileIndexLow;
  const bool readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  info.mode = info.isDirectory ? 0777 : readOnly ? 0444 : 0666;
  info.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

int Describe(const FileDescriptor& file, EntryInfo& info, bool followed) {
  info = {};
  BY_HANDLE_FILE_INFORMATION data{};
  if (!::GetFileInformationByHandle(AsHandle(file.get()), &data)) return LastErrno();
  Fill(AsHandle(file.get()), data, followed, info);
  return 0;
}

int Look(const fs::path& path, EntryInfo& info, bool followLinks) {
  info = {};
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  const FileDescriptor file(FromHandle(Open(path, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING, flags)));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : ErrnoOf(error);
  }
  return Describe(file, info, followLinks);
}

// The path of an open folder, from the system (a name of the "\\?\" form).
int PathOfOpenFolder(const FileDescriptor& folder, fs::path& path) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(AsHandle(folder.get()), name.data(),
                                                     static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    if (length == 0) return LastErrno();
    if (length < name.size()) {
      name.resize(length);
      path = fs::path(std::move(name));
      return 0;
    }
    name.resize(length + 1);
  }
}

// A file `name` of an open folder.
int PathIn(const FileDescriptor& folder, std::string_view name, fs::path& path) {
  if (const int error = PathOfOpenFolder(folder, path); error != 0) return error;
  path /= PathFromBytes(name);
  return 0;
}

// The letters of a temporary name, different in each call and each process.
std::string TemporaryLetters() {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::uint64_t state = [] {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return static_cast<std::uint64_t>(counter.QuadPart) ^ (std::uint64_t{::GetCurrentProcessId()} << 32);
  }();
  // splitmix64
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t mixed = state;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
  mixed ^= mixed >> 31;
  std::string letters;
  for (std::size_t i = 0; i < kTemporaryLetters; ++i) {
    letters += kLetters[mixed % kLetters.size()];
    mixed /= kLetters.size();
  }
  return letters;
}

// Makes a new entry of a temporary name in `folder` with `make`, trying other
// names while one is taken.
template <typename Make>
int MakeTemporary(const fs::path& folder, fs::path& made, Make&& make) {
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    fs::path name = folder / PathFromBytes(std::string(kTemporaryPrefix) + TemporaryLetters());
    const int error = make(name);
    if (error == 0) {
      made = std::move(name);
      return 0;
    }
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

}  // namespace

int FileDescriptor::Close() {
  if (fd_ == kNoHandle) return 0;
  return ErrorOf(::CloseHandle(AsHandle(release())));
}

int LookAt(const fs::path& path, EntryInfo& info) { return Look(path, info, false); }
int LookThrough(const fs::path& path, EntryInfo& info) { return Look(path, info, true); }

int LookAtOpen(const FileDescriptor& file, EntryInfo& info) { return Describe(file, info, true); }

int OpenForReading(const fs::path& path, FileDescriptor& file) {
  file = FileDescriptor(FromHandle(Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)));
  return file.valid() ? 0 : LastErrno();
}

int ReadSome(const FileDescriptor& file, char* into, std::size_t size, std::size_t& got) {
  DWORD read = 0;
  if (!::ReadFile(AsHandle(file.get()), into, static_cast<DWORD>(std::min(size, kMaxTransfer)), &read, nullptr)) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) return ErrnoOf(error);
  }
  got = read;
  return 0;
}

int WriteAll(SystemHandle fd, std::span<const std::string_view> pieces) {
  for (std::string_view bytes : pieces) {
    while (!bytes.empty()) {
      DWORD written = 0;
      const auto size = static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
      if (!::WriteFile(AsHandle(fd), bytes.data(), size, &written, nullptr)) return LastErrno();
      bytes.remove_prefix(written);
    }
  }
  return 0;
}

// Windows keeps who may read and write a file in its access rights, which a
// new file takes from its folder: there is no mask to apply.
unsigned NewFileMode() { return 0666; }
unsigned NewFolderMode() { return 0777; }

int MakeTemporaryFile(const fs::path& folder, fs::path& made, FileDescriptor& file) {
  return MakeTemporary(folder, made, [&](const fs::path& name) {
    file = FileDescriptor(
        FromHandle(Open(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW, FILE_ATTRIBUTE_NORMAL)));
    return file.valid() ? 0 : LastErrno();
  });
}

int MakeTemporaryFolder(const fs::path& folder, fs::path& made) {
  return MakeTemporary(folder, made, [](const fs::path& name) { return MakeFolder(name); });
}

int CreateFileIn(const FileDescriptor& folder, std::string_view name, FileDescriptor& file) {
  fs::path path;
  if (const int error = PathIn(folder, name, path); error != 0) return error;
  file = FileDescriptor(
      FromHandle(Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW, FILE_ATTRIBUTE_NORMAL)));
  return file.valid() ? 0 : LastErrno();
}

// Held without FILE_SHARE_DELETE: nobody moves or removes the folder while
// it is open, as a folder opened by a POSIX system stays the same folder.
int OpenFolder(const fs::path& path, FileDescriptor& folder) {
  folder = FileDescriptor(FromHandle(Open(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS)));
  return folder.valid() ? 0 : LastErrno();
}

bool HoldsBytes(const FileDescriptor& folder, std::string_view name, std::string_view bytes) {
  fs::path path;
  if (PathIn(folder, name, path) != 0) return false;
  const FileDescriptor file(FromHandle(Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT)));
  EntryInfo info;
  if (!file.valid() || Describe(file, info, false) != 0 || !info.isRegular || info.size != bytes.size()) {
    return false;
  }
  std::string held(bytes.size() + 1, '\0');  // one byte more: a file that grew is seen
  std::size_t filled = 0;
  for (;;) {
    std::size_t got = 0;
    if (ReadSome(file, held.data() + filled, held.size() - filled, got) != 0 || got == 0) break;
    filled += got;
    if (filled == held.size()) return false;
  }
  return filled == bytes.size() && std::string_view(held.data(), filled) == bytes;
}

int LinkInto(const FileDescriptor& from, std::string_view name, const FileDescriptor& to) {
  fs::path existing;
  fs::path link;
  if (const int error = PathIn(from, name, existing); error != 0) return error;
  if (const int error = PathIn(to, name, link); error != 0) return error;
  // A read-only file shares its attribute with every name it has: the one
  // left in the replaced folder could not be removed without making the
  // kept one writable. It is copied instead.
  const DWORD attributes = ::GetFileAttributesW(existing.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  return HardLink(existing, link);
}

int CheckReplaceable(const EntryInfo& target) {
  return target.exists && !target.isDirectory && (target.mode & 0222) == 0 ? EACCES : 0;
}

// A file's access rights are its folder's unless someone gave it others: the
// new file takes its folder's, as the file it replaces did.
void TakePermissions(SystemHandle, const EntryInfo&) {}

// Only a file's read-only attribute is a mode here; a folder's access rights
// come from its parent, as a new folder's do.
int SetMode(const fs::path& path, unsigned mode) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrno();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
  const DWORD wanted = (mode & 0222) == 0 ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
  return wanted == attributes ? 0 : ErrorOf(::SetFileAttributesW(path.c_str(), wanted));
}

bool IsWriteProtected(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return true;
  const FileDescriptor file(FromHandle(Open(path, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)));
  return !file.valid() && ::GetLastError() == ERROR_ACCESS_DENIED;
}

int MakeFolder(const fs::path& path) { return ErrorOf(::CreateDirectoryW(path.c_str(), nullptr)); }
int RemoveFolder(const fs::path& path) { return ErrorOf(::RemoveDirectoryW(path.c_str())); }
// A read-only file goes as any other, as it does on POSIX systems: its
// attribute is cleared first (and set again if it still cannot go).
int RemoveFile(const fs::path& path) {
  if (::DeleteFileW(path.c_str())) return 0;
  const DWORD error = ::GetLastError();
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (error != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
      !::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
    return ErrnoOf(error);
  }
  if (::DeleteFileW(path.c_str())) return 0;
  const int failed = LastErrno();
  ::SetFileAttributesW(path.c_str(), attributes);
  return failed;
}

// MoveFileExW replaces a file in one step (a rename over it, as on POSIX
// systems). ReplaceFileW, which would keep the replaced file's access rights,
// moves the old file away first and puts the new one in its place in a second
// step, and Wine's leaves a file of its own behind when that fails: a save
// that must leave the earlier file or the new one, never neither, cannot
// use it.
int Rename(const fs::path& from, const fs::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  const DWORD error = ::GetLastError();
  // A folder does not replace a folder: the empty one reserved for it goes
  // first (a save never renames a folder over one that holds anything).
  const DWORD source = ::GetFileAttributesW(from.c_str());
  const DWORD target = ::GetFileAttributesW(to.c_str());
  const bool folders = target != INVALID_FILE_ATTRIBUTES && source != INVALID_FILE_ATTRIBUTES &&
                       (source & target & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!folders || !::RemoveDirectoryW(to.c_str())) return ErrnoOf(error);
  return ErrorOf(::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH));
}

int HardLink(const fs::path& existing, const fs::path& link) {
  return ErrorOf(::CreateHardLinkW(link.c_str(), existing.c_str(), nullptr));
}

int ReadLink(const fs::path& link, fs::path& target) {
  std::error_code error;
  fs::path read = fs::read_symlink(link, error);
  if (error) return EINVAL;
  target = std::move(read);
  return 0;
}

int ListFolder(const fs::path& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  WIN32_FIND_DATAW data{};
  const HANDLE search = ::FindFirstFileW((path / L"*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : ErrnoOf(error);
  }
  int error = 0;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry& listed = entries.emplace_back();
    listed.name = Utf8FromWide(name);
    const bool link = IsLinkAttribute(data.dwFileAttributes);
    listed.isDirectory = !link && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    listed.isRegular = !link && !listed.isDirectory;
  } while (::FindNextFileW(search, &data));
  if (const DWORD last = ::GetLastError(); last != ERROR_NO_MORE_FILES) error = ErrnoOf(last);
  ::FindClose(search);
  return error;
}

int SyncFileSystems(std::span<const fs::path> folders, std::span<const fs::path> files,
                    std::span<const fs::path> filled) {
  return SyncEachFile(folders, files, filled);
}

int SyncFile(const fs::path& path) {
  const FileDescriptor file(FromHandle(Open(path, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)));
  if (!file.valid()) {
    // A read-only file (the unchanged footprint a staged library links to)
    // was not written by this save: nothing of it waits to be flushed.
    if (::GetLastError() == ERROR_ACCESS_DENIED && IsWriteProtected(path)) return 0;
    return LastErrno();
  }
  return ErrorOf(::FlushFileBuffers(AsHandle(file.get())));
}

int SyncFolder(const fs::path&) { return 0; }

int TryLockFile(const fs::path& path, FileDescriptor& lock) {
  lock = FileDescriptor(FromHandle(Open(path, GENERIC_READ | GENERIC_WRITE | DELETE, 0, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE)));
  if (lock.valid()) return 0;
  const DWORD error = ::GetLastError();
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return EWOULDBLOCK;
  // The lock file of a save that has just ended, on its way out.
  if (error == ERROR_ACCESS_DENIED && ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
      ::GetLastError() == ERROR_ACCESS_DENIED) {
    return EWOULDBLOCK;
  }
  return ErrnoOf(error);
}

// Nobody else can open, move or remove the file while the lock is held.
bool StillAtPath(const FileDescriptor& lock, const fs::path&) { return lock.valid(); }

void ReleaseLockFile(const fs::path&, FileDescriptor& lock) { lock.Close(); }

void Pause(std::chrono::milliseconds duration) { ::Sleep(static_cast<DWORD>(duration.count())); }

}  // namespace solvane::platform

/*
 * Converts between UTF-8 and UTF-16 with the system's code-page functions, maps Windows error
 * codes to errno values, and gives errno values fixed English texts. The file functions call
 * LastErrno after a failed system call, and ErrorText then turns that errno into a message.
 * PathBytes and PathFromBytes both go through the UTF-8 conversions.
 */
#include "platform_text.h"

#include <cerrno>

#include "platform_windows.h"

namespace solvane::platform {
namespace {

// ErrorText takes the first entry whose value matches, so a repeated value, as EWOULDBLOCK may be
// of EAGAIN, changes nothing: both give the same text.
struct ErrorName {
  int error;
  const char* text;
};

// The reasons a save or a read can give, in the words of the GNU C library,
// so that a message reads the same on every system.
constexpr ErrorName kErrorTexts[] = {
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {EIO, "Input/output error"},
    {EBADF, "Bad file descriptor"},
    {EAGAIN, "Resource temporarily unavailable"},
    {EWOULDBLOCK, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EBUSY, "The file is in use by another program"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {EMFILE, "Too many open files"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {EROFS, "Read-only file system"},
    {EMLINK, "Too many links"},
    {ENAMETOOLONG, "File name too long"},
    {ENOSYS, "Function not implemented"},
    {ENOTEMPTY, "Directory not empty"},
    {EILSEQ, "Invalid or incomplete multibyte or wide character"},
    {ELOOP, "Too many levels of symbolic links"},
    {ENOTSUP, "Operation not supported"},
};

// Several Windows codes share one errno; ErrnoOf takes the first entry that matches.
struct ErrorCode {
  DWORD windows;
  int error;
};

constexpr ErrorCode kErrnoOfWindows[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_CANNOT_MAKE, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EACCES},
    {ERROR_UNABLE_TO_REMOVE_REPLACED, EACCES},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT, EACCES},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_BUSY, EBUSY},
    {ERROR_USER_MAPPED_FILE, EBUSY},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_BUFFER_OVERFLOW, ENAMETOOLONG},
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_BAD_PATHNAME, EINVAL},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_NEGATIVE_SEEK, EINVAL},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_LINKS, EMLINK},
    {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_INVALID_FUNCTION, ENOTSUP},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_INVALID_HANDLE, EBADF},
};

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  // Returns early because MultiByteToWideChar fails on a zero length, and its 0 would then be
  // taken as a size.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // A first call with no buffer asks for the UTF-16 length, and the second fills a string of
  // exactly that size. Since the length is given, no terminator is counted or written.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The same two calls as WideFromUtf8, measuring first and then filling.
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// A linear search: ERROR_SHARING_VIOLATION gives EBUSY, and any code not listed gives EIO.
int ErrnoOf(DWORD error) {
  for (const ErrorCode& code : kErrnoOfWindows) {
    if (code.windows == error) return code.error;
  }
  return EIO;
}

// Must come right after the failing call, before another call can replace the thread's last error.
int LastErrno() { return ErrnoOf(::GetLastError()); }

// Separators and the dot stay single bytes in the UTF-8.
std::string PathBytes(const std::filesystem::path& path) { return Utf8FromWide(path.native()); }

std::filesystem::path PathFromBytes(std::string_view bytes) { return std::filesystem::path(WideFromUtf8(bytes)); }

std::string ErrorText(int error) {
  for (const ErrorName& name : kErrorTexts) {
    if (name.error == error) return name.text;
  }
  // An errno missing from the table gives, for example, "Unknown error 200".
  return "Unknown error " + std::to_string(error);
}

}  // namespace solvane::platform

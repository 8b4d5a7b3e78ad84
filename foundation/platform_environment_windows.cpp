/*
 * Answers the environment questions on Windows. It reads %APPDATA% and falls back to the
 * known-folder call when that is empty, then converts the result to UTF-8. It reads the module's
 * file name into a buffer that grows until the name fits. It judges a folder writable by opening
 * it for adding a file and by checking that the file is not write-protected.
 */
#include "platform_environment.h"

#include <shlobj.h>

#include "platform_files.h"
#include "platform_windows.h"

namespace solvane::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring EnvironmentValue(const wchar_t* name) {
  // 64 wide characters to start with; the loop grows the buffer when the value is longer.
  std::wstring value(64, L'\0');
  for (;;) {
    // When the value fits, the length returned leaves out the terminator. When it does not fit,
    // the size needed is returned, counting the terminator. Example: a value of 100 characters
    // first returns 101, the buffer becomes 101, and the second call returns 100.
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    // 0 means unset; the caller gets an empty string.
    if (length == 0) return {};
    if (length < value.size()) {
      value.resize(length);
      return value;
    }
    value.resize(length);
  }
}

// The roaming application data folder, from the system when %APPDATA% is unset.
std::wstring AppDataFolder() {
  std::wstring folder = EnvironmentValue(L"APPDATA");
  if (!folder.empty()) return folder;
  PWSTR known = nullptr;
  // On failure `folder` stays empty. The buffer is freed on the next line either way.
  if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
  ::CoTaskMemFree(known);
  return folder;
}

bool CanOpen(const std::filesystem::path& path, DWORD access, DWORD flags) {
  // Every share mode is requested so that other processes having the path open does not make the
  // test fail. OPEN_EXISTING never creates anything.
  const HANDLE handle = ::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

}  // namespace

UserFolders ProcessUserFolders() {
  UserFolders folders;
  // Only appData is filled; the POSIX fields stay empty and `user` stays 0.
  folders.appData = Utf8FromWide(AppDataFolder());
  return folders;
}

std::filesystem::path RunningExecutable() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    // A length equal to the buffer size means the name was cut short, so the buffer doubles from
    // MAX_PATH and the call is tried again.
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(std::move(name));
    }
    name.resize(name.size() * 2);
  }
}

bool IsOwnWritableFolder(const std::filesystem::path& folder, const std::filesystem::path& file, unsigned) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. FILE_ADD_FILE asks for the
  // right to create files in it. A file that does not exist passes the IsWriteProtected test.
  return CanOpen(folder, FILE_ADD_FILE, FILE_FLAG_BACKUP_SEMANTICS) && !IsWriteProtected(file);
}

}  // namespace solvane::platform

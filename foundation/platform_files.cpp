// What the POSIX and Windows forms of platform_files.h share.
#include "platform_files.h"

#include <cerrno>

#include "platform_text.h"

namespace solvane::platform {
namespace {

bool IsTemporaryLetter(char c) {
  // Plain ASCII ranges, so no locale affects the test.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

FileDescriptor::~FileDescriptor() { Close(); }

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this check, a self-assignment would close the handle and then take the kNoHandle that
  // Close left behind.
  if (this != &other) {
    Close();
    fd_ = other.release();
  }
  return *this;
}

bool IsTemporaryName(std::string_view name) {
  // Example: ".solvane-a1B2c3~" loses its prefix and then one "~", which leaves 6 letters and
  // digits, so it is a temporary name. "~~" after the letters is not.
  if (!name.starts_with(kTemporaryPrefix)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  if (name.ends_with('~')) name.remove_suffix(1);
  if (name.size() != kTemporaryLetters) return false;
  for (const char c : name) {
    if (!IsTemporaryLetter(c)) return false;
  }
  return true;
}

int RemoveTree(const std::filesystem::path& path) {
  std::vector<FolderEntry> entries;
  // A folder that cannot be listed is left as it is, and the listing error is returned.
  if (const int error = ListFolder(path, entries); error != 0) return error;
  for (const FolderEntry& entry : entries) {
    const std::filesystem::path inside = path / PathFromBytes(entry.name);
    const int error = entry.isDirectory ? RemoveTree(inside) : RemoveFile(inside);
    // ENOENT means the entry went away after it was listed, which is what removal wants. Any other
    // error stops the walk and leaves the rest in place.
    if (error != 0 && error != ENOENT) return error;
  }
  // The folder is removed only after it has been emptied, because it cannot be removed while it
  // still holds entries.
  return RemoveFolder(path);
}

// The order is the listed files first, then each filled folder's entries followed by the folder
// itself, and finally the given folders. That way a folder's entries reach the disk after the
// files they name. The first error stops everything and is returned.
int SyncEachFile(std::span<const std::filesystem::path> folders, std::span<const std::filesystem::path> files,
                 std::span<const std::filesystem::path> filled) {
  for (const std::filesystem::path& file : files) {
    if (const int error = SyncFile(file); error != 0) return error;
  }
  for (const std::filesystem::path& folder : filled) {
    std::vector<FolderEntry> entries;
    if (const int error = ListFolder(folder, entries); error != 0) return error;
    for (const FolderEntry& entry : entries) {
      if (const int error = SyncFile(folder / PathFromBytes(entry.name)); error != 0) return error;
    }
    if (const int error = SyncFolder(folder); error != 0) return error;
  }
  for (const std::filesystem::path& folder : folders) {
    if (const int error = SyncFolder(folder); error != 0) return error;
  }
  return 0;
}

}  // namespace solvane::platform

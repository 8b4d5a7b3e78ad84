#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform_files.h"

namespace solvane {

// The name of the lock file a save holds in each folder it writes into.
inline constexpr std::string_view kLockFileName = ".solvane-lock";

// One save at a time per folder: an advisory lock (flock) on the file
// ".solvane-lock" in the folder, held while a save writes there and removed
// when it is released. A second save waits for the first; one that would
// wait longer than `wait` stops with ConversionError "Nothing was saved:
// another conversion is saving into <folder>", or with SaveInterrupted when
// a signal asks it to stop while it waits. `whileWaiting`, when given, is
// called between two tries and may throw to stop the wait (a person's
// "Cancelar").
// A folder that cannot hold the lock file (missing, not writable) is not
// locked: no file can be saved there either, and the save's first file there
// says why.
class FolderLock {
 public:
  FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait,
             const std::function<void()>& whileWaiting = {});
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return lock_.valid(); }
  // Removes the lock file and lets the lock go (also done on destruction).
  void Release();

 private:
  std::filesystem::path file_;
  platform::FileDescriptor lock_;
};

// What earlier saves into `folder` left behind, dealt with under its lock:
// the renames of one that died while publishing are finished (save_journal.h),
// then its temporary files, backups and staged folders (the names of
// platform::IsTemporaryName) are removed. Raises ConversionError when the
// renames cannot be finished (and then removes nothing).
void TidyFolder(const std::filesystem::path& folder);

}  // namespace solvane

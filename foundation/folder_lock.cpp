#include "folder_lock.h"

#include <cerrno>

#include "conversion_error.h"
#include "platform_text.h"
#include "save_journal.h"
#include "save_stop.h"
#include "text_file.h"

namespace solvane {
namespace {

constexpr std::chrono::milliseconds kPollInterval{25};

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                       const std::function<void()>& whileWaiting)
    : file_(folder / kLockFileName) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int error = platform::TryLockFile(file_, lock_);
    if (error == 0) {
      // The holder before may have removed the file it locked: this lock is
      // only good on the file that is there now.
      if (platform::StillAtPath(lock_, file_)) return;
      lock_.Close();
      continue;
    }
    if (error != EWOULDBLOCK && error != EAGAIN) return;  // not lockable, see above
    SaveInProgress::ThrowIfStopRequested();
    if (whileWaiting) whileWaiting();
    if (std::chrono::steady_clock::now() >= deadline) {
      throw ConversionError("Nothing was saved: another conversion is saving into " + PathText(folder));
    }
    platform::Pause(kPollInterval);
  }
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() { platform::ReleaseLockFile(file_, lock_); }

void TidyFolder(const std::filesystem::path& folder) {
  // The unfinished renames' sources are temporary files: they stay until
  // the renames are done.
  if (const int error = FinishJournal(folder); error != 0) {
    throw ConversionError("Nothing was saved: an earlier save into " + PathText(folder) +
                          " stopped while publishing its files and cannot be finished: " + SystemReason(error));
  }
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries) != 0) return;
  for (const platform::FolderEntry& entry : entries) {
    if (!platform::IsTemporaryName(entry.name)) continue;
    if (entry.isDirectory) {
      platform::RemoveTree(folder / platform::PathFromBytes(entry.name));
    } else {
      platform::RemoveFile(folder / platform::PathFromBytes(entry.name));
    }
  }
}

}  // namespace solvane

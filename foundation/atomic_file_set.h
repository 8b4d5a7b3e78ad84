#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_host.h"
#include "folder_lock.h"
#include "output_line_list.h"
#include "platform_files.h"
#include "save_stop.h"

namespace solvane {

// A set of files, and folders replaced as a whole, saved all or nothing.
//
// Staging writes each file to a temporary file beside its target (a name of
// platform::IsTemporaryName), and each whole folder into a staged folder
// beside it, without syncing anything yet. Commit() then makes every byte
// durable at once (one sync of each file system), writes each folder's
// journal of renames (save_journal.h), and publishes: one rename per file,
// two per whole folder (the old one moved aside, the staged one in its
// place); the old folder is removed afterwards. When any step fails before
// the renames are done, every temporary file and staged folder is removed and
// every target is as it was; a failed rename puts back the targets already
// replaced. Failures raise ConversionError with CannotCreateMessage, or
// SaveInterrupted when a signal asked the save to stop (save_stop.h).
//
// A replaced file keeps its permissions (and its group where the user may set
// it), a replaced folder its permissions.
//
// Each folder the set writes into is locked (FolderLock) before the first
// file goes there and tidied (TidyFolder), and released when the set is
// committed or dropped.
class AtomicFileSet {
 public:
  // How long a save waits for another one saving into the same folder.
  static constexpr std::chrono::milliseconds kDefaultLockWait{std::chrono::seconds(60)};

  explicit AtomicFileSet(std::chrono::milliseconds lockWait = kDefaultLockWait);
  ~AtomicFileSet();
  AtomicFileSet(const AtomicFileSet&) = delete;
  AtomicFileSet& operator=(const AtomicFileSet&) = delete;

  // Makes the folder `path` and every missing folder above it. Folders made
  // here are listed by CreatedDirectories() and removed again, when empty,
  // if the set is not committed. A path below something that is not a
  // folder is left alone: the first file staged there says why it fails.
  void CreateDirectories(const std::filesystem::path& path);
  const std::vector<std::filesystem::path>& CreatedDirectories() const { return created_; }

  // Locks these folders now, in one order whatever the order given (two
  // saves into the same folders then never wait for each other in turn).
  // Folders not locked this way are locked when a file is first staged there.
  void LockFolders(std::span<const std::filesystem::path> folders);

  void Stage(const std::filesystem::path& path, std::span<const std::string_view> pieces);
  void Stage(const std::filesystem::path& path, std::string_view bytes);
  // A view's lines: every line, the last one too, ended by CR LF.
  void StageLines(const std::filesystem::path& path, const OutputLineList& lines);

  // A folder that Commit() replaces as a whole: it then holds the files given
  // to StageInFolder and nothing else. Refused (ConversionError "Nothing was
  // saved: ...") when `target` is a link, is not a folder, or holds anything
  // but files whose names end with `extension` (after the temporary files
  // of earlier saves are removed from it). Returns the handle for
  // StageInFolder.
  std::size_t StageFolder(const std::filesystem::path& target, std::string_view extension);
  // A file `name` (no separator) of the folder StageFolder returned `folder`
  // for. Where the folder replaced holds that file with these very bytes, the
  // staged folder gets a second name for it instead of a copy: replacing and
  // removing the old folder then frees nothing that is kept.
  void StageInFolder(std::size_t folder, std::string_view name, std::string_view bytes);

  // Tells `host` of the save as it goes: BeginProgress(files), then Advance
  // by one as each file is staged; and stops the save (RunCancelled, with
  // everything staged removed) when the host asks, wherever a signal would
  // stop it.
  void FollowWith(ConversionHost& host, std::size_t files);
  // Stops the save when `host` asks, from now on: while it waits for another
  // save's folder lock too. (FollowWith does so as well.)
  void StopWhenAsked(ConversionHost& host) { host_ = &host; }

  void Commit();

 private:
  struct StagedFile {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::filesystem::path backup;  // a hard link to the replaced file, made at Commit
  };
  struct StagedFolder {
    std::filesystem::path target;
    std::filesystem::path staged;
    std::filesystem::path aside;  // where Commit moves the replaced folder
    bool replacing = false;
    platform::FileDescriptor open;
    platform::FileDescriptor previous;  // the folder replaced, while staging
  };
  // One rename of Commit, and how to take it back.
  struct Step {
    std::filesystem::path from;
    std::filesystem::path to;
    std::filesystem::path target;  // the file or folder it is about, for the message
    enum class Undo { Restore, MoveBack } undo;
    std::filesystem::path backup;  // Restore: the file to put back, if any
  };
  struct Folder {
    std::filesystem::path path;
    std::unique_ptr<FolderLock> lock;
    std::vector<Step> steps;
    bool journal = false;
  };

  Folder& Locked(const std::filesystem::path& folder);
  void ThrowIfStopped();
  void FileStaged();
  void PlanSteps();
  void WriteJournals();
  void Publish();
  void Discard();

  std::chrono::milliseconds lockWait_;
  ConversionHost* host_ = nullptr;
  SaveInProgress saving_;
  std::map<std::string, Folder> folders_;  // by the folder's canonical path
  std::vector<StagedFile> files_;
  std::vector<StagedFolder> wholeFolders_;
  std::vector<std::filesystem::path> created_;
  bool committed_ = false;
};

// One file replaced atomically (an AtomicFileSet of one).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
void SaveLines(const std::filesystem::path& path, const OutputLineList& lines);

}  // namespace solvane

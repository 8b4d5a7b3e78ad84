/*
 * Saves a group of files, and whole folders of files, so that either all of them replace their
 * targets or none does. Each staging call locks the target's folder and writes a temporary beside
 * the target. Commit syncs everything to disk, plans the renames per folder and writes a journal
 * of them into each folder. It then renames, undoing the finished renames if one fails. A set
 * destroyed without a finished Commit discards every temporary, backup, journal and created folder
 * it holds.
 */
#include "atomic_file_set.h"

#include <algorithm>
#include <cerrno>

#include "conversion_error.h"
#include "file_names.h"
#include "platform_text.h"
#include "save_journal.h"
#include "text_file.h"
#include "windows1252.h"

namespace solvane {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void ThrowCreateError(const fs::path& path, int error) {
  throw ConversionError(CannotCreateMessage(path, error));
}

[[noreturn]] void Refuse(const fs::path& path, std::string_view why) {
  throw ConversionError("Nothing was saved: " + PathText(path) + " " + std::string(why));
}

// What makes two spellings of a folder ("out", "out/", "./out") one folder.
std::string FolderKey(const fs::path& folder) {
  // Errors are ignored: when the path cannot be made canonical its own bytes are the key, so two
  // spellings of an unresolvable folder may count as two.
  std::error_code ignored;
  const fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ignored), ignored);
  return platform::PathBytes(canonical.empty() ? folder : canonical);
}

// A file name with no folder in it.
bool IsPlainName(std::string_view name) {
  // Rejects empty names, "." and "..", any '/' and any embedded NUL, so a name can only land
  // directly inside its folder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace

AtomicFileSet::AtomicFileSet(std::chrono::milliseconds lockWait) : lockWait_(lockWait) {}

AtomicFileSet::~AtomicFileSet() {
  // Covers every exit by exception between staging and a finished Commit.
  if (!committed_) Discard();
}

void AtomicFileSet::CreateDirectories(const fs::path& path) {
  if (path.empty()) return;
  std::vector<fs::path> missing;
  // Walks up from the path and collects each level that does not exist yet. It stops at the first
  // level that exists, at one that cannot be looked at, or at the root.
  for (fs::path level = path; !level.empty(); level = level.parent_path()) {
    platform::EntryInfo info;
    if (platform::LookThrough(level, info) != 0 || info.exists) break;
    missing.push_back(level);
    if (level == level.parent_path()) break;
  }
  // Made from the outermost down. A folder another process made meanwhile (EEXIST) is skipped and
  // not recorded, so Discard removes only folders this set created.
  for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
    const int error = platform::MakeFolder(*level);
    if (error == EEXIST) continue;
    if (error != 0) throw ConversionError("Cannot create folder " + PathText(*level) + ": " + SystemReason(error));
    created_.push_back(*level);
  }
}

void AtomicFileSet::LockFolders(std::span<const fs::path> folders) {
  std::map<std::string, fs::path> ordered;
  // The map, keyed by FolderKey, takes each folder once and takes the locks in key order, whatever
  // order the folders are given in.
  for (const fs::path& folder : folders) ordered.emplace(FolderKey(folder), folder);
  for (const auto& [key, folder] : ordered) Locked(folder);
}

void AtomicFileSet::FollowWith(ConversionHost& host, std::size_t files) {
  host_ = &host;
  host.BeginProgress(files);
}

// The check between files: a signal, or the host's request to stop.
void AtomicFileSet::ThrowIfStopped() {
  SaveInProgress::ThrowIfStopRequested();
  if (host_ != nullptr) ThrowIfCancelled(*host_);
}

void AtomicFileSet::FileStaged() {
  // Progress first, then the stop check, so a stop is seen between files.
  if (host_ != nullptr) host_->Advance(1);
  ThrowIfStopped();
}

AtomicFileSet::Folder& AtomicFileSet::Locked(const fs::path& folder) {
  std::string key = FolderKey(folder);
  // A folder already locked by this set is returned as is, so each folder key is locked once.
  if (const auto found = folders_.find(key); found != folders_.end()) return found->second;
  ThrowIfStopped();
  // The callback lets a signal or the host's stop end the wait for another conversion's lock.
  auto lock = std::make_unique<FolderLock>(folder, lockWait_, [this] { ThrowIfStopped(); });
  if (lock->held()) TidyFolder(folder);
  Folder& added = folders_[std::move(key)];
  added.path = folder;
  added.lock = std::move(lock);
  return added;
}

void AtomicFileSet::Stage(const fs::path& path, std::string_view bytes) {
  Stage(path, std::span<const std::string_view>(&bytes, 1));
}

void AtomicFileSet::StageLines(const fs::path& path, const OutputLineList& lines) {
  Stage(path, lines.Bytes());
}

void AtomicFileSet::Stage(const fs::path& path, std::span<const std::string_view> pieces) {
  // An empty path fails as ENOENT and a path with no file name as EISDIR, before any folder is
  // locked.
  if (path.empty() || !path.has_filename()) ThrowCreateError(path, path.empty() ? ENOENT : EISDIR);
  Locked(FolderOf(path));
  platform::EntryInfo target;
  if (const int error = platform::LookThrough(path, target); error != 0) ThrowCreateError(path, error);
  if (target.isDirectory) ThrowCreateError(path, EISDIR);
  if (const int error = platform::CheckReplaceable(target); error != 0) ThrowCreateError(path, error);

  // Added before the temporary is filled, so a failing write still leaves its temporary listed for
  // Discard; the entry is only removed when no temporary could be made.
  StagedFile& staged = files_.emplace_back();
  staged.target = path;
  platform::FileDescriptor file;
  if (const int error = platform::MakeTemporaryFile(FolderOf(path), staged.temporary, file); error != 0) {
    files_.pop_back();
    ThrowCreateError(path, error);
  }
  platform::TakePermissions(file.get(), target);
  int error = platform::WriteAll(file.get(), pieces);
  // A close error counts only when the write succeeded, so the first error is the one reported.
  if (const int closed = file.Close(); error == 0) error = closed;
  if (error != 0) ThrowCreateError(path, error);
  FileStaged();
}

// Returns the index that StageInFolder takes. An existing target must be a real folder holding
// only regular files ending in extension. Leftover temporary entries in it are deleted, and
// anything else refuses the whole save.
std::size_t AtomicFileSet::StageFolder(const fs::path& target, std::string_view extension) {
  const fs::path parent = FolderOf(target);
  Locked(parent);
  platform::EntryInfo info;
  if (const int error = platform::LookAt(target, info); error != 0) ThrowCreateError(target, error);
  if (info.isLink) Refuse(target, "is a link: it is replaced as a whole folder, never written through a link");
  if (info.exists && !info.isDirectory) Refuse(target, "is not a folder");
  if (info.isDirectory) {
    std::vector<platform::FolderEntry> entries;
    if (const int error = platform::ListFolder(target, entries); error != 0) ThrowCreateError(target, error);
    for (const platform::FolderEntry& entry : entries) {
      if (platform::IsTemporaryName(entry.name)) {
        if (entry.isDirectory) {
          platform::RemoveTree(target / platform::PathFromBytes(entry.name));
        } else {
          platform::RemoveFile(target / platform::PathFromBytes(entry.name));
        }
      } else if (!entry.isRegular || !entry.name.ends_with(extension)) {
        Refuse(target, "holds " + Utf8ToWindows1252Lossy(entry.name) + ", which is not a " + std::string(extension) +
                           " file: it is replaced as a whole folder, so it must hold nothing else");
      }
    }
  }
  StagedFolder& staged = wholeFolders_.emplace_back();
  staged.target = target;
  staged.replacing = info.isDirectory;
  if (const int error = platform::MakeTemporaryFolder(parent, staged.staged); error != 0) {
    wholeFolders_.pop_back();
    ThrowCreateError(target, error);
  }
  // The staged folder takes the mode of the folder it replaces, or the mode for new folders.
  // previous is opened only when a folder is replaced, so StageInFolder can reuse its files.
  int error = platform::SetMode(staged.staged, info.isDirectory ? info.mode : platform::NewFolderMode());
  if (error == 0) error = platform::OpenFolder(staged.staged, staged.open);
  if (error == 0 && info.isDirectory) error = platform::OpenFolder(target, staged.previous);
  if (error != 0) ThrowCreateError(target, error);
  return wholeFolders_.size() - 1;
}

void AtomicFileSet::StageInFolder(std::size_t folder, std::string_view name, std::string_view bytes) {
  StagedFolder& staged = wholeFolders_.at(folder);
  const fs::path path = staged.target / platform::PathFromBytes(name);
  if (!IsPlainName(name)) ThrowCreateError(path, EINVAL);
  // A file whose bytes equal the replaced folder's copy is hard-linked into the staged folder
  // instead of written; if the link fails it is written as usual.
  if (staged.previous.valid() && platform::HoldsBytes(staged.previous, name, bytes) &&
      platform::LinkInto(staged.previous, name, staged.open) == 0) {
    FileStaged();
    return;
  }
  platform::FileDescriptor file;
  int error = platform::CreateFileIn(staged.open, name, file);
  if (error == 0) error = platform::WriteAll(file.get(), std::span<const std::string_view>(&bytes, 1));
  if (const int closed = file.Close(); error == 0) error = closed;
  if (error != 0) ThrowCreateError(path, error);
  FileStaged();
}

void AtomicFileSet::Commit() {
  ThrowIfStopped();
  // With nothing staged the set still counts as committed, so the destructor discards nothing, and
  // the locks are released.
  if (files_.empty() && wholeFolders_.empty()) {
    committed_ = true;
    folders_.clear();
    return;
  }
  for (StagedFolder& staged : wholeFolders_) {
    staged.open.Close();
    staged.previous.Close();
    if (!staged.replacing) continue;
    // Only a folder that replaces an existing one needs an aside folder to move the old version
    // into.
    if (const int error = platform::MakeTemporaryFolder(FolderOf(staged.target), staged.aside); error != 0) {
      ThrowCreateError(staged.target, error);
    }
  }
  // Every byte on the disk before the first rename that publishes it.
  std::vector<fs::path> folders;
  for (const auto& [key, folder] : folders_) folders.push_back(folder.path);
  std::vector<fs::path> written;
  for (const StagedFile& file : files_) written.push_back(file.temporary);
  std::vector<fs::path> filled;
  for (const StagedFolder& staged : wholeFolders_) filled.push_back(staged.staged);
  if (const int error = platform::SyncFileSystems(folders, written, filled); error != 0) {
    // A failed sync is reported against the first staged file, or the first whole folder when
    // there are no files.
    ThrowCreateError(files_.empty() ? wholeFolders_.front().target : files_.front().target, error);
  }
  PlanSteps();
  WriteJournals();
  // The last moment a signal or the host stops the save; the renames below
  // are finished.
  ThrowIfStopped();
  Publish();

  // The renames are done: the clean-up below removes journals, backups and old folders without
  // checking its errors.
  committed_ = true;
  for (auto& [key, folder] : folders_) {
    if (folder.journal) platform::RemoveFile(folder.path / kJournalName);
  }
  for (const StagedFile& file : files_) {
    if (!file.backup.empty()) platform::RemoveFile(file.backup);
  }
  for (const StagedFolder& staged : wholeFolders_) {
    if (!staged.aside.empty()) platform::RemoveTree(staged.aside);
  }
  files_.clear();
  wholeFolders_.clear();
  folders_.clear();  // releases the locks
}

// Per folder, in order: each whole folder's old version moved aside and the
// staged one put in its place, then each file's temporary over its target.
void AtomicFileSet::PlanSteps() {
  // Steps go to the folder of their target; every such folder was locked while staging, so at()
  // finds it.
  const auto folderOf = [&](const fs::path& target) -> Folder& { return folders_.at(FolderKey(FolderOf(target))); };
  for (const StagedFolder& staged : wholeFolders_) {
    std::vector<Step>& steps = folderOf(staged.target).steps;
    // A replaced folder takes two steps, target to aside and then staged to target; each is undone
    // by renaming it back.
    if (staged.replacing) steps.push_back({staged.target, staged.aside, staged.target, Step::Undo::MoveBack, {}});
    steps.push_back({staged.staged, staged.target, staged.target, Step::Undo::MoveBack, {}});
  }
  // A hard link keeps each file about to be replaced, so that a rename
  // failing halfway can put the earlier ones back. Where links are not
  // supported the rename goes ahead without one.
  for (StagedFile& file : files_) {
    fs::path backup = file.temporary;
    backup += "~";
    if (platform::HardLink(file.target, backup) == 0) file.backup = backup;
    folderOf(file.target).steps.push_back({file.temporary, file.target, file.target, Step::Undo::Restore, file.backup});
  }
}

void AtomicFileSet::WriteJournals() {
  std::vector<fs::path> journals;
  for (auto& [key, folder] : folders_) {
    // Folders that were only locked, with nothing to rename, get no journal.
    if (folder.steps.empty()) continue;
    std::vector<JournalRename> renames;
    for (const Step& step : folder.steps) {
      // Only file names are recorded, since every rename stays inside one folder.
      renames.push_back({platform::PathBytes(step.from.filename()), platform::PathBytes(step.to.filename())});
    }
    const fs::path journal = folder.path / kJournalName;
    platform::FileDescriptor file;
    platform::FileDescriptor open;
    int error = platform::OpenFolder(folder.path, open);
    if (error == 0) error = platform::CreateFileIn(open, kJournalName, file);
    if (error != 0) ThrowCreateError(journal, error);
    // Marked before the write so that a partly written journal is still removed by Discard.
    folder.journal = true;
    const std::string text = JournalText(renames);
    const std::string_view bytes = text;
    error = platform::WriteAll(file.get(), std::span<const std::string_view>(&bytes, 1));
    if (const int closed = file.Close(); error == 0) error = closed;
    if (error != 0) ThrowCreateError(journal, error);
    journals.push_back(journal);
  }
  // The journals themselves, and their names in the folders.
  for (const fs::path& journal : journals) {
    if (const int error = platform::SyncFile(journal); error != 0) ThrowCreateError(journal, error);
    if (const int error = platform::SyncFolder(FolderOf(journal)); error != 0) ThrowCreateError(journal, error);
  }
}

void AtomicFileSet::Publish() {
  std::vector<const Step*> done;
  for (auto& [key, folder] : folders_) {
    for (const Step& step : folder.steps) {
      // Renames run folder by folder in key order, and done collects every success across all
      // folders.
      const int error = platform::Rename(step.from, step.to);
      if (error == 0) {
        done.push_back(&step);
        continue;
      }
      // Undoes every finished step, newest first. A moved folder or file goes back where it came
      // from, and a replaced file's backup link is renamed back over it. A file step without a
      // backup is undone by removing what it published.
      for (auto undo = done.rbegin(); undo != done.rend(); ++undo) {
        const Step& back = **undo;
        if (back.undo == Step::Undo::MoveBack) {
          platform::Rename(back.to, back.from);
        } else if (!back.backup.empty()) {
          platform::Rename(back.backup, back.to);
        } else {
          platform::RemoveFile(back.to);
        }
      }
      ThrowCreateError(step.target, error);
    }
  }
  for (auto& [key, folder] : folders_) {
    // Errors of this last folder sync are not checked.
    if (!folder.steps.empty()) platform::SyncFolder(folder.path);
  }
}

// Everything staged goes; the targets stay as they were; the folders made
// for the save go too, once their locks are released.
void AtomicFileSet::Discard() {
  for (const StagedFile& file : files_) {
    platform::RemoveFile(file.temporary);
    if (!file.backup.empty()) platform::RemoveFile(file.backup);
  }
  for (StagedFolder& staged : wholeFolders_) {
    staged.open.Close();
    staged.previous.Close();
    platform::RemoveTree(staged.staged);
    if (!staged.aside.empty()) platform::RemoveFolder(staged.aside);
  }
  for (auto& [key, folder] : folders_) {
    if (folder.journal) platform::RemoveFile(folder.path / kJournalName);
  }
  files_.clear();
  wholeFolders_.clear();
  folders_.clear();
  // Folders made by CreateDirectories go last, deepest first, once clearing folders_ has released
  // the locks.
  for (auto folder = created_.rbegin(); folder != created_.rend(); ++folder) platform::RemoveFolder(*folder);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  // A one-file set: if Stage or Commit throws, the destructor discards what was staged.
  AtomicFileSet files;
  files.Stage(path, bytes);
  files.Commit();
}

void SaveLines(const fs::path& path, const OutputLineList& lines) {
  AtomicFileSet files;
  files.StageLines(path, lines);
  files.Commit();
}

}  // namespace solvane

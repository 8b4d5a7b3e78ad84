/*
 * Holds one save as files with their bytes plus an optional folder replaced whole. It checks the
 * save against the inputs it must spare and stages it into an AtomicFileSet. WrittenFiles and
 * Commit walk the files in the same order, putting the folder's files at the place recorded when
 * the folder was set. Check compares paths by file identity rather than by spelling.
 */
#include "save_plan.h"

#include <string>
#include <unordered_map>

#include "conversion_error.h"
#include "file_names.h"
#include "platform_files.h"
#include "platform_text.h"
#include "text_file.h"

namespace solvane {

void SavePlan::Add(FileBytes file) {
  // The bytes move into the deque first, and files_ keeps a view of the stored string; a deque's
  // emplace_back never relocates existing elements, so earlier views stay valid.
  const std::string& bytes = ownBytes_.emplace_back(std::move(file.bytes));
  files_.push_back({std::move(file.path), bytes});
}

void SavePlan::SetWholeFolder(const std::filesystem::path& folder, std::string_view extension,
                              std::vector<FileBytes> files) {
  wholeFolder_ = folder;
  wholeFolderExtension_ = extension;
  // Recording files_.size() puts the folder after every file added so far and before any added
  // later; a second call replaces the earlier folder.
  wholeFolderPlace_ = files_.size();
  folderFiles_ = std::move(files);
}

std::vector<std::filesystem::path> SavePlan::WrittenFiles() const {
  std::vector<std::filesystem::path> written;
  written.reserve(files_.size() + folderFiles_.size());
  // The `<=` adds one extra step, so a folder set after the last file is still listed: with 3
  // files and place 3, the folder's files follow the third file.
  for (std::size_t i = 0; i <= files_.size(); ++i) {
    if (i == wholeFolderPlace_ && !wholeFolder_.empty()) {
      for (const FileBytes& file : folderFiles_) written.push_back(wholeFolder_ / file.path);
    }
    if (i < files_.size()) written.push_back(files_[i].path);
  }
  return written;
}

void SavePlan::Check() const {
  std::vector<std::filesystem::path> outputs;
  outputs.reserve(files_.size());
  for (const File& file : files_) outputs.push_back(file.path);
  std::vector<std::filesystem::path> wholeFolders;
  if (!wholeFolder_.empty()) wholeFolders.push_back(wholeFolder_);
  CheckOutputsSpareInputs(outputs, inputs_, wholeFolders);
}

void SavePlan::Commit(AtomicFileSet& files, ConversionHost& host) const {
  files.FollowWith(host, files_.size() + folderFiles_.size());
  for (std::size_t i = 0; i <= files_.size(); ++i) {
    if (i == wholeFolderPlace_ && !wholeFolder_.empty()) {
      const std::size_t folder = files.StageFolder(wholeFolder_, wholeFolderExtension_);
      for (const FileBytes& file : folderFiles_) {
        files.StageInFolder(folder, platform::PathBytes(file.path), file.bytes);
      }
    }
    if (i < files_.size()) files.Stage(files_[i].path, files_[i].bytes);
  }
  files.Commit();
}

namespace {

// What makes two paths the same file: the device and inode of a file that
// exists, else the path made absolute and canonical as far as it exists.
std::string FileIdentity(const std::filesystem::path& path) {
  platform::EntryInfo info;
  // An existing file is known by its device and inode, so two different paths to it compare equal.
  if (platform::LookThrough(path, info) == 0 && info.exists) {
    std::string identity = "i";
    identity += std::to_string(info.device);
    identity += ':';
    identity += std::to_string(info.inode);
    return identity;
  }
  std::error_code ignored;
  const std::filesystem::path canonical =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  // An empty identity means the path could not be resolved; callers skip such paths instead of
  // comparing them.
  if (canonical.empty()) return {};
  std::string identity = "p";
  identity += platform::PathBytes(canonical);
  return identity;
}

}  // namespace

void CheckOutputsSpareInputs(std::span<const std::filesystem::path> outputs,
                             std::span<const std::filesystem::path> inputs,
                             std::span<const std::filesystem::path> wholeFolders) {
  const auto refuse = [](const std::filesystem::path& output, std::string_view what,
                         const std::filesystem::path& other) {
    throw ConversionError("Nothing was saved: " + PathText(output) + " would overwrite the " + std::string(what) +
                          " " + PathText(other));
  };
  // A project library can hold thousands of files: each path is looked at
  // once and the comparisons go through a table.
  std::unordered_map<std::string, const std::filesystem::path*> inputIdentities;
  for (const std::filesystem::path& input : inputs) {
    if (input.empty()) continue;
    std::string identity = FileIdentity(input);
    // emplace keeps the first input for a repeated identity, so the error names that one.
    if (!identity.empty()) inputIdentities.emplace(std::move(identity), &input);
  }
  std::unordered_map<std::string, const std::filesystem::path*> outputIdentities;
  for (const std::filesystem::path& output : outputs) {
    std::string identity = FileIdentity(output);
    if (identity.empty()) continue;
    if (const auto input = inputIdentities.find(identity); input != inputIdentities.end()) {
      // An output that matches an input is refused before the duplicate check runs.
      refuse(output, "input", *input->second);
    }
    const auto [earlier, added] = outputIdentities.emplace(std::move(identity), &output);
    if (!added) refuse(output, "output", *earlier->second);
  }
  for (const std::filesystem::path& folder : wholeFolders) {
    const std::string identity = FileIdentity(folder);
    if (identity.empty()) continue;
    for (const auto* files : {&inputs, &outputs}) {
      for (const std::filesystem::path& file : *files) {
        // A file counts as in the folder when its parent has the folder's identity, so only direct
        // children are caught, not files in subfolders.
        if (!file.empty() && FileIdentity(FolderOf(file)) == identity) {
          refuse(folder, files == &inputs ? "input" : "output", file);
        }
      }
    }
  }
}

}  // namespace solvane

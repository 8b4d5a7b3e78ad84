#pragma once

// One save as a value: every file it writes with its bytes, the folder it
// replaces as a whole and the inputs no file may replace. Built once per
// "Salvar", checked once, then committed all or nothing.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file_set.h"
#include "conversion_host.h"
#include "file_bytes.h"

namespace solvane {

class SavePlan {
 public:
  // A file and its bytes, which the plan or the result they come from holds.
  struct File {
    std::filesystem::path path;
    std::string_view bytes;
  };

  SavePlan() = default;
  // Files may point into the plan's own bytes: a copy would point into the original.
  SavePlan(const SavePlan&) = delete;
  SavePlan& operator=(const SavePlan&) = delete;

  // Files replaced one by one, in the order given; `bytes` must outlive the plan.
  void Add(const std::filesystem::path& path, std::string_view bytes) { files_.push_back({path, bytes}); }
  void Add(FileBytes file);
  // The folder replaced as a whole: it then holds `files` (by name) and no
  // other file. Its place among the files is where it is set.
  void SetWholeFolder(const std::filesystem::path& folder, std::string_view extension, std::vector<FileBytes> files);
  // An input no file may replace.
  void SpareInput(const std::filesystem::path& input) { inputs_.push_back(input); }

  const std::vector<File>& files() const { return files_; }
  // Every file written, in the order of the save: the folder's files in its place.
  std::vector<std::filesystem::path> WrittenFiles() const;

  // Refuses the plan, before anything is written, when a file would replace
  // an input or another file, or the whole folder holds an input or another
  // file (CheckOutputsSpareInputs).
  void Check() const;
  // Stages every file in `files` (whose folders are made and locked),
  // following `host` for progress and cancel, and commits them.
  void Commit(AtomicFileSet& files, ConversionHost& host) const;

 private:
  std::vector<File> files_;
  std::filesystem::path wholeFolder_;
  std::string wholeFolderExtension_;
  std::size_t wholeFolderPlace_ = 0;
  std::vector<FileBytes> folderFiles_;
  std::vector<std::filesystem::path> inputs_;
  std::deque<std::string> ownBytes_;  // a deque keeps its strings in place as it grows
};

// Refuses, before anything is written, a save in which an output would
// replace an input or another output: ConversionError "Nothing was saved:
// <output> would overwrite the input <input>". A folder of `wholeFolders`
// is replaced as a whole: an input or another output in it is refused the
// same way.
void CheckOutputsSpareInputs(std::span<const std::filesystem::path> outputs,
                             std::span<const std::filesystem::path> inputs,
                             std::span<const std::filesystem::path> wholeFolders = {});

}  // namespace solvane

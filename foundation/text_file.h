#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output_line_list.h"

namespace solvane {

// Paths are the system's own file names from the user to the file call. Only
// where a path becomes text inside an output or a message is it turned into
// Windows-1252, with "?" for a character that has no Windows-1252 byte; that
// text never feeds a file call again.
std::string PathText(const std::filesystem::path& path);

// The system's reason for an errno value, in English whatever the locale
// ("No such file or directory").
std::string SystemReason(int error);

// Reads a whole input file and appends the NUL byte the scanner stops on.
// Anything but a regular file (after following links) is refused at once.
// Failures raise ConversionError "Cannot open file "<path>". <reason>".
std::string LoadInputFile(const std::filesystem::path& path);

// The message of a file that cannot be written: "Cannot create file <path>",
// then ": " and the system's reason when one is known.
std::string CannotCreateMessage(const std::filesystem::path& path, int error);

// A set of files replaced all or nothing. Each file is first written and
// synced to a temporary file in its target's directory; Commit() then renames
// them all over their targets. A replaced file keeps its permissions (and its
// group where the user may set it). When anything fails, every temporary file
// is removed and every target is left as it was; failures raise
// ConversionError with CannotCreateMessage.
class AtomicFileSet {
 public:
  AtomicFileSet() = default;
  ~AtomicFileSet();
  AtomicFileSet(const AtomicFileSet&) = delete;
  AtomicFileSet& operator=(const AtomicFileSet&) = delete;

  void Stage(const std::filesystem::path& path, std::span<const std::string_view> pieces);
  void Stage(const std::filesystem::path& path, std::string_view bytes);
  // A view's lines: every line, the last one too, ended by CR LF.
  void StageLines(const std::filesystem::path& path, const OutputLineList& lines);
  // Makes sure the folder `path` exists, for files staged in it afterwards. A
  // folder made here is removed again, when empty, if the set is not committed.
  void CreateDirectory(const std::filesystem::path& path);

  // Renames every staged file over its target. Should one rename fail, the
  // targets already replaced get their previous files back.
  void Commit();

 private:
  struct Staged {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::filesystem::path backup;  // a hard link to the previous file, when there was one
  };
  void RemoveTemporaries();
  std::vector<Staged> staged_;
  std::vector<std::filesystem::path> createdDirectories_;
};

// One file replaced atomically (an AtomicFileSet of one).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
void SaveLines(const std::filesystem::path& path, const OutputLineList& lines);

// True when `a` and `b` name the same file: the same device and inode when
// both exist, else the same canonical path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace solvane

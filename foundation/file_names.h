#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace solvane {

// File-name rules of the window's fields: "\" and "/" separate directories
// (":" too on Windows); the extension starts at the last "." after the last
// separator. An output path is joined by OutputFilePath.
bool IsPathSeparator(char c);
// The part after the last separator.
std::string_view ExtractFileName(std::string_view path);
// The directory part, with its trailing separator ("" when there is none).
std::string_view ExtractFilePath(std::string_view path);
// The extension with its dot, or "" when the name has none.
std::string_view ExtractFileExt(std::string_view path);
// `path` with its extension replaced by `extension` (which includes the dot).
std::string ChangeFileExt(std::string_view path, std::string_view extension);
// `path` without its extension.
std::string WithoutExtension(std::string_view path);

// The same rules on the system's file names (their native bytes).
std::filesystem::path NameWithoutExtension(const std::filesystem::path& path);
std::filesystem::path NameWithExtension(const std::filesystem::path& path, std::string_view extension);
std::filesystem::path FileNamePart(const std::filesystem::path& path);
std::filesystem::path DirectoryPart(const std::filesystem::path& path);

// What the window and the command line derive from a chosen input file: the
// output name, the file's name with `extension` in place of its own
// ("/proj/amp.s01" and ".pro" give "amp.pro"), and the folder it lies in,
// with its final separator ("/proj/").
struct DerivedNames {
  std::filesystem::path name;
  std::filesystem::path directory;
};
DerivedNames NamesFromInput(const std::filesystem::path& inputFile, std::string_view extension);

// The folder a file goes into: its path's parent, or "." (the working
// directory) for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// An output file: the directory, the name without its extension, and
// `extension`. A directory names a folder, so a separator is put after one
// that lacks it; an empty directory is the working directory.
std::filesystem::path OutputFilePath(const std::filesystem::path& directory, const std::filesystem::path& name,
                                     std::string_view extension);

}  // namespace solvane

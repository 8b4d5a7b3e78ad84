/*
 * Splits and rebuilds file names on their bytes: the name after the last separator, the folder
 * part up to and including it, and the extension from the name's last dot, with path helpers
 * converting through platform::PathBytes and PathFromBytes.
 */
#include "file_names.h"

#include "platform_text.h"

namespace solvane {
namespace {

std::size_t AfterLastSeparator(std::string_view path) {
  // Scans from the end and returns the index just past the last separator, or 0 when there is
  // none; "dir/a.sch" gives 4.
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i;
  }
  return 0;
}

std::size_t ExtensionStart(std::string_view path) {
  const std::size_t nameStart = AfterLastSeparator(path);
  const std::size_t dot = path.rfind('.');
  // A dot before the name's start belongs to a folder: "v1.2/board" has no extension, so the whole
  // length is returned, while ".sch" counts wholly as an extension.
  return dot != std::string_view::npos && dot >= nameStart ? dot : path.size();
}

}  // namespace

bool IsPathSeparator(char c) {
#ifdef _WIN32
  // On Windows a drive colon also separates, so "C:a.sch" gives the name "a.sch".
  return c == '\\' || c == '/' || c == ':';
#else
  return c == '\\' || c == '/';
#endif
}

std::string_view ExtractFileName(std::string_view path) { return path.substr(AfterLastSeparator(path)); }

std::string_view ExtractFilePath(std::string_view path) { return path.substr(0, AfterLastSeparator(path)); }

std::string_view ExtractFileExt(std::string_view path) { return path.substr(ExtensionStart(path)); }

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  std::string result(path.substr(0, ExtensionStart(path)));
  result += extension;
  return result;
}

std::string WithoutExtension(std::string_view path) { return ChangeFileExt(path, ""); }

std::filesystem::path NameWithoutExtension(const std::filesystem::path& path) {
  return platform::PathFromBytes(WithoutExtension(platform::PathBytes(path)));
}

std::filesystem::path NameWithExtension(const std::filesystem::path& path, std::string_view extension) {
  return platform::PathFromBytes(ChangeFileExt(platform::PathBytes(path), extension));
}

std::filesystem::path FileNamePart(const std::filesystem::path& path) {
  return platform::PathFromBytes(ExtractFileName(platform::PathBytes(path)));
}

std::filesystem::path DirectoryPart(const std::filesystem::path& path) {
  return platform::PathFromBytes(ExtractFilePath(platform::PathBytes(path)));
}

DerivedNames NamesFromInput(const std::filesystem::path& inputFile, std::string_view extension) {
  return {NameWithExtension(FileNamePart(inputFile), extension), DirectoryPart(inputFile)};
}

std::filesystem::path OutputFilePath(const std::filesystem::path& directory, const std::filesystem::path& name,
                                     std::string_view extension) {
  std::string path = platform::PathBytes(directory);
  // A separator is added only when the directory lacks one at its end; an empty directory leaves
  // the result relative.
  if (!path.empty() && !IsPathSeparator(path.back())) path += '/';
  path += WithoutExtension(platform::PathBytes(name));
  path += extension;
  return platform::PathFromBytes(path);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path();
  // A bare file name has an empty parent, so "." stands in for the current folder.
  return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace solvane

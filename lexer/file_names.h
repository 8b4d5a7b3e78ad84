#pragma once

#include <string>
#include <string_view>

namespace solvane {

// File-name rules of the window's fields: "\" and "/" separate directories
// (":" too on Windows); the extension starts at the last "." after the last
// separator. Paths are joined as they stand, nothing added between the pieces.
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

}  // namespace solvane

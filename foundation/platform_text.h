#pragma once

// Paths as text, and the system's reasons as text. A path's system text is
// what the code cuts and joins when it works on a name as text (an
// extension, a separator, a name written into a journal): on POSIX systems
// the path's own bytes, on Windows, whose paths are UTF-16, their UTF-8
// form. The separators and the dot are the same byte in both. Text taken
// from the command line and the environment is system text too.
// platform_text_posix.cpp and platform_text_windows.cpp hold the two forms.
#include <filesystem>
#include <string>
#include <string_view>

namespace solvane::platform {

std::string PathBytes(const std::filesystem::path& path);
std::filesystem::path PathFromBytes(std::string_view bytes);

// The reason for an errno value in English whatever the locale ("No such
// file or directory"), the same text on every system.
std::string ErrorText(int error);

}  // namespace solvane::platform

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace solvane::cli {

// Runs one conversion as the command line asks; returns the exit status
// (0 written, 1 conversion or save error, 2 bad command line). The arguments
// are system text (platform_text.h): the bytes given on POSIX systems, UTF-8
// on Windows.
int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& executableDir);

}  // namespace solvane::cli

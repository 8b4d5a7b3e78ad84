#pragma once

#include <string>
#include <vector>

namespace solvane::cli {

// Runs one conversion as the command line asks; returns the exit status
// (0 written, 1 conversion or save error, 2 bad command line).
int RunCli(const std::vector<std::string>& arguments, const std::string& executableDir);

}  // namespace solvane::cli

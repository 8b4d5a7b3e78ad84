#pragma once

#include <string>
#include <vector>

namespace solvane::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in `workingDir`, with the environment of the
// test plus `environment` entries ("NAME=value"), and collects its output.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir, const std::vector<std::string>& environment = {});

}  // namespace solvane::testing

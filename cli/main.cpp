#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_app.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::error_code ignored;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return solvane::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc),
                              executable.parent_path().string());
}

#include "settings_location.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace solvane {
namespace {

namespace fs = std::filesystem;

bool IsWritableDirectory(const fs::path& directory) {
  std::error_code error;
  return fs::is_directory(directory, error) && ::access(directory.c_str(), W_OK) == 0;
}

bool CanWriteFileIn(const fs::path& directory, const fs::path& file) {
  if (!IsWritableDirectory(directory)) return false;
  std::error_code error;
  return !fs::exists(file, error) || ::access(file.c_str(), W_OK) == 0;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void SeedFrom(const fs::path& target, const fs::path& executableDirectory) {
  std::error_code error;
  if (fs::exists(target, error)) return;
  const fs::path candidates[] = {
      executableDirectory / kSettingsFileName,
      (executableDirectory / ".." / "share" / "solvane" / kSettingsFileName).lexically_normal(),
  };
  for (const fs::path& source : candidates) {
    if (!fs::is_regular_file(source, error)) continue;
    fs::create_directories(target.parent_path(), error);
    if (fs::copy_file(source, target, error)) return;
  }
}

}  // namespace

SettingsEnvironment ProcessSettingsEnvironment() {
  return {EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME")};
}

fs::path ExecutableDirectory(const std::string& argv0) {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) return executable.parent_path();
  return fs::absolute(fs::path(argv0), error).parent_path();
}

fs::path LocateSettingsFile(const fs::path& executableDirectory, const SettingsEnvironment& environment) {
  const fs::path besideExecutable = executableDirectory / kSettingsFileName;
  if (CanWriteFileIn(executableDirectory, besideExecutable)) return besideExecutable;

  fs::path configHome = environment.xdgConfigHome;
  if (configHome.empty() || configHome.is_relative()) {
    if (environment.home.empty()) return besideExecutable;
    configHome = fs::path(environment.home) / ".config";
  }
  const fs::path userFile = configHome / "solvane" / kSettingsFileName;
  SeedFrom(userFile, executableDirectory);
  return userFile;
}

}  // namespace solvane

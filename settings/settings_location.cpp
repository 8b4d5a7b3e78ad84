#include "settings_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "settings.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

// A folder of the user's own that the program may keep its settings in: the
// user owns and can write it, and can write the settings file there.
bool IsOwnWritableFolder(const fs::path& directory, const fs::path& file, unsigned user) {
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != user) return false;
  return ::access(directory.c_str(), W_OK) == 0 && ::access(file.c_str(), W_OK) == 0;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFromPasswordDatabase(uid_t user) {
  const passwd* entry = ::getpwuid(user);
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// A user's file made from an older shipped copy gets the texts it lacks.
void SeedFrom(const fs::path& target, const fs::path& source) {
  std::error_code error;
  if (!IsRegularFile(source)) return;
  if (fs::exists(target, error)) {
    AddMissingLanguageTexts(target, source);
    return;
  }
  fs::create_directories(target.parent_path(), error);
  fs::copy_file(source, target, error);
}

}  // namespace

SettingsEnvironment ProcessSettingsEnvironment() {
  const uid_t user = ::geteuid();
  std::string home = EnvironmentValue("HOME");
  if (home.empty()) home = HomeFromPasswordDatabase(user);
  return {EnvironmentValue("XDG_CONFIG_HOME"), home, static_cast<unsigned>(user)};
}

fs::path ExecutableDirectory(const std::string& argv0) {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) return executable.parent_path();
  return fs::absolute(fs::path(argv0), error).parent_path();
}

fs::path InstalledSettingsFile(const fs::path& executableDirectory) {
  return (executableDirectory / SOLVANE_DATA_FROM_BIN / kSettingsFileName).lexically_normal();
}

fs::path LocateSettingsFile(const fs::path& executableDirectory, const SettingsEnvironment& environment) {
  const fs::path systemCopy = InstalledSettingsFile(executableDirectory);
  const bool installed = IsRegularFile(systemCopy);
  const fs::path besideExecutable = executableDirectory / kSettingsFileName;
  if (!installed && IsRegularFile(besideExecutable) &&
      IsOwnWritableFolder(executableDirectory, besideExecutable, environment.user)) {
    return besideExecutable;
  }

  fs::path configHome = environment.xdgConfigHome;
  if (configHome.empty() || configHome.is_relative()) {
    if (environment.home.empty()) return installed ? systemCopy : besideExecutable;
    configHome = fs::path(environment.home) / ".config";
  }
  const fs::path userFile = configHome / "solvane" / kSettingsFileName;
  SeedFrom(userFile, installed ? systemCopy : besideExecutable);
  return userFile;
}

}  // namespace solvane

/*
 * Decides which solvane.ini the program reads and writes. LocateSettingsFile prefers a writable
 * file beside an executable that has no installed system copy, and otherwise uses the per-user
 * file, which SeedFrom first creates or completes from the system copy or the file beside the
 * executable. ProcessSettingsEnvironment and ExecutableDirectory gather these inputs from the
 * running process. Every filesystem call here takes an error_code, so a failure only changes the
 * outcome and does not throw.
 */
#include "settings_location.h"

#include <system_error>

#include "platform_environment.h"
#include "platform_text.h"
#include "settings.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;

// The folder of the user's settings under %APPDATA%, as Windows programs name theirs.
constexpr const char* kApplicationFolder = "Solvane";

bool IsRegularFile(const fs::path& file) {
  std::error_code error;
  // On any error this returns false, so an unreadable path counts as no file.
  return fs::is_regular_file(file, error);
}

// A user's file made from an older shipped copy gets the texts it lacks.
void SeedFrom(const fs::path& target, const fs::path& source) {
  std::error_code error;
  if (!IsRegularFile(source)) return;
  // An existing user's file is only completed, never replaced by the shipped copy.
  if (fs::exists(target, error)) {
    AddMissingLanguageTexts(target, source);
    return;
  }
  // Errors are ignored: a failed copy leaves no user's file, which reads as defaults.
  fs::create_directories(target.parent_path(), error);
  fs::copy_file(source, target, error);
}

// The user's own settings file, or an empty path when there is no folder for it.
fs::path UserSettingsFile(const SettingsEnvironment& environment) {
  const fs::path appData = platform::PathFromBytes(environment.appData);
  // %APPDATA% is used only when it is absolute; an empty or relative value falls through to the
  // XDG rule.
  if (appData.is_absolute()) return appData / kApplicationFolder / kSettingsFileName;
  fs::path configHome = platform::PathFromBytes(environment.xdgConfigHome);
  // For example, XDG_CONFIG_HOME "cfg" with HOME "/home/u" gives
  // /home/u/.config/solvane/solvane.ini.
  if (configHome.empty() || configHome.is_relative()) {
    if (environment.home.empty()) return {};
    configHome = platform::PathFromBytes(environment.home) / ".config";
  }
  return configHome / "solvane" / kSettingsFileName;
}

}  // namespace

SettingsEnvironment ProcessSettingsEnvironment() {
  platform::UserFolders folders = platform::ProcessUserFolders();
  return {std::move(folders.xdgConfigHome), std::move(folders.home), folders.user, std::move(folders.appData)};
}

fs::path ExecutableDirectory(const std::string& argv0) {
  const fs::path executable = platform::RunningExecutable();
  if (!executable.empty()) return executable.parent_path();
  std::error_code error;
  // If this fails, absolute returns an empty path, so the result is empty too.
  return fs::absolute(platform::PathFromBytes(argv0), error).parent_path();
}

fs::path InstalledSettingsFile(const fs::path& executableDirectory) {
  return (executableDirectory / SOLVANE_DATA_FROM_BIN / kSettingsFileName).lexically_normal();
}

fs::path LocateSettingsFile(const fs::path& executableDirectory, const SettingsEnvironment& environment) {
  const fs::path systemCopy = InstalledSettingsFile(executableDirectory);
  const bool installed = IsRegularFile(systemCopy);
  const fs::path besideExecutable = executableDirectory / kSettingsFileName;
  // The installed test comes first, so a program with a system copy never settles beside its
  // executable, even when that folder is writable.
  if (!installed && IsRegularFile(besideExecutable) &&
      platform::IsOwnWritableFolder(executableDirectory, besideExecutable, environment.user)) {
    return besideExecutable;
  }

  const fs::path userFile = UserSettingsFile(environment);
  if (userFile.empty()) return installed ? systemCopy : besideExecutable;
  // The shipped copy is chosen the same way as the fallback on the line above.
  SeedFrom(userFile, installed ? systemCopy : besideExecutable);
  return userFile;
}

}  // namespace solvane

#pragma once

// What the process learns from the system about its user and itself, for
// the front ends and the settings' location: one form per system,
// platform_environment_posix.cpp and platform_environment_windows.cpp.
#include <filesystem>
#include <string>

namespace solvane::platform {

// The values that decide where a user's own files live, as system text
// (platform_text.h); empty when unset.
struct UserFolders {
  std::string xdgConfigHome;  // POSIX: $XDG_CONFIG_HOME
  std::string home;           // POSIX: $HOME, else the home in the password database
  unsigned user = 0;          // POSIX: the effective user id
  std::string appData;        // Windows: the user's roaming application data (%APPDATA%)
};
UserFolders ProcessUserFolders();

// The running program's own file, or an empty path when the system cannot say.
std::filesystem::path RunningExecutable();

// A folder of the user's own that a program may keep a file in: on POSIX
// systems the user owns it and may write it and the file; on Windows the
// folder's access rights let the user add a file and the file's let the
// user write it (Windows has no owner that decides).
bool IsOwnWritableFolder(const std::filesystem::path& folder, const std::filesystem::path& file, unsigned user);

}  // namespace solvane::platform

#pragma once

#include <filesystem>
#include <string>

namespace solvane {

inline constexpr const char* kSettingsFileName = "solvane.ini";

// The environment values that decide where a user's settings live.
struct SettingsEnvironment {
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME; empty when unset
  std::string home;           // $HOME; empty when unset
};

// The values of the running process.
SettingsEnvironment ProcessSettingsEnvironment();

// The directory of the running executable (from /proc/self/exe), or the
// directory part of `argv0` when that cannot be read.
std::filesystem::path ExecutableDirectory(const std::string& argv0);

// Where solvane.ini lives for a program in `executableDirectory`:
// - beside the executable, when that directory can be written to (and a
//   solvane.ini already there can be written too);
// - otherwise the per-user file $XDG_CONFIG_HOME/solvane/solvane.ini (an unset
//   or relative XDG_CONFIG_HOME means $HOME/.config). When that file does not
//   exist yet it is created as a copy of the solvane.ini beside the executable
//   or, failing that, of the installed one in <prefix>/share/solvane/, so the
//   languages shipped with the program are offered from the first start. A
//   failed copy is no error: a missing settings file reads as all defaults.
// Without a usable HOME either, the path beside the executable is returned.
std::filesystem::path LocateSettingsFile(const std::filesystem::path& executableDirectory,
                                         const SettingsEnvironment& environment);

}  // namespace solvane

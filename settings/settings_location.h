#pragma once

#include <filesystem>
#include <string>

namespace solvane {

inline constexpr const char* kSettingsFileName = "solvane.ini";

// The values of the process that decide where a user's settings live, as
// system text (platform_text.h).
struct SettingsEnvironment {
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME; empty when unset
  std::string home;           // $HOME, else the user's home from the password database; empty when neither
  unsigned user = 0;          // the effective user id
  std::string appData;        // Windows: the user's application data folder (%APPDATA%); empty elsewhere
};

// The values of the running process.
SettingsEnvironment ProcessSettingsEnvironment();

// The directory of the running executable (from /proc/self/exe, or the
// system's module name on Windows), or the directory part of `argv0` when
// that cannot be read.
std::filesystem::path ExecutableDirectory(const std::string& argv0);

// The system copy of solvane.ini that `cmake --install` puts in place for a
// program in `executableDirectory`: <prefix>/share/solvane/solvane.ini for
// <prefix>/bin (the relative way from the one to the other is the build's).
std::filesystem::path InstalledSettingsFile(const std::filesystem::path& executableDirectory);

// Where solvane.ini lives for a program in `executableDirectory`:
// - an installed program (its system copy, InstalledSettingsFile, is there)
//   keeps the user's file in $XDG_CONFIG_HOME/solvane/ and never writes
//   beside its executable, even when that directory could be written (root
//   running /usr/bin/solvane);
// - a portable copy or a build tree (a solvane.ini beside the executable, in
//   a directory the user owns and can write, the file writable too) keeps
//   its settings there;
// - anything else uses the user's file as well.
// The user's file is $XDG_CONFIG_HOME/solvane/solvane.ini (an unset or
// relative XDG_CONFIG_HOME means $HOME/.config); on Windows, where the
// environment has an absolute application data folder, it is
// %APPDATA%\Solvane\solvane.ini. When it does not exist yet
// it is created as a copy of the system copy of an installed program, or of
// the solvane.ini beside any other, so the languages shipped with the program
// are offered from the first start; a failed copy is no error, as a missing
// settings file reads as all defaults. When it exists, it gets the texts of
// that copy's languages that it lacks (AddMissingLanguageTexts): the keys a
// newer program added. Without any home directory there is no
// user's file: an installed program reads its system copy, any other the
// file beside its executable.
std::filesystem::path LocateSettingsFile(const std::filesystem::path& executableDirectory,
                                         const SettingsEnvironment& environment);

}  // namespace solvane

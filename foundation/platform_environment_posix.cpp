/*
 * Answers the environment questions on POSIX systems: the home and config folders from the
 * environment, the executable from /proc/self/exe, and folder ownership and write access through
 * stat and access.
 */
#include "platform_environment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace solvane::platform {
namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give "".
  return value ? value : "";
}

std::string HomeFromPasswordDatabase(uid_t user) {
  const passwd* entry = ::getpwuid(user);
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

UserFolders ProcessUserFolders() {
  const uid_t user = ::geteuid();
  std::string home = EnvironmentValue("HOME");
  // The password database entry of the effective user is read only when $HOME is unset or empty.
  if (home.empty()) home = HomeFromPasswordDatabase(user);
  return {EnvironmentValue("XDG_CONFIG_HOME"), home, static_cast<unsigned>(user), {}};
}

std::filesystem::path RunningExecutable() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // Wherever /proc/self/exe cannot be read, the result is an empty path.
  return error ? std::filesystem::path() : executable;
}

bool IsOwnWritableFolder(const std::filesystem::path& folder, const std::filesystem::path& file, unsigned user) {
  struct stat status {};
  // The folder must be a directory owned by `user`. access then checks write access on both the
  // folder and the file, so a file that does not exist yet gives false.
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != user) return false;
  return ::access(folder.c_str(), W_OK) == 0 && ::access(file.c_str(), W_OK) == 0;
}

}  // namespace solvane::platform

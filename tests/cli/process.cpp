/*
 * RunProcess runs a program through posix_spawn and waits for it, with stdin from /dev/null and
 * stdout and stderr sent to files in a temporary folder. It reads those files back into the result
 * and deletes the folder. The child's environment is this process's environment followed by the
 * given entries.
 */
#include "process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>

#include "golden.h"

extern char** environ;

namespace solvane::testing {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir, const std::vector<std::string>& environment) {
  const auto dir = MakeTempDir("process-output");
  const std::string outPath = (dir / "out").string();
  const std::string errPath = (dir / "err").string();

  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  for (const std::string& entry : environment) envStrings.push_back(entry);
  std::vector<char*> envp;
  // The pointers point into envStrings, so that vector must not grow or be changed until the spawn
  // is done.
  for (std::string& entry : envStrings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // argv[0] is the program path itself, ahead of the caller's arguments.
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

  ProcessResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal is reported like a shell does: SIGKILL (9) gives 137. If the
    // spawn fails, exitCode keeps its default of -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  std::filesystem::remove_all(dir);
  return result;
}

}  // namespace solvane::testing

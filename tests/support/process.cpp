/*
 * Runs test programs as child processes through posix_spawn, with stdin from /dev/null and stdout
 * and stderr sent to files in a temporary folder of their own. StartProcess builds the child's
 * argv and environment, spawns it and returns its pid and that folder. FinishProcess waits for the
 * pid, decodes the wait status, then reads back and deletes the two files; RunProcess chains the
 * two. ChildEnvironment merges the test's own environment with a list of changes, and
 * CliEnvironment puts fixed settings ahead of such a list.
 */
#include "process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "golden.h"

// The process's own environment, a null-terminated array that StartProcess copies as the base of
// each child's environment.
extern char** environ;

namespace solvane::testing {
namespace {

// "NAME" of "NAME=value", and of a bare "NAME".
std::string_view VariableName(std::string_view entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

// Keeps, in their order, the inherited entries whose name no change mentions, then appends each
// change that is the last for its name and carries '='. Example: inherited {PATH=/bin, LANG=x}
// with changes {LANG=C, LANG=de, HOME} gives {PATH=/bin, LANG=de}.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& inherited,
                                          const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (const std::string& entry : inherited) {
    const bool changed = std::any_of(changes.begin(), changes.end(), [&](const std::string& change) {
      return VariableName(change) == VariableName(entry);
    });
    // An inherited entry is dropped even when the change is a bare name; that is how a variable
    // gets removed.
    if (!changed) result.push_back(entry);
  }
  for (auto change = changes.begin(); change != changes.end(); ++change) {
    // The last change of a variable is the one that holds.
    const bool changedAgain = std::any_of(change + 1, changes.end(), [&](const std::string& later) {
      return VariableName(later) == VariableName(*change);
    });
    // A bare name only removes, so nothing is appended for it.
    if (!changedAgain && change->find('=') != std::string::npos) result.push_back(*change);
  }
  return result;
}

std::vector<std::string> CliEnvironment(const std::vector<std::string>& changes) {
  // Bare HOME and XDG_CONFIG_HOME remove those variables. Because ChildEnvironment lets the last
  // entry for a name win, any of these four that `changes` names again overrides the fixed one.
  std::vector<std::string> environment = {"SOURCE_DATE_EPOCH=1796653815", "LC_ALL=C", "HOME", "XDG_CONFIG_HOME"};
  environment.insert(environment.end(), changes.begin(), changes.end());
  return environment;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir, const std::vector<std::string>& environment) {
  return FinishProcess(StartProcess(program, arguments, workingDir, environment));
}

StartedProcess StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingDir, const std::vector<std::string>& environment) {
  // A folder of its own, so that programs may run side by side.
  static int startedCount = 0;
  // The counter gives each start its own folder, process-output-1, process-output-2 and so on, so
  // the out and err files of programs running side by side never collide.
  const auto dir = MakeTempDir("process-output-" + std::to_string(++startedCount));
  const std::string outPath = (dir / "out").string();
  const std::string errPath = (dir / "err").string();

  std::vector<std::string> inherited;
  for (char** e = environ; *e != nullptr; ++e) inherited.emplace_back(*e);
  std::vector<std::string> envStrings = ChildEnvironment(inherited, environment);
  std::vector<char*> envp;
  // envp and argv point into envStrings and argStrings, so those vectors must stay alive and
  // unchanged until posix_spawn returns. Both are locals that outlive the call.
  for (std::string& entry : envStrings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // argv[0] is the program path itself, followed by the caller's arguments.
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argStrings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads an empty stdin, so a program that asks for input sees end of file instead of
  // waiting.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The file actions run in the child, so the change of folder leaves the test's own working
  // folder untouched.
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

  StartedProcess started;
  // The folder is recorded even when the spawn fails, so FinishProcess still reads and removes it.
  started.outputDir = dir.string();
  pid_t pid = 0;
  // On failure pid keeps its default of -1, which FinishProcess takes to mean not started.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) started.pid = pid;
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

ProcessResult FinishProcess(const StartedProcess& process) {
  ProcessResult result;
  // For a process that never started, exitCode stays -1 and signal stays 0.
  if (process.pid > 0) {
    int status = 0;
    waitpid(process.pid, &status, 0);
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // A child ended by a signal gets 128 plus the signal number, so SIGKILL (9) gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::filesystem::path dir = process.outputDir;
  result.out = ReadBytes(dir / "out");
  result.err = ReadBytes(dir / "err");
  // The folder is removed only after both files have been read.
  std::filesystem::remove_all(dir);
  return result;
}

}  // namespace solvane::testing

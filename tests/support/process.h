#pragma once

#include <string>
#include <vector>

namespace solvane::testing {

struct ProcessResult {
  int exitCode = -1;  // 128 + the signal for a program a signal ended
  int signal = 0;     // the signal that ended it, or 0 when it exited
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in `workingDir` and collects its output.
// The program gets the environment of the test, changed by `environment`:
// "NAME=value" sets NAME (in place of an inherited NAME), and a bare "NAME"
// removes it. A test names every variable its outcome depends on, so the
// caller's settings (a locale, a time zone, SOURCE_DATE_EPOCH) cannot leak in.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDir, const std::vector<std::string>& environment = {});

// The same in two steps, for a test that acts on the program while it runs.
struct StartedProcess {
  int pid = -1;  // -1 when it could not be started
  std::string outputDir;  // where its stdout and stderr are collected
};
StartedProcess StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workingDir, const std::vector<std::string>& environment = {});
// Waits for it to end and collects its output.
ProcessResult FinishProcess(const StartedProcess& process);

// The environment of a solvane-cli run in the tests, followed by `changes`
// (which take precedence): a fixed clock, SOURCE_DATE_EPOCH at 7 Dec 2026
// 14:30:15 UTC; the C locale, so month names are English and messages reach
// the terminal as their Windows-1252 bytes; and no HOME or XDG_CONFIG_HOME,
// so the program reads the solvane.ini beside it and never a user's settings.
std::vector<std::string> CliEnvironment(const std::vector<std::string>& changes = {});

// The environment of the test as RunProcess hands it on after applying
// `changes`, one "NAME=value" entry per variable.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& inherited,
                                          const std::vector<std::string>& changes);

}  // namespace solvane::testing

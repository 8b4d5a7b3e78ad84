#include <clocale>
#include <csignal>
#include <string>
#include <vector>

#include "cli_app.h"
#include "platform_environment.h"
#include "platform_signals.h"

// The POSIX entry point; main_windows.cpp is Windows's.
int main(int argc, char** argv) {
  // The locale decides how text is printed; paths stay the bytes given.
  std::setlocale(LC_ALL, "");
  // A file-size limit then fails a write with an error the save reports,
  // instead of killing the process with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGINT, SIGTERM or SIGHUP during a save: every temporary file goes and
  // the run ends with 128 + the signal (RunCli); before it, the run ends at once.
  solvane::platform::RouteStopSignalsToSaves(solvane::platform::StopOutsideSave::ExitWithSignalCode);
  return solvane::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc),
                              solvane::platform::RunningExecutable().parent_path());
}

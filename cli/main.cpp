#include <clocale>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_app.h"
#include "platform_signals.h"

int main(int argc, char** argv) {
  // The locale decides how text is printed; paths stay the bytes given.
  std::setlocale(LC_ALL, "");
  // A file-size limit then fails a write with an error the save reports,
  // instead of killing the process with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // SIGINT, SIGTERM or SIGHUP during a save: every temporary file goes and
  // the run ends with 128 + the signal (RunCli); before it, the run ends at once.
  solvane::platform::RouteStopSignalsToSaves(solvane::platform::StopOutsideSave::ExitWithSignalCode);
  std::error_code ignored;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return solvane::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc),
                              executable.parent_path().string());
}

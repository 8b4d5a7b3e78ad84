#include <string>
#include <vector>

#include "cli_app.h"
#include "platform_environment.h"
#include "platform_signals.h"
#include "platform_windows.h"
#include "windows_console.h"

// The Windows entry point: the command line as the system holds it, UTF-16,
// whatever the user's code page, turned into UTF-8 (the system text of
// platform_text.h), so that any file name reaches the file calls whole.
int wmain(int argc, wchar_t** argv) {
  const solvane::cli::Utf8Console console;
  // Ctrl+C or Ctrl+Break, or a console closed, during a save: every
  // temporary file goes and the run ends with 128 + the signal (RunCli);
  // before it, the run ends at once.
  solvane::platform::RouteStopSignalsToSaves(solvane::platform::StopOutsideSave::ExitWithSignalCode);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(solvane::platform::Utf8FromWide(argv[i]));
  return solvane::cli::RunCli(arguments, solvane::platform::RunningExecutable().parent_path());
}

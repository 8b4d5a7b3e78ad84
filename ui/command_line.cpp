/*
 * Splits the desktop program's arguments into the help and version flags, the file list and at
 * most one error, and supplies the help text. Parsing is one left-to-right pass whose only state
 * is whether "--" has been seen.
 */
#include "command_line.h"

namespace solvane::ui {

GuiCommandLine ParseGuiCommandLine(const std::vector<std::string>& arguments) {
  GuiCommandLine result;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    // Empty arguments, arguments not starting with '-', a lone "-" and everything after "--" are
    // files, so "-x" is an option but "x-" is a file.
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      result.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      result.help = true;
    } else if (argument == "--version") {
      result.version = true;
    } else if (result.error.empty()) {
      result.error = "unknown option " + argument;
    }
  }
  return result;
}

const char* GuiUsageText() {
  return R"(Usage: solvane [options] [FILE...]

Opens Solvane's window, which converts Tango ASCII exports into a KiCad
project. Each FILE goes into the schematic or the PCB field by its first line
(";Tango-Schematic" or ";Tango-PCB"), as a file dropped on the window does.

Options:
  --help                show this help
  --version             show the version

Qt's own options (such as -platform NAME or -style NAME) are taken as well.
solvane-cli converts without a window.
)";
}

}  // namespace solvane::ui

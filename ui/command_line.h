#pragma once

#include <string>
#include <vector>

namespace solvane::ui {

// The desktop program's command line: solvane [--help] [--version] [FILE...].
struct GuiCommandLine {
  bool help = false;
  bool version = false;
  std::vector<std::string> files;  // each goes to the schematic or the PCB field
  std::string error;               // an option it does not know; empty when none
};

// `arguments` without the program's name. Run once on the raw arguments,
// before Qt needs a display, for --help and --version; then on what Qt leaves
// of them (its own options, such as -platform, taken out) for the files. After
// "--" every argument is a file.
GuiCommandLine ParseGuiCommandLine(const std::vector<std::string>& arguments);

const char* GuiUsageText();

}  // namespace solvane::ui

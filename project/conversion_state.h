#pragma once

// The state of the window's (or the command line's) conversion: the run the
// converters share, and the views of the six legacy files and of the report
// they write into. The window shows the views and lets the user edit them;
// the save writes them as they stand.
#include "output_line_list.h"
#include "run_state.h"

namespace solvane {

struct ConversionState : RunState {
  explicit ConversionState(ConversionHost& host) : RunState(host) {}

  OutputLineList schematicOut;  // .sch
  OutputLineList libraryOut;    // .lib
  OutputLineList boardOut;      // .brd
  OutputLineList moduleOut;     // .mod
  OutputLineList netlistOut;    // .net
  OutputLineList linkOut;       // .cmp
  OutputLineList statsOut;      // the report, never saved
};

}  // namespace solvane

#pragma once

#include <string>

#include "conversion_state.h"
#include "pcb_records.h"

namespace solvane::pcb {

// What the writer takes from the window besides the modules.
struct PcbWriterOptions {
  std::string projectBaseName;   // "Li" line of every library module
  bool noReferenceNames = false;  // board reference texts invisible
  bool noValues = false;          // board value texts invisible
};

// Writes the modules of `records` into the four PCB outputs of `state`: the
// frames of the footprint library, netlist and link file (their line 0 is
// replaced), one block per module in each (the board's appended after
// "$EndBOARD"), then the closings. Counts netlistComponentCount.
//
// Module placements are converted with the extent as it stands now. Every
// placement is converted before anything is written, so a placement outside
// 32 bits raises its error with the four outputs untouched.
void gerar_pcb(const PcbRecords& records, const PcbWriterOptions& options, ConversionState& state);

}  // namespace solvane::pcb

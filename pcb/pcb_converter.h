#pragma once

// Contract of the PCB converter; the implementation adds its private state,
// the record handlers (TangoPcb_tk...), the layer settings and the writer.
#include "conversion_state.h"

namespace solvane {

class PcbConverter {
 public:
  explicit PcbConverter(ConversionState& state);
  ~PcbConverter();

  // Convert PCB: the scan (varrer_pcb), then the writer (gerar_pcb). Reads
  // state.inputs (pcbFile, schematicFile, noReferenceNames, noValues) and writes
  // boardOut, moduleOut, netlistOut and linkOut.
  void b_conv_pcbClick();
};

}  // namespace solvane

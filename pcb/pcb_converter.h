#pragma once

// Contract of the PCB converter; the implementation adds its private state,
// the record handlers (TangoPcb_tk...), the layer settings and the writer.
#include "conversion_state.h"
#include "layer_mapping.h"

namespace solvane {

class PcbConverter {
 public:
  // `layers` is read at the moment each record needs it, so a change made
  // between two conversions takes effect at the next one.
  PcbConverter(ConversionState& state, const LayerMapping& layers);
  ~PcbConverter();

  // Convert PCB: the scan (varrer_pcb), then the writer (gerar_pcb). Reads
  // state.inputs (pcbFile, schematicFile, noReferenceNames, noValues) and writes
  // boardOut, moduleOut, netlistOut and linkOut.
  void b_conv_pcbClick();
};

}  // namespace solvane

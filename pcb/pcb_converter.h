#pragma once

// Contract of the PCB converter; the implementation adds its private state,
// the record handlers (TangoPcb_tk...), the layer settings and the writer.
#include <string>

#include "conversion_state.h"
#include "layer_mapping.h"
#include "pcb_records.h"

namespace solvane {

class TmwTangoLex;

class PcbConverter {
 public:
  // `layers` is read at the moment each record needs it, so a change made
  // between two conversions takes effect at the next one.
  PcbConverter(ConversionState& state, const LayerMapping& layers);
  ~PcbConverter();

  PcbConverter(const PcbConverter&) = delete;
  PcbConverter& operator=(const PcbConverter&) = delete;

  // Convert PCB: the scan (varrer_pcb), then the writer (gerar_pcb). Reads
  // state.inputs (pcbFile, schematicFile, projectName, noReferenceNames,
  // noValues) and writes boardOut, moduleOut, netlistOut and linkOut.
  //
  // With no PCB file chosen nothing is scanned and the records of an earlier
  // scan are dropped, so the writer adds only its frames and closings.
  // A ConversionError raised by the scan leaves with the PCB file, line number
  // and line text attached; the writer does not run then.
  //
  // Pads and drawing lines that belong to no component are left out of the
  // legacy files; a conversion that left any out ends with a warning to the
  // host (pcb::FreeItemsWarning), which says whether the .kicad_pcb keeps them.
  void b_conv_pcbClick();

  // The footprint and module records of the last scan.
  const pcb::PcbRecords& records() const { return records_; }

  // The board of the last conversion in KiCad's current s-expression format
  // (pcb::WriteKicadPcb): made from the records and the extent the modules
  // were placed with, and the text options and PCB name as they stand now.
  std::string KicadPcbText() const;

 private:
  // Returns false when no PCB file is chosen (nothing was done).
  bool varrer_pcb();
  void RecordLoop(TmwTangoLex& lexer, std::size_t inputSize);

  ConversionState& state_;
  const LayerMapping& layers_;
  pcb::PcbRecords records_;
  Extent placementExtent_;  // the extent gerar_pcb placed the modules with
};

}  // namespace solvane

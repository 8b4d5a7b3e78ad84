#pragma once

// The PCB converter: the reader (pcb_reader/) fills the board records, the
// legacy writers (board_writer/) turn them into the four output lists, the
// .kicad_pcb writer (kicad_writer/) into the current-format board.
#include <string>
#include <string_view>

#include "board_records.h"
#include "board_writer.h"
#include "layer_mapping.h"
#include "run_state.h"
#include "kicad_pcb_writer.h"

namespace solvane {

class PcbConverter {
 public:
  // `layers` is read at the moment each record needs it, so a change made
  // between two conversions takes effect at the next one.
  PcbConverter(RunState& state, pcb::BoardViews views, const LayerMapping& layers);
  ~PcbConverter();

  PcbConverter(const PcbConverter&) = delete;
  PcbConverter& operator=(const PcbConverter&) = delete;

  // Convert PCB: the scan (ScanBoard), then the writer (WriteBoardFiles). Reads
  // state.inputs (pcbFile, schematicFile, projectName, noReferenceNames,
  // noValues) and writes the four views.
  //
  // With no PCB file chosen nothing is scanned and the records of an earlier
  // scan are dropped, so the writer adds only its frames and closings.
  // A ConversionError raised by the scan leaves with the PCB file, line number
  // and line text attached; the writer does not run then.
  //
  // Pads and drawing lines that belong to no component are left out of the
  // legacy files; a conversion that left any out, or read Text or Arc
  // records, ends with a warning to the host (pcb::FreeItemsWarning), which
  // says whether the .kicad_pcb keeps them. When the .kicad_pcb is to be
  // written, items it would put beyond KiCad's range give a second warning
  // (layout::OutsideRangeWarning).
  void ConvertBoard();

  // The footprint and module records of the last scan.
  const pcb::BoardRecords& records() const { return records_; }

  // The board of the last conversion in KiCad's current s-expression format
  // (pcb::WriteKicadPcb): made from the records, modules where the legacy
  // board has them, and the text options and PCB name as they stand now.
  std::string KicadPcbText() const;
  // The same board written with `options` (KicadPcbOptionsFor, completed).
  std::string KicadPcbText(const pcb::KicadPcbOptions& options) const;
  // The options that board is written with. With a library name, every
  // footprint names its item in that library ("<library>:<footprint>"), as a
  // KiCad project's board does.
  pcb::KicadPcbOptions KicadPcbOptionsFor(std::string_view libraryName) const;

 private:
  void WriteScannedItems();
  void WarnOfItemsBeyondKicadRange();

  RunState& state_;
  pcb::BoardViews views_;
  const LayerMapping& layers_;
  pcb::BoardRecords records_;
};

}  // namespace solvane

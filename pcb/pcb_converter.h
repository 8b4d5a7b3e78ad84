#pragma once

// The PCB conversion: the reader (pcb_reader/) gives the board records, the
// legacy writers (board_writer/) turn them into the four legacy files, the
// .kicad_pcb writer (kicad_writer/) into the current-format board.
#include <exception>
#include <string>
#include <string_view>

#include "board_records.h"
#include "board_writer.h"
#include "kicad_pcb_writer.h"
#include "layer_mapping.h"
#include "read_context.h"

namespace solvane {

// What a PCB conversion made: the records read and the four files written
// from them. When an error stopped it, `error` holds it and the files hold
// what was written before it (see ConvertBoard).
struct BoardResult {
  pcb::BoardRecords records;
  pcb::BoardFiles files;
  std::exception_ptr error;
};

// The PCB conversion: the scan (ScanBoard), then the writers
// (WriteBoardFiles). Reads run.inputs (pcbFile, schematicFile, projectName,
// noReferenceNames, noValues, keepBoardItems) and `layers` as they stand.
//
// With no PCB file chosen nothing is scanned and the records are empty, so
// the writers add only their frames and closings.
// An error of the scan comes back in the result, a ConversionError with the
// PCB file, line number and line text attached; the board then holds its
// header and the items read before it, without end markers, and the other
// three files are empty.
//
// Pads and drawing lines that belong to no component are left out of the
// legacy files; a conversion that left any out, or read Text or Arc
// records, ends with a warning to the host (pcb::FreeItemsWarning), which
// says whether the .kicad_pcb keeps them. When the .kicad_pcb is to be
// written, items it would put beyond KiCad's range give a second warning
// (layout::OutsideRangeWarning).
BoardResult ConvertBoard(const ReadContext& run, const LayerMapping& layers);

// The options the .kicad_pcb of `inputs` is written with: the text options
// and the PCB name as they stand. With a library name, every footprint names
// its item in that library ("<library>:<footprint>"), as a KiCad project's
// board does.
pcb::KicadPcbOptions KicadPcbOptionsFor(const ConversionInputs& inputs, std::string_view libraryName = {});

// The board of a conversion in KiCad's current s-expression format
// (pcb::WriteKicadPcb), made from its records, modules where the legacy
// board has them. The records must still hold their board items.
std::string KicadPcbText(const pcb::BoardRecords& records, const pcb::KicadPcbOptions& options);

}  // namespace solvane

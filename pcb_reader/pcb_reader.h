#pragma once

#include "board_records.h"
#include "run_state.h"
#include "layer_mapping.h"

namespace solvane::pcb {

// The scan of a Tango PCB file: reads run.inputs.pcbFile into `records`
// and nothing else. Returns false, touching nothing, when no PCB file is
// chosen. Otherwise the records are cleared, the header inputs are taken
// (today's date from the host, the schematic file name), the file is loaded,
// its header checked (";Tango-PCB") and every record handed to its handler
// (Read...Record), with `layers` as they stand.
//
// The scan starts from run.extent and leaves the extent of the last Board
// record there (and in records.extent); the records' counts include the
// file's line count. Both hold however the scan ends: a ConversionError
// leaves with the PCB file, line number and line text attached, and the
// records keep what was read before it.
bool ScanBoard(const ReadContext& run, const LayerMapping& layers, BoardRecords& records);

}  // namespace solvane::pcb

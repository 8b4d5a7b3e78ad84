#pragma once

#include <exception>

#include "board_records.h"
#include "read_context.h"
#include "layer_mapping.h"

namespace solvane::pcb {

// What a scan read: the records, whether there was a file to read, and the
// error that stopped the scan, if one did.
struct BoardScan {
  BoardRecords records;
  bool scanned = false;
  std::exception_ptr error;
};

// The scan of a Tango PCB file: reads run.inputs.pcbFile into records and
// nothing else. With no PCB file chosen it reads nothing (`scanned` false)
// and the records are empty. Otherwise the header inputs are taken (today's
// date from the host, the schematic file name), the file is loaded, its
// header checked (";Tango-PCB") and every record handed to its handler
// (Read...Record), with `layers` as they stand.
//
// The scan starts from run.extent and leaves the extent of the last Board
// record there (and in records.extent); the records' counts include the
// file's line count. Both hold however the scan ends: an error (a
// ConversionError with the PCB file, line number and line text attached)
// comes back in the result, and the records keep what was read before it.
BoardScan ScanBoard(const ReadContext& run, const LayerMapping& layers);

}  // namespace solvane::pcb

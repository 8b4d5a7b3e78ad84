#pragma once

// The KiCad schematic (.sch, EESchema format 1), written from the records of a
// schematic scan.
#include <string>

#include "conversion_host.h"
#include "output_line_list.h"
#include "schematic_records.h"

namespace solvane {

// Writes the sheet items of `records` in their order: each header replaces the
// first line of `out` and appends the rest of itself; every other item is
// appended. The host gives the locale's month names for the header's date.
void WriteSchematic(const SchematicRecords& records, ConversionHost& host, OutputLineList& out);

// The header's date as the Date line shows it: "d mmm yyyy" with the host's
// month names, on one line.
std::string SheetDateText(const SheetHeader& header, ConversionHost& host);

// The schematic header of a Size record (see WriteSchematic).
void WriteSheetHeader(const SheetHeader& header, ConversionHost& host, OutputLineList& out);

// The closing line of a schematic whose scan and library both completed.
void EndSchematic(OutputLineList& out);

}  // namespace solvane

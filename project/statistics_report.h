#pragma once

#include "board_records.h"
#include "conversion_state.h"
#include "language_table.h"
#include "schematic_records.h"

namespace solvane {

// Builds the report of the last conversion run into state.statsOut: the one
// empty line of an emptied list, then 64 lines naming every file of the
// project with its line count, the elapsed times and the counters, worded by
// the texts ln01-ln45. The counts are the records' own: those the schematic
// conversion and the PCB conversion read in this run, null for a conversion
// that read nothing. Reads the clock once for the report time.
//
// A text whose placeholder does not fit its value raises ConversionError
// "Format '<text>' invalid or incompatible with argument"; the lines before
// it stay in the report.
void BuildReport(ConversionState& state, const LanguageTable& texts, const SchematicRecords* schematic,
                 const pcb::BoardRecords* board);

}  // namespace solvane

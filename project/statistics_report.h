#pragma once

#include "conversion_run.h"
#include "language_table.h"
#include "read_context.h"

namespace solvane {

// Builds the report of a conversion run into result.report: the one empty
// line of an emptied list, then 64 lines naming every file of the project
// with its line count, the elapsed times and the counters, worded by the
// texts ln01-ln45. The counts are the records' own: those the schematic
// conversion and the PCB conversion read in this run (a conversion the run
// skipped has empty records). Reads the clock once for the report time.
//
// A text whose placeholder does not fit its value raises ConversionError
// "Format '<text>' invalid or incompatible with argument"; the lines before
// it stay in the report.
void BuildReport(ConversionHost& host, const ConversionInputs& inputs, const LanguageTable& texts,
                 ConversionResult& result);

}  // namespace solvane

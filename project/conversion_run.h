#pragma once

#include "board_records.h"
#include "conversion_state.h"
#include "language_table.h"
#include "schematic_records.h"

namespace solvane {

// The two conversions a run drives; the conversion object gives the real
// converters, tests give scripted ones. Each returns the records it read,
// whose counts the report gives, or null when it read no file.
class ConversionSteps {
 public:
  virtual ~ConversionSteps() = default;
  virtual const SchematicRecords* ConvertSchematic() = 0;
  virtual const pcb::BoardRecords* ConvertBoard() = 0;
};

// "Converter", in this order: `saveEnabled` := false; the
// six file lists cleared (schematic, library, board, modules, netlist, link);
// startTime := now and descCounter := 1; the schematic conversion when the
// project name is not empty; schematicEndTime := now; the PCB conversion when
// the PCB name is not empty; pcbEndTime := now; the report, from the records
// of the conversions this run made (a conversion it skipped counts 0);
// `saveEnabled` := true.
//
// An error of a conversion escapes at once: after a schematic error neither
// time stamp is taken and neither the PCB conversion nor the report runs;
// after a PCB error pcbEndTime and the report are skipped. Saving stays
// disabled: the lists keep what was written until then, for reading only.
void RunConversion(ConversionState& state, const LanguageTable& texts, ConversionSteps& steps,
                   bool& saveEnabled);

}  // namespace solvane

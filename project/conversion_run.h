#pragma once

#include "conversion_state.h"
#include "language_table.h"

namespace solvane {

// The two conversions a run drives; the conversion object gives the real
// converters, tests give scripted ones.
class ConversionSteps {
 public:
  virtual ~ConversionSteps() = default;
  virtual void ConvertSchematic() = 0;
  virtual void ConvertBoard() = 0;
};

// "Converter", in this order: `saveEnabled` := false; every counter to 0; the
// six file lists cleared (schematic, library, board, modules, netlist, link);
// startTime := now and descCounter := 1; the schematic conversion when the
// project name is not empty; schematicEndTime := now; the PCB conversion when
// the PCB name is not empty; pcbEndTime := now; the report; `saveEnabled` :=
// true.
//
// An error of a conversion escapes at once: after a schematic error neither
// time stamp is taken and neither the PCB conversion nor the report runs;
// after a PCB error pcbEndTime and the report are skipped. Saving stays
// disabled: the lists keep what was written until then, for reading only.
void RunConversion(ConversionState& state, const LanguageTable& texts, ConversionSteps& steps,
                   bool& saveEnabled);

}  // namespace solvane

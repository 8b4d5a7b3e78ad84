#pragma once

#include <exception>

#include "board_records.h"
#include "date_time_text.h"
#include "language_table.h"
#include "output_line_list.h"
#include "pcb_converter.h"
#include "read_context.h"
#include "schematic_converter.h"

namespace solvane {

// The clock readings of a run, for its report.
struct RunTimes {
  LocalDateTime start;
  LocalDateTime schematicEnd;
  LocalDateTime pcbEnd;
};

// What one "Converter" run made: each side's records and legacy files (empty
// for a side the run skipped), and the report. The window shows the files and
// lets the user edit them; "Salvar" writes them as they stand.
//
// When an error stopped the run, `error` holds it: the files hold what was
// written up to it, for reading only, and the report is the one shown before.
struct ConversionResult {
  SchematicResult schematic;
  BoardResult board;
  OutputLineList report;
  RunTimes times;
  std::exception_ptr error;
};

// The two conversions a run drives; the conversion object gives the real
// converters, tests give scripted ones. Each returns what it made, an error
// included (see SchematicConverter::Convert, ConvertBoard).
class ConversionSteps {
 public:
  virtual ~ConversionSteps() = default;
  virtual SchematicResult ConvertSchematic(const ReadContext& run) = 0;
  virtual BoardResult ConvertBoard(const ReadContext& run) = 0;
};

// "Converter", in this order: the start time, the running description
// number at 1; the schematic conversion when the project name is not empty;
// the schematic's end time; the PCB conversion when the PCB name is not
// empty; the PCB's end time; the report, from the records and files this
// run made (a conversion it skipped counts 0). `extent` is the one the last
// run left, and this run leaves its own there.
//
// An error of a conversion stops the run at once: after a schematic error
// neither the PCB conversion nor the report runs; after a PCB error the
// report does not. The result then carries the error, the files written up
// to it, and `previousReport` as the report. An error of the report itself
// comes back the same way, with the report's lines written before it.
ConversionResult RunConversion(ConversionHost& host, const ConversionInputs& inputs, Extent& extent,
                               const LanguageTable& texts, ConversionSteps& steps,
                               OutputLineList previousReport = {});

}  // namespace solvane

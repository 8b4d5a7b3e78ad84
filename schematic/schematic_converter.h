#pragma once

// Contract of the schematic converter; the implementation adds its private
// state and the record handlers (TangoEsq_tk...).
#include "conversion_state.h"
#include "language_table.h"

namespace solvane {

class SchematicConverter {
 public:
  SchematicConverter(ConversionState& state, const LanguageTable& texts);
  ~SchematicConverter();

  // The schematic scan. Reads state.inputs (schematicFile, projectName,
  // perInstanceSymbols) and writes state.schematicOut and state.libraryOut.
  // Errors propagate as ConversionError with the file and line attached.
  void varrer_esq();
};

}  // namespace solvane

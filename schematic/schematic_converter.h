#pragma once

// The schematic converter: reads a Tango schematic into records, then writes
// the legacy KiCad schematic and its symbol library from them into the views
// it is given.
#include <string>

#include "language_table.h"
#include "output_line_list.h"
#include "run_state.h"
#include "schematic_reader.h"
#include "schematic_records.h"

namespace solvane {

// The two legacy schematic files' views the converter writes.
struct SchematicViews {
  OutputLineList& schematic;  // .sch
  OutputLineList& library;    // .lib
};

class SchematicConverter {
 public:
  SchematicConverter(RunState& state, SchematicViews views, const LanguageTable& texts);
  SchematicConverter(const SchematicConverter&) = delete;
  SchematicConverter& operator=(const SchematicConverter&) = delete;

  // The schematic conversion. Reads state.inputs (schematicFile, projectName,
  // perInstanceSymbols) and writes both views. Returns the records read, with
  // their counts; null, and nothing changed, when no schematic file is chosen.
  // Errors propagate as ConversionError with the file and line attached; the
  // views then hold the schematic written up to the error (without its
  // closing line) and the library of the symbols completed before it.
  const SchematicRecords* ConvertSchematic();

  // "V1.20" when the last scan gave every component instance its own symbol.
  const std::string& VersionMark() const;
  // The library symbols of the last scan, in the order they were first met.
  const SymbolList& Symbols() const { return records.symbols; }
  // Everything the last scan read: the sheet items, the symbols, the counts.
  const SchematicRecords& Records() const { return records; }

 private:
  void WriteOutputs(bool afterError);

  RunState& state;
  SchematicViews views;
  // Kept from one scan to the next: the sheet description and a pending wire label.
  SchematicReader reader;
  SchematicRecords records;
};

}  // namespace solvane

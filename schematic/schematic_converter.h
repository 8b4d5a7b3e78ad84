#pragma once

// The schematic converter: reads a Tango schematic into records, then writes
// the legacy KiCad schematic and its symbol library from them.
#include <exception>
#include <string>

#include "language_table.h"
#include "read_context.h"
#include "schematic_files.h"
#include "schematic_reader.h"
#include "schematic_records.h"

namespace solvane {

// What a schematic conversion made: the records read and the two files
// written from them. When an error stopped it, `error` holds it and the files
// hold what was written before it (see SchematicConverter::Convert).
struct SchematicResult {
  SchematicRecords records;
  SchematicFiles files;
  std::exception_ptr error;
};

class SchematicConverter {
 public:
  explicit SchematicConverter(const LanguageTable& texts);
  SchematicConverter(const SchematicConverter&) = delete;
  SchematicConverter& operator=(const SchematicConverter&) = delete;

  // The schematic conversion. Reads run.inputs (schematicFile, projectName,
  // perInstanceSymbols). Without a schematic file it reads nothing and the
  // result is empty. An error comes back in the result, a ConversionError
  // with the file and line attached when the scan raised it; the files then
  // hold the schematic written up to the error (without its closing line)
  // and the library of the symbols completed before it.
  SchematicResult Convert(const ReadContext& run);

 private:
  // Kept from one scan to the next: the sheet description and a pending wire label.
  SchematicReader reader;
};

// "V1.20" when the scan gave every component instance its own symbol.
const std::string& VersionMark(const SchematicRecords& records);

}  // namespace solvane

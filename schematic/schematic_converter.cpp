// The schematic conversion: the reader gives the records, the writers turn
// them into the .sch and .lib files.
#include "schematic_converter.h"

#include "label_places.h"
#include "library_writer.h"
#include "schematic_sheet_writer.h"

namespace solvane {

// The legacy .sch puts each label below its NAME attribute's point: a point
// it could not write stops the scan at the label's record.
SchematicConverter::SchematicConverter(const LanguageTable& texts)
    : reader(texts, [](std::int64_t namedY) { layout::LegacyLabelY(namedY); }) {}

const std::string& VersionMark(const SchematicRecords& records) {
  static const std::string kPerInstanceMark = "V1.20";
  static const std::string kNoMark;
  return records.perInstance == PerInstanceMode::perInstance ? kPerInstanceMark : kNoMark;
}

// The files are written from the records however the scan ended. The first
// error is the one reported: after a scan error, one from the library writer
// is dropped.
SchematicResult SchematicConverter::Convert(const ReadContext& run) {
  SchematicResult result;
  if (run.inputs.schematicFile.empty()) return result;
  SchematicScan scan = reader.ScanSchematic(run);
  result.records = std::move(scan.records);
  result.error = std::move(scan.error);
  WriteSchematic(result.records, run.host, result.files.schematic);
  try {
    WriteSymbolLibrary(result.records.symbols, result.files.library);
  } catch (...) {
    if (!result.error) result.error = std::current_exception();
  }
  if (!result.error) EndSchematic(result.files.schematic);
  return result;
}

}  // namespace solvane

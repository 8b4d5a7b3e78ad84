// The schematic conversion: the reader fills the records, the writers turn
// them into the .sch and .lib views.
#include "schematic_converter.h"

#include "conversion_error.h"
#include "coordinate_map.h"
#include "label_places.h"
#include "library_writer.h"
#include "schematic_sheet_writer.h"

namespace solvane {

// The legacy .sch puts each label below its NAME attribute's point: a point
// it could not write stops the scan at the label's record.
SchematicConverter::SchematicConverter(RunState& state, SchematicViews views, const LanguageTable& texts)
    : state(state), views(views), reader(ReadContextOf(state), texts, [](std::int64_t namedY) { layout::LegacyLabelY(namedY); }) {}

const std::string& SchematicConverter::VersionMark() const {
  static const std::string kPerInstanceMark = "V1.20";
  static const std::string kNoMark;
  return reader.Mode() == PerInstanceMode::perInstance ? kPerInstanceMark : kNoMark;
}

const SchematicRecords* SchematicConverter::ConvertSchematic() {
  // Without a file the last scan's records go too: a KiCad project or a
  // preview made after this run must not show an earlier design's sheet.
  records = SchematicRecords{};
  if (state.inputs.schematicFile.empty()) return nullptr;
  try {
    reader.ScanSchematic(records);
  } catch (...) {
    WriteOutputs(true);
    throw;
  }
  WriteOutputs(false);
  EndSchematic(views.schematic);
  return &records;
}

// The views from the records, however the scan ended. After an error the
// first error is the one reported, so a second one from the library writer
// is dropped.
void SchematicConverter::WriteOutputs(bool afterError) {
  views.schematic.Clear();
  views.library.Clear();
  WriteSchematic(records, state.host, views.schematic);
  if (!afterError) {
    WriteSymbolLibrary(records.symbols, views.library);
    return;
  }
  try {
    WriteSymbolLibrary(records.symbols, views.library);
  } catch (const ConversionError&) {
  }
}

}  // namespace solvane

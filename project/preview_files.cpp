/*
 * Turns the last conversion's records into drawings and SVG documents. Each half is gated on its
 * own name, so a half that was not converted gives an empty drawing and no document.
 */
#include "preview_files.h"

#include "board_preview.h"
#include "file_names.h"
#include "schematic_preview.h"
#include "svg_writer.h"

namespace solvane {

preview::DisplayList SchematicPreview(const Conversion& conversion) {
  if (conversion.inputs().projectName.empty()) return {};
  return preview::SchematicDisplayList(conversion.result().schematic.records);
}

preview::DisplayList BoardPreview(const Conversion& conversion) {
  const ConversionInputs& inputs = conversion.inputs();
  if (inputs.pcbName.empty()) return {};
  const pcb::BoardRecords& records = conversion.result().board.records;
  // The layout is computed from the records and the inputs' board paper on each call, and the two
  // text options are passed as the inputs hold them at that time.
  return preview::BoardDisplayList(records, layout::LayOutBoard(records, inputs.boardPaper),
                                   {inputs.noReferenceNames, inputs.noValues});
}

std::vector<FileBytes> PreviewDocuments(const Conversion& conversion, const std::filesystem::path& directory) {
  std::vector<FileBytes> documents;
  const ConversionInputs& inputs = conversion.inputs();
  // The schematic goes first, then the board: the order the documents are returned in.
  if (!inputs.projectName.empty()) {
    documents.push_back({OutputFilePath(directory, inputs.projectName, "-schematic.svg"),
                          preview::WriteSvg(SchematicPreview(conversion))});
  }
  if (!inputs.pcbName.empty()) {
    documents.push_back({OutputFilePath(directory, inputs.pcbName, "-board.svg"),
                          preview::WriteSvg(BoardPreview(conversion))});
  }
  return documents;
}

}  // namespace solvane

// The PCB conversion: the reader, then the writers.
#include "pcb_converter.h"

#include <stdexcept>
#include <string>

#include "board_page.h"
#include "conversion_error.h"
#include "file_names.h"
#include "free_items.h"
#include "pcb_reader.h"
#include "text_file.h"

namespace solvane {
namespace {

// Items the .kicad_pcb would put beyond KiCad's range are said, and so is
// whether the board was moved to bring them within it. A board that cannot
// be placed at all (a free item beyond 32 bits) says so when it is saved.
void WarnOfItemsBeyondKicadRange(const ReadContext& run, const pcb::BoardRecords& records) {
  layout::BoardPage page;
  try {
    page = layout::LayOutBoard(records, run.inputs.boardPaper).page;
  } catch (const ConversionError&) {
    return;
  }
  std::string warning = layout::OutsideRangeWarning(page);
  if (warning.empty()) return;
  run.host.ShowCoreWarning({CoreWarning::Kind::itemsOutsideRange, page.outsideRange, page.stillOutsideRange, {},
                            {}, std::move(warning)});
}

void WarnOfLeftOutItems(const ReadContext& run, const pcb::BoardRecords& records) {
  const bool keptInKicadPcb =
      (run.inputs.writeKicadPcb || run.inputs.writeKicadProject) && records.keepsBoardItems();
  const LeftOutItems leftOut{records.freePadCount(), records.freeLineCount(), keptInKicadPcb, records.textCount(),
                             records.arcCount()};
  const std::string warning =
      pcb::FreeItemsWarning(leftOut.pads, leftOut.lines, leftOut.keptInKicadPcb, leftOut.texts, leftOut.arcs);
  if (!warning.empty()) run.host.ShowLeftOutItems(leftOut, warning);
  if (keptInKicadPcb) WarnOfItemsBeyondKicadRange(run, records);
}

}  // namespace

BoardResult ConvertBoard(const ReadContext& run, const LayerMapping& layers) {
  BoardResult result;
  pcb::BoardScan scan = pcb::ScanBoard(run, layers);
  result.records = std::move(scan.records);
  pcb::BoardRecords& records = result.records;
  OutputLineList board;
  // The board's header and items, in file order; after a scan error, what
  // was read before it, without end markers.
  if (scan.scanned) pcb::WriteBoardItems(records, board);
  if (scan.error) {
    result.files.board = std::move(board);
    result.error = std::move(scan.error);
    return result;
  }
  if (scan.scanned) {
    pcb::WriteBoardEnd(board);
    // The legacy board has its items: a run that writes no .kicad_pcb needs
    // them no longer, and their memory serves the module writers.
    if (!run.inputs.keepBoardItems) records.DropBoardItems();
  }
  try {
    records.PlaceModules();
  } catch (ConversionError& error) {
    // A module placed outside 32 bits: the file is known, the record's line no longer.
    error.SetPlace(PathText(run.inputs.pcbFile), 0, "");
    result.files.board = std::move(board);
    result.error = std::current_exception();
    return result;
  }
  pcb::PcbWriterOptions options;
  options.projectBaseName = PathText(NameWithoutExtension(run.inputs.projectName));
  options.noReferenceNames = run.inputs.noReferenceNames;
  options.noValues = run.inputs.noValues;
  result.files = pcb::WriteBoardFiles(records, options, std::move(board));

  if (!run.inputs.keepBoardItems) records.DropBoardItems();
  WarnOfLeftOutItems(run, records);
  return result;
}

pcb::KicadPcbOptions KicadPcbOptionsFor(const ConversionInputs& inputs, std::string_view libraryName) {
  pcb::KicadPcbOptions options;
  options.noReferenceNames = inputs.noReferenceNames;
  options.noValues = inputs.noValues;
  options.title = PathText(NameWithoutExtension(inputs.pcbName));
  options.libraryName = libraryName;
  options.paper = inputs.boardPaper;
  return options;
}

std::string KicadPcbText(const pcb::BoardRecords& records, const pcb::KicadPcbOptions& options) {
  // Without its tracks and vias the board would look complete and be wrong.
  if (!records.keepsBoardItems()) throw std::logic_error("the board items of the conversion were not kept");
  return pcb::WriteKicadPcb(records, options);
}

}  // namespace solvane

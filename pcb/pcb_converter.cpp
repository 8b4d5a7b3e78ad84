// The PCB converter: the reader, then the writers.
#include "pcb_converter.h"

#include <stdexcept>
#include <string>

#include "board_page.h"
#include "board_writer.h"
#include "conversion_error.h"
#include "file_names.h"
#include "free_items.h"
#include "kicad_pcb_writer.h"
#include "pcb_reader.h"
#include "text_file.h"

namespace solvane {
PcbConverter::PcbConverter(RunState& state, pcb::BoardViews views, const LayerMapping& layers)
    : state_(state), views_(views), layers_(layers) {}

PcbConverter::~PcbConverter() = default;

// The four views start again, and the board gets its header and the items
// read, in file order.
void PcbConverter::WriteScannedItems() {
  for (OutputLineList* view : {&views_.board, &views_.modules, &views_.netlist, &views_.link}) {
    view->Clear();
  }
  pcb::WriteBoardItems(records_, views_.board);
}

void PcbConverter::ConvertBoard() {
  bool scanned = false;
  try {
    scanned = pcb::ScanBoard(ReadContextOf(state_), layers_, records_);
  } catch (const ConversionError&) {
    // The views hold what was read before the error: the board's header and
    // items, without end markers; the other three files empty.
    WriteScannedItems();
    throw;
  }
  if (scanned) {
    WriteScannedItems();
    pcb::WriteBoardEnd(views_.board);
    // The legacy board has its items: a run that writes no .kicad_pcb needs
    // them no longer, and their memory serves the module writers.
    if (!state_.inputs.keepBoardItems) records_.DropBoardItems();
  } else {
    // Another board's components must not appear as this conversion's result.
    records_.Clear();
  }
  try {
    records_.PlaceModules();
  } catch (ConversionError& error) {
    // A module placed outside 32 bits: the file is known, the record's line no longer.
    error.SetPlace(PathText(state_.inputs.pcbFile), 0, "");
    throw;
  }
  pcb::PcbWriterOptions options;
  options.projectBaseName = PathText(NameWithoutExtension(state_.inputs.projectName));
  options.noReferenceNames = state_.inputs.noReferenceNames;
  options.noValues = state_.inputs.noValues;
  pcb::WriteBoardFiles(records_, options, views_);

  if (!state_.inputs.keepBoardItems) records_.DropBoardItems();
  const bool keptInKicadPcb =
      (state_.inputs.writeKicadPcb || state_.inputs.writeKicadProject) && records_.keepsBoardItems();
  const LeftOutItems leftOut{records_.freePadCount(), records_.freeLineCount(), keptInKicadPcb, records_.textCount(),
                             records_.arcCount()};
  const std::string warning =
      pcb::FreeItemsWarning(leftOut.pads, leftOut.lines, leftOut.keptInKicadPcb, leftOut.texts, leftOut.arcs);
  if (!warning.empty()) state_.host.ShowLeftOutItems(leftOut, warning);
  if (keptInKicadPcb) WarnOfItemsBeyondKicadRange();
}

// Items the .kicad_pcb would put beyond KiCad's range are said, and so is
// whether the board was moved to bring them within it. A board that cannot
// be placed at all (a free item beyond 32 bits) says so when it is saved.
void PcbConverter::WarnOfItemsBeyondKicadRange() {
  layout::BoardPage page;
  try {
    page = layout::LayOutBoard(records_, state_.inputs.boardPaper).page;
  } catch (const ConversionError&) {
    return;
  }
  std::string warning = layout::OutsideRangeWarning(page);
  if (warning.empty()) return;
  state_.host.ShowCoreWarning({CoreWarning::Kind::itemsOutsideRange, page.outsideRange, page.stillOutsideRange, {},
                               {}, std::move(warning)});
}

pcb::KicadPcbOptions PcbConverter::KicadPcbOptionsFor(std::string_view libraryName) const {
  pcb::KicadPcbOptions options;
  options.noReferenceNames = state_.inputs.noReferenceNames;
  options.noValues = state_.inputs.noValues;
  options.title = PathText(NameWithoutExtension(state_.inputs.pcbName));
  options.libraryName = libraryName;
  options.paper = state_.inputs.boardPaper;
  return options;
}

std::string PcbConverter::KicadPcbText() const { return KicadPcbText(KicadPcbOptionsFor({})); }

std::string PcbConverter::KicadPcbText(const pcb::KicadPcbOptions& options) const {
  // Without its tracks and vias the board would look complete and be wrong.
  if (!records_.keepsBoardItems()) throw std::logic_error("the board items of the conversion were not kept");
  return pcb::WriteKicadPcb(records_, options);
}

}  // namespace solvane

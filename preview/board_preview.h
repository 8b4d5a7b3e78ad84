#pragma once

#include "board_records.h"
#include "display_list.h"
#include "kicad_pcb_writer.h"

namespace solvane::preview {

// The layer of the board preview that holds the drill holes, drawn last in
// the background colour.
inline constexpr std::string_view kHoleLayer = "Holes";

// The board of one PCB conversion as KiCad gets it in the .kicad_pcb (board
// units, Y down, every item moved as pcb::PlaceBoardOnPage moves the board
// onto its page), layer by KiCad layer name, back to front:
// - the outline: lines on Edge.Cuts, or the extent's rectangle when the
//   board has none (pcb::ExtentOutline);
// - tracks and graphic lines on their layer with their width, a line whose
//   layer has no mapping on Cmts.User;
// - pads at their module's placement, by shape and size: round as a disc,
//   rectangular as a filled rectangle, oval as a line as wide as its
//   narrow side; surface-mount pads on F.Cu, drilled pads on every copper
//   layer the board declares (no copper for a non-plated round pad no wider
//   than its hole, as in KiCad), their hole on the hole layer; free pads as the
//   footprints of their own the .kicad_pcb makes of them;
// - vias as discs on every copper layer, with their hole;
// - module drawing lines, and the reference and value texts on F.SilkS
//   (left out when `options` hides them).
// The copper layers the board declares are listed even when empty.
DisplayList BoardDisplayList(const pcb::BoardRecords& records, const pcb::KicadPcbOptions& options);

}  // namespace solvane::preview

#pragma once

#include <cstdint>
#include <string>

namespace solvane::pcb {

// The warning of a PCB conversion whose legacy board leaves out pads or
// component drawing lines that belong to no component (BoardRecords::AddFreePad,
// AddFreeLine): how many there are, and where they went: "kept as free pads
// (and graphic lines) in the .kicad_pcb" when that board is written, "not
// converted" otherwise. For example
//   "2 pads and 1 drawing line belong to no component: kept as free pads and
//    a graphic line in the .kicad_pcb"
// The board's Text and Arc records, which no writer converts, follow, after
// "; " when there is something before them: "3 texts and 1 arc not converted".
// Empty when nothing was left out.
std::string FreeItemsWarning(std::uint64_t pads, std::uint64_t lines, bool keptInKicadPcb, std::uint64_t texts = 0,
                             std::uint64_t arcs = 0);

}  // namespace solvane::pcb

#pragma once

#include <string>
#include <vector>

#include "board_records.h"
#include "kicad_footprint_names.h"
#include "kicad_pcb_writer.h"

namespace solvane::kicad {

// One footprint of the project's .pretty library.
struct LibraryFootprint {
  std::string reference;  // the board component it comes from (Windows-1252), as the board names it
  std::string name;       // its name in the library, also its file name without ".kicad_mod" (Windows-1252)
  std::string text;       // the .kicad_mod file (UTF-8, "\n" line ends)
};

// The footprints of one PCB conversion as library items: one per footprint
// the .kicad_pcb holds, in the board's order, each the same footprint the
// board places (at the origin, unturned), without nets, in KiCad 6's
// .kicad_mod form. Names are those of FootprintItemNames: unique ignoring
// case and legal in a KiCad library id and as file names; a board written
// with KicadPcbOptions::libraryName names its footprints by them.
// `options` gives the texts' visibility, as on the board.
std::vector<LibraryFootprint> WriteKicadFootprintLibrary(const pcb::BoardRecords& records,
                                                    const pcb::KicadPcbOptions& options);

}  // namespace solvane::kicad

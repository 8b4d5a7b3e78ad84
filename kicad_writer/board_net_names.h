#pragma once

// The names of the board's nets in the .kicad_pcb. The legacy files name a
// net by its Tango number ("N-3"); the current board takes, for each Tango
// net a pad carries (PadHasNet):
// - the name KiCad 6 gives the schematic's net of the same pins, when a
//   schematic is converted with the board and the two agree exactly on the
//   pins both hold (a component's reference and pin number against a
//   footprint's reference and pad name): every such pin of that schematic
//   net is a pad of this board net, and every such pad of this board net a
//   pin of that schematic net. "Update PCB from Schematic" then finds the
//   nets it expects. A board whose connections the schematic does not share
//   keeps them, and no pad ever changes its net;
// - else the name of the Tango Net record of its number;
// - else "N-<n>" (NetName).
// Names stay unique: a net whose Net record names a name taken already falls
// back to "N-<n>", and an "N-<n>" taken gets "_2", "_3", ...
#include <cstdint>
#include <map>
#include <string>

#include "board_records.h"
#include "sheet_connectivity.h"

namespace solvane::pcb {

// By Tango net number (Windows-1252 names). `schematic` may be null.
std::map<std::int32_t, std::string> BoardNetNames(const BoardRecords& records, const kicad::SheetNets* schematic);

}  // namespace solvane::pcb

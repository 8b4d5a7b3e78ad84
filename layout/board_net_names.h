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

namespace solvane::layout {

// Whether a pad carries its net into the .kicad_pcb: Tango net 0 is KiCad's
// "no net" (as in the legacy board, where net code 0 means unconnected), and
// KiCad keeps no net on a non-plated hole (MECA).
bool PadHasNet(const pcb::Pad& pad);

// "N-<net>": the legacy files' name of a net, which the .kicad_pcb keeps
// when nothing names it better.
std::string NetName(std::int32_t net);

// By Tango net number (Windows-1252 names). `schematic` may be null.
std::map<std::int32_t, std::string> BoardNetNames(const pcb::BoardRecords& records, const SheetNets* schematic);

}  // namespace solvane::layout

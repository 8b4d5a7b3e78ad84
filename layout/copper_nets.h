#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board_placement.h"
#include "board_records.h"

// The nets the .kicad_pcb gives copper tracks and vias. Tango keeps a net on
// pads only; KiCad expects one on every track and via, and reports a track
// without one as unconnected from its pads. A track takes the net of the pads
// it reaches through the tracks and vias it is connected to.
namespace solvane::layout {

// A pad with a net as the board file places it: its centre on the board and
// the shape and size it is written with (no rotation).
struct CopperPad {
  std::int64_t x = 0;  // board units
  std::int64_t y = 0;
  std::int32_t sizeX = 0;
  std::int32_t sizeY = 0;
  pcb::PadShape shape = pcb::PadShape::Round;
  bool throughHole = true;  // on every copper layer; otherwise on F.Cu only (SMD)
  std::int32_t net = 0;     // the Tango net, never 0
};

// The Tango net of every track (indexed as BoardRecords::tracks(); 0 for a
// track off copper or without a net) and of every via (as vias()).
struct CopperNets {
  std::vector<std::int32_t> tracks;
  std::vector<std::int32_t> vias;
};

// Connects the copper of a board:
// - an end of a track connects to a pad on its layer when the end lies inside
//   the pad's shape (through-hole pads are on every copper layer, SMD pads on
//   F.Cu), to a via when it lies within the via's diameter (vias are on every
//   copper layer), and to another track on its layer when it lies on that
//   track (within half its width of its centre line: ends that meet, and a
//   T-junction);
// - a via connects to what its centre lies on: a pad, or a track on any layer;
// - a pad connects to a track on its layers or a via its centre lies on (a
//   track that runs across the pad's centre), as KiCad itself connects them.
// Tracks and vias so connected form a group. A group whose pads all have one
// net gives that net to each of its tracks and vias; a group with no pad, or
// with pads of two or more nets, stays without a net.
// Items are found through a grid of cells sized from the board's area and
// item count, so a board costs time in proportion to its items. The result
// depends on the records only.
CopperNets ConnectCopper(const pcb::BoardRecords& records, std::span<const CopperPad> pads);

// The pads with a net (PadHasNet) of the modules and the free pads'
// footprints, placed as the .kicad_pcb places them: what ConnectCopper
// connects the tracks to.
std::vector<CopperPad> CopperPads(const pcb::BoardRecords& records, std::span<const FreeFootprint> freeFootprints);

}  // namespace solvane::layout

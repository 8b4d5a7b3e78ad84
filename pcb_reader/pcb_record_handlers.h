#pragma once

#include "board_records.h"
#include "layer_mapping.h"
#include "tango_lexer.h"

namespace solvane::pcb {

// What a record handler works on during one scan: the scanner standing on the
// record's keyword, the layer settings as they are at this moment, and the
// records it fills (the extent among them).
struct PcbScan {
  TmwTangoLex& lexer;
  const LayerMapping& layers;
  BoardRecords& records;
};

// Board: the extent that anchors the board coordinates of the records after it.
void TangoPcb_tkboard(PcbScan& scan);
// Line and TR: a board track, or a drawing line of a component's module.
void TangoPcb_tkline(PcbScan& scan);
// Via: a via on the component side.
void TangoPcb_tkvia(PcbScan& scan);
// Poly: a closed outline of straight segments.
void TangoPcb_tkpoly(PcbScan& scan);
// Comp: a footprint record and its module.
void TangoPcb_tkcomp(PcbScan& scan);
// Pad: a pad of the module its component number names.
void TangoPcb_tkpad(PcbScan& scan);
// Net: a net's name, for the current-format board. Text and Arc: counted only.
void TangoPcb_tknet(PcbScan& scan);
void TangoPcb_tktext(PcbScan& scan);
void TangoPcb_tkarc(PcbScan& scan);

}  // namespace solvane::pcb

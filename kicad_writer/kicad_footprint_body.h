#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board_placement.h"
#include "board_records.h"
#include "kicad_pcb_writer.h"
#include "kicad_uuid.h"
#include "sexpr_writer.h"

namespace solvane::pcb {

// The footprints of a board as both the .kicad_pcb and the footprint library
// write them, and the s-expression pieces those share.

// A net of the .kicad_pcb: its code and its name (Windows-1252).
struct BoardNet {
  std::int32_t code = 0;
  std::string name;
};

// Tango net number -> KiCad net, codes 1, 2, ... in ascending Tango order.
using NetCodes = std::map<std::int32_t, BoardNet>;

// "(layer "<name>")" of a legacy layer number.
void WriteLayer(kicad::SExpressionWriter& out, std::int32_t legacyLayer);
// A line item, "(<keyword> (start …) (end …) (layer …) (width …) (tstamp …))",
// moved by (dx, dy) board units.
void WriteLineItem(kicad::SExpressionWriter& out, std::string_view keyword, const BoardLine& line, kicad::ItemKind kind,
                   std::string_view componentNumber, std::uint32_t moduleIndex, std::uint64_t itemIndex,
                   std::int64_t dx = 0, std::int64_t dy = 0);

// One footprint of the board, in the board's order: every module, then every
// free pad's footprint. It refers into the records and the free footprints.
struct BoardFootprint {
  std::string_view reference;
  std::string_view value;
  std::string_view componentNumber;  // for the derived UUIDs; "0" for a free pad
  std::uint32_t index = 0;           // the footprint's place on the board, for the UUIDs
  std::int32_t x = 0;                // board units
  std::int32_t y = 0;
  const BoardModule* module = nullptr;  // its lines and pads; null for a free pad
  const Pad* freePad = nullptr;         // the one pad of a free pad's footprint
};

std::vector<BoardFootprint> BoardFootprints(const BoardRecords& records,
                                            std::span<const layout::FreeFootprint> freeFootprints);

// A footprint's contents after its head: description, tags, attribute,
// reference and value texts, drawing lines and pads, each item on a line of
// its own inside the footprint's list. Pads carry their net when `nets` has it.
void WriteFootprintBody(kicad::SExpressionWriter& out, const BoardFootprint& footprint, const NetCodes& nets,
                        const KicadPcbOptions& options);

}  // namespace solvane::pcb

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
#include "kicad_sexpr.h"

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

// "N-<net>": the legacy files' name of a net, which the .kicad_pcb keeps
// when nothing names it better (BoardNetNames).
std::string NetName(std::int32_t net);

inline void AppendPoint(std::string& out, std::string_view keyword, BoardPoint point) {
  AppendPoint(out, keyword, point.x.value, point.y.value);
}
void AppendLayer(std::string& out, std::int32_t legacyLayer);
// A line's opening, "(<keyword> (start …) (end …) (layer …) (width …) ", up
// to its UUID and closing parenthesis.
// The line is moved by (dx, dy) board units.
void AppendLineItem(std::string& out, std::string_view keyword, const BoardLine& line, std::int64_t dx = 0,
                    std::int64_t dy = 0);
void AppendUuid(std::string& out, ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                std::uint64_t itemIndex);

// One footprint of the board, in the board's order: every module, then every
// free pad's footprint. It refers into the records and the free footprints.
struct BoardFootprint {
  std::string_view reference;
  std::string_view value;
  std::string_view componentNumber;  // for the derived UUIDs; "0" for a free pad
  std::uint32_t index = 0;           // the footprint's place on the board, for the UUIDs
  std::int32_t x = 0;                // board units
  std::int32_t y = 0;
  const Tmodulo* module = nullptr;   // its lines and pads; null for a free pad
  const Tpad* freePad = nullptr;     // the one pad of a free pad's footprint
};

std::vector<BoardFootprint> BoardFootprints(const BoardRecords& records,
                                            std::span<const FreeFootprint> freeFootprints);

// A footprint's contents after its head: description, tags, attribute,
// reference and value texts, drawing lines and pads, each item on lines of
// its own starting with `indent`. Pads carry their net when `nets` has it.
void AppendFootprintBody(std::string& out, const BoardFootprint& footprint, const NetCodes& nets,
                         const KicadPcbOptions& options, std::string_view indent);

}  // namespace solvane::pcb

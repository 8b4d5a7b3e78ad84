#pragma once

// Where the .kicad_pcb puts the board: on which page, and how far it moves
// every item from where the legacy board has it. The .kicad_pcb writer and
// the board preview both place the board through PlaceBoardOnPage.
// - The page is the paper chosen in the settings, or else the smallest of
//   A4, A3, A2, A1 and A0 (landscape) whose drawing area (the page less
//   KiCad's 10 mm margins) holds every item of the board; A0 when none does.
// - A board the page holds is centred on it (the move a whole number of
//   tenths of an inch, so that the board keeps its grid).
// - A board too large for its page stays where the legacy board has it,
//   unless something then lies beyond KiCad's range: then it is centred on
//   the page all the same, which brings it within that range whenever its
//   extent allows.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board_records.h"

namespace solvane::pcb {

// KiCad reads a board coordinate only up to 0.7071 times the largest 32-bit
// number of nanometres (PCB_PARSER::parseBoardUnits, "the diagonal distance
// of the full screen ~1.5m") and clamps anything further: this many board
// units from the origin, 1518.5 mm.
inline constexpr std::int64_t kKicadCoordinateLimit = 597'829;

struct PaperSize {
  std::string_view name;
  std::int64_t width = 0;   // board units, landscape
  std::int64_t height = 0;
};

// A4 to A0, smallest first.
std::span<const PaperSize> BoardPapers();

// The paper of that name (as the settings file gives it, any letter case).
std::optional<PaperSize> BoardPaperNamed(std::string_view name);

struct BoardPage {
  PaperSize paper;
  std::int64_t shiftX = 0;  // board units added to every item's position
  std::int64_t shiftY = 0;
  // Footprints, tracks, vias and graphic lines with a point beyond KiCad's
  // range where the legacy board has them, and still beyond it after the move.
  std::uint64_t outsideRange = 0;
  std::uint64_t stillOutsideRange = 0;
};

// `chosenPaper` empty: the page the board's size asks for.
BoardPage PlaceBoardOnPage(const BoardRecords& records, std::string_view chosenPaper);

// The warning of a board with items beyond KiCad's range, for example
//   "3 board items lie beyond KiCad's coordinate range (1.5 m from the
//    origin): the .kicad_pcb moves the board to fit"
// Empty when nothing lies beyond it.
std::string OutsideRangeWarning(const BoardPage& page);

}  // namespace solvane::pcb

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board_records.h"

// Where the .kicad_pcb puts what the board records hold beyond the modules:
// pads and drawing lines that belong to no component, the outline drawn from
// the extent, the inner copper layers declared, the via drills and the module
// texts. The board writer and the board preview both read the board through
// these, so the preview shows what KiCad gets.
namespace solvane::layout {

// Legacy units, as the legacy board's own module texts and setup give them.
inline constexpr std::int32_t kModuleTextOffsetY = 2500;  // reference below, value above
inline constexpr std::int32_t kModuleTextSize = 500;
inline constexpr std::int32_t kModuleTextThickness = 120;  // TextModWidth
inline constexpr std::int32_t kModuleTextLayer = 21;       // F.SilkS

// Which of a footprint's two texts are hidden (the conversion's text options).
struct ModuleTextOptions {
  bool hideReferences = false;
  bool hideValues = false;
};
inline constexpr std::int32_t kOutlineWidth = 150;         // EdgeSegmWidth
inline constexpr std::int32_t kOutlineLayer = 27;          // Edge.Cuts

// A free pad as the footprint of its own that it becomes: a reference no
// component has, the pad's board position, and the pad at the footprint's origin.
struct FreeFootprint {
  std::string reference;
  std::int32_t x = 0;  // board units
  std::int32_t y = 0;
  pcb::Pad pad;
};

// "FP1", "FP2", ... in file order; a name a component already has is skipped.
std::vector<FreeFootprint> FreeFootprints(const pcb::BoardRecords& records);

// A drawing line that belongs to no component, placed on the board as the
// modules are.
pcb::BoardLine FreeBoardLine(const pcb::FreeLine& free, const Extent& extent);

// The highest inner copper layer any line uses, rounded up to an even count.
std::int32_t InnerLayerCount(const pcb::BoardRecords& records);

// Whether a graphic line of the board is on Edge.Cuts already.
bool HasOutline(const pcb::BoardRecords& records);

// The board extent as four lines on Edge.Cuts, its corners placed as every
// other point of the board; none for an extent without area.
std::vector<pcb::BoardLine> ExtentOutline(const Extent& extent);

// A via's drill: the legacy board's default 0.635 mm, or half the via's
// diameter when that is smaller.
std::int32_t ViaDrill(const pcb::BoardVia& via);

}  // namespace solvane::layout

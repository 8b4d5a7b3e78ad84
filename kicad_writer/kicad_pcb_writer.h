#pragma once

#include <map>
#include <string>

#include "board_records.h"

namespace solvane::kicad {
struct SheetNets;
}

namespace solvane::pcb {

// What the current-format board needs besides the records.
struct KicadPcbOptions {
  bool noReferenceNames = false;   // CB_sem_nomes: reference texts hidden
  bool noValues = false;           // CB_sem_valores: value texts hidden
  std::string title;               // title block, Windows-1252 (the PCB base name)
  // The footprint library the board's footprints come from, UTF-8 (the
  // project's library nickname). Empty: each footprint's library id is its
  // reference alone (":" written as "_"). Otherwise "<library>:<item>", the
  // library made a nickname by kicad::LibraryNickname and the item named by
  // kicad::FootprintItemNames, as the project's .pretty library holds it.
  std::string libraryName;
  // The schematic symbol of each footprint, by reference (Windows-1252): the
  // symbol's path in the project's schematic ("/<uuid>"). A footprint with
  // one is linked to that symbol, as "Update PCB from Schematic" links them,
  // and carries the properties KiCad gives a footprint of a root-sheet
  // symbol: "Sheetfile" (`sheetFile`, the schematic's file name, UTF-8) and
  // an empty "Sheetname".
  std::map<std::string, std::string> symbolPaths;
  std::string sheetFile;
  // The paper the settings file chooses for the board ("A3"); empty, or a
  // name it does not know, for the page the board's size asks for
  // (PlaceBoardOnPage).
  std::string paper;
  // The nets of the schematic converted with the board, whose names the
  // board's nets take where both agree (BoardNetNames); null without one.
  const kicad::SheetNets* schematicNets = nullptr;
};

// Whether a pad is written with its net: Tango net 0 is KiCad's "no net"
// (as in the legacy board, where net code 0 means unconnected), and KiCad
// keeps no net on a non-plated hole (MECA), so none is written there.
bool PadHasNet(const Tpad& pad);

// The version of the s-expression board format written: KiCad 6.0's, which
// KiCad 6 and every later version open.
inline constexpr std::string_view kKicadPcbVersion = "20211014";

// The board of one PCB conversion as a .kicad_pcb file (UTF-8, "\n" line
// ends), made from the conversion's records:
// - the page and the move PlaceBoardOnPage gives the board: every position
//   below is moved by it;
// - every module as a footprint on F.Cu at its position on the board, with
//   its reference and value texts, its drawing lines and its pads (round,
//   oval or rectangular; STD through-hole, MECA non-plated, SMD on the
//   component side; the pad's net where PadHasNet, named by BoardNetNames);
// - every pad that belongs to no component (BoardRecords::freePads) as a
//   footprint of its own at the pad's place, after the modules, in file
//   order: the pad at its origin with the same shape, size, drill, attribute
//   and net rules as a module's pads, the reference "FP1", "FP2", ... (a name
//   a component has is skipped) and an empty value;
// - the nets of all those pads, numbered 1, 2, ... in ascending Tango net order;
// - tracks on copper layers (legacy 0-15) as segments, tracks on other layers,
//   polygon outlines and drawing lines that belong to no component
//   (BoardRecords::freeLines) as graphic lines, vias as through vias;
//   segments and vias with the net ConnectCopper finds for them (copper_nets.h);
// - when none of those graphic lines is on Edge.Cuts, the records' extent as
//   a rectangle of four graphic lines on Edge.Cuts (the legacy board's edge
//   width, 0.381 mm), its corners placed as every other point; nothing for an
//   extent without area (no Board record).
// Modules stand where BoardRecords::PlaceModules placed them, as on the
// legacy board; free pads and free drawing lines are placed with the records'
// extent by the same conversion (ToBoardPoint).
// Layers are named by kKicadLayerNames; inner copper layers are declared up to
// the highest one used (rounded up to an even count, as KiCad requires).
// A via's drill is the legacy board's default 0.635 mm, or half the via's
// diameter when that is smaller.
// UUIDs are derived from the component numbers and indexes (DerivedUuid), so
// the same records always give the same bytes.
std::string WriteKicadPcb(const BoardRecords& records, const KicadPcbOptions& options);

}  // namespace solvane::pcb

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "conversion_host.h"
#include "coordinate_map.h"
#include "output_line_list.h"

namespace solvane {

// Statistics of one conversion run. Every counter is zeroed when a run starts.
struct Statistics {
  // Schematic.
  std::int32_t pinCount = 0;
  std::int32_t componentCount = 0;
  std::int32_t symbolCount = 0;
  std::int32_t arcCount = 0;
  std::int32_t wireCount = 0;
  std::int32_t symbolLineCount = 0;
  std::int32_t symbolPolygonCount = 0;
  std::int32_t busCount = 0;
  std::int32_t junctionCount = 0;
  std::int32_t noteTextCount = 0;
  std::int32_t rectangleCount = 0;
  std::int32_t schematicLineCount = 0;
  std::int32_t labelCount = 0;
  // PCB.
  std::int32_t pcbLineCount = 0;
  std::int32_t pcbComponentCount = 0;
  std::int32_t moduleLineCount = 0;
  std::int32_t trackCount = 0;
  std::int32_t viaCount = 0;
  std::int32_t pcbPolygonCount = 0;
  std::int32_t boardTextCount = 0;
  std::int32_t moduleArcCount = 0;
  std::int32_t netlistComponentCount = 0;
};

// What the user chose in the window (or on the command line), read by the
// converters at the moment they need it. Files, names and folders are the
// system's own file names; they become Windows-1252 text (PathText) only where
// they are written into an output.
struct ConversionInputs {
  std::filesystem::path schematicFile;     // FilenameEdit1
  std::filesystem::path projectName;       // Edit1, e.g. "board.pro"
  std::filesystem::path projectDirectory;  // DirectoryEdit1 (see OutputFilePath)
  bool perInstanceSymbols = false;          // CB_individuais
  std::filesystem::path pcbFile;           // FilenameEdit4
  std::filesystem::path pcbName;           // Edit2, e.g. "board.brd"
  std::filesystem::path pcbDirectory;      // DirectoryEdit2
  bool noReferenceNames = false;  // CB_sem_nomes
  bool noValues = false;          // CB_sem_valores
  // "Salvar" also writes <pcbDirectory><pcbBaseName>.kicad_pcb, the board in
  // KiCad's current format (the window's check box, the CLI's --kicad-pcb).
  bool writeKicadPcb = false;
  // "Salvar" also writes a whole KiCad 6 project into the project folder
  // (the window's check box, the CLI's --kicad-project): <name>.kicad_pro,
  // .kicad_sch, .kicad_sym, .pretty/, the two library tables and .kicad_pcb,
  // where <name> is the project's base name, or the board's without a
  // schematic. It takes the place of the board-only .kicad_pcb.
  bool writeKicadProject = false;
  // The PCB conversion keeps the tracks, polygon outlines and vias the
  // .kicad_pcb board is made from. A run that will never write that board
  // (the CLI without --kicad-pcb) clears this, and they are dropped once the
  // legacy board is written; the window keeps them, because its check box
  // may be ticked after the conversion.
  bool keepBoardItems = true;
  // The paper of the .kicad_pcb as the settings file chooses it ("A3", any
  // letter case); empty, or a paper other than A4-A0, for the smallest page
  // that holds the board.
  std::string boardPaper;
};

// The state both converters share. It lives as long as the window (or the
// command-line run): the extent, for one, survives from one conversion to the next.
struct ConversionState {
  explicit ConversionState(ConversionHost& host) : host(host) {}

  ConversionHost& host;
  ConversionInputs inputs;

  OutputLineList schematicOut;  // .sch
  OutputLineList libraryOut;    // .lib
  OutputLineList boardOut;      // .brd
  OutputLineList moduleOut;     // .mod
  OutputLineList netlistOut;    // .net
  OutputLineList linkOut;       // .cmp
  OutputLineList statsOut;      // the report, never saved

  Extent extent;
  Statistics stats;
  std::int32_t descCounter = 1;

  LocalDateTime startTime;
  LocalDateTime schematicEndTime;
  LocalDateTime pcbEndTime;
};

// What a reader uses of the run, and nothing more: the host (questions,
// messages, the clock), the user's choices, the extent it maps against and
// leaves for the next conversion, and the running number of component
// descriptions. Readers fill their own records; the views are the writers'.
struct ReadContext {
  ConversionHost& host;
  const ConversionInputs& inputs;
  Extent& extent;
  std::int32_t& descCounter;
};
inline ReadContext ReadContextOf(ConversionState& state) {
  return {state.host, state.inputs, state.extent, state.descCounter};
}

// The four legacy board files' views a board writer fills, and the count of
// netlist components it makes for the report.
struct BoardViews {
  OutputLineList& board;
  OutputLineList& modules;
  OutputLineList& netlist;
  OutputLineList& link;
  Statistics& stats;
};
inline BoardViews BoardViewsOf(ConversionState& state) {
  return {state.boardOut, state.moduleOut, state.netlistOut, state.linkOut, state.stats};
}

}  // namespace solvane

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "conversion_host.h"
#include "coordinate_map.h"

namespace solvane {

// What the user chose in the window (or on the command line), read by the
// converters at the moment they need it. Files, names and folders are the
// system's own file names; they become Windows-1252 text (PathText) only where
// they are written into an output.
struct ConversionInputs {
  std::filesystem::path schematicFile;     // the Tango schematic
  std::filesystem::path projectName;       // e.g. "board.pro"
  std::filesystem::path projectDirectory;  // see OutputFilePath
  bool perInstanceSymbols = false;          // a library symbol for every placed part
  std::filesystem::path pcbFile;           // the Tango PCB file
  std::filesystem::path pcbName;           // e.g. "board.brd"
  std::filesystem::path pcbDirectory;      // the board files' folder
  bool noReferenceNames = false;  // board reference texts hidden
  bool noValues = false;          // board value texts hidden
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

// What a conversion uses of its run, and nothing more: the host (questions,
// messages, the clock), the user's choices, the extent it maps against and
// leaves for the next conversion, and the run's running number of component
// descriptions.
struct ReadContext {
  ConversionHost& host;
  const ConversionInputs& inputs;
  Extent& extent;
  std::int32_t& descCounter;
};

}  // namespace solvane

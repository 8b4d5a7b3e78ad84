#pragma once

// The KiCad 6 project "Salvar" writes beside the legacy files when asked:
// what files it holds and where, made from the converters' records only.
#include <filesystem>
#include <string>
#include <vector>

#include "conversion_state.h"

namespace solvane {

class SchematicConverter;
class PcbConverter;

// A file of the project: where it goes and its bytes (UTF-8, "\n" line ends).
struct KicadProjectFile {
  std::filesystem::path path;
  std::string bytes;
};

struct KicadProjectLayout {
  std::filesystem::path directory;  // the project folder, as OutputFilePath joins it
  std::filesystem::path fileName;   // the name the files share, before its extension ("amp.pro")
  bool hasSchematic = false;        // .kicad_sch, .kicad_sym and sym-lib-table
  bool hasBoard = false;            // .kicad_pcb, .pretty/ and fp-lib-table
};

// Where the project goes: the project folder and base name when a schematic
// is converted (a project name is given), else the board's folder and base
// name; nothing (empty name) when neither is converted.
KicadProjectLayout KicadProjectLayoutOf(const ConversionInputs& inputs);

// The project's footprint folder, <directory><library nickname>.pretty (the
// nickname is the name itself unless it holds a character a library
// nickname may not).
std::filesystem::path KicadFootprintFolder(const KicadProjectLayout& layout);

// Every file of the project, in the order they are listed to the user:
// .kicad_pro, then .kicad_sch, .kicad_sym, sym-lib-table (with a schematic),
// then .kicad_pcb, fp-lib-table and the .pretty's footprints (with a board).
// The title block's date is written the way the legacy .sch writes it.
std::vector<KicadProjectFile> KicadProjectFiles(const ConversionState& state, const SchematicConverter& schematic,
                                                const PcbConverter& pcb);

}  // namespace solvane

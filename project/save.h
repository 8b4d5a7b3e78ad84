#pragma once

#include <span>
#include <string>
#include <vector>

#include "conversion_state.h"
#include "language_table.h"

namespace solvane {

// The six generated files that can be saved, in the order "Salvar" writes them.
enum class OutputFile { Schematic, Library, Board, Module, Netlist, Link };

OutputLineList& OutputList(ConversionState& state, OutputFile file);
// The file a list is saved to: the directory field, the base name and the
// extension joined as they stand (".sch", ".lib" under the project
// directory; ".brd", ".mod", ".net", ".cmp" under the PCB directory).
std::string OutputPath(const ConversionInputs& inputs, OutputFile file);

// Where the current-format board goes: <pcbDirectory><pcbBaseName>.kicad_pcb,
// next to the legacy board.
std::string KicadPcbPath(const ConversionInputs& inputs);

// The text of a view as the user left it, in UTF-8 with the lines separated
// by "\n" (what a text widget hands out).
struct EditedView {
  OutputFile file;
  std::string utf8Text;
};

// What a save wrote. After a failed save it tells what was written before it.
struct SaveResult {
  std::vector<std::string> writtenFiles;  // paths, in the order written
  bool schematicSaved = false;  // .pro, .sch and .lib written
  bool pcbSaved = false;        // .brd, .mod, .net and .cmp written
  bool kicadPcbSaved = false;   // .kicad_pcb written (when asked for)
};

// Puts the edited views of the files that will be saved into their lists,
// after checking every one of their lines: when a line holds a character
// that Windows-1252 cannot encode (or is not UTF-8), no list changes and
// ConversionError says which file, line and character, with the file and line
// attached as its place. Edits of files that will not be saved are ignored.
void TakeEditedViews(ConversionState& state, std::span<const EditedView> edits);

// "Salvar": when the project name is not empty the project file, .sch and
// .lib; then, when the PCB name is not empty, .brd, .mod, .net and .cmp; each
// from its list as it stands, every line ended by CR LF. Each file is replaced
// atomically; the first that cannot be written stops the save with
// ConversionError "Cannot create file <path>", leaving that file as it was.
// `progress` records each file as it is written.
void SaveOutputs(ConversionState& state, SaveResult& progress);

// The confirmation after a group of files: msg01, " Esquema" or " Pcb",
// CR LF, msg02.
std::string SchematicSavedText(const LanguageTable& texts);
std::string PcbSavedText(const LanguageTable& texts);

}  // namespace solvane

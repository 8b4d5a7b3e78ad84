#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "conversion_run.h"
#include "language_table.h"
#include "file_bytes.h"
#include "save_plan.h"

namespace solvane {

// The six generated files that can be saved, in the order "Salvar" writes them.
enum class OutputFile { Schematic, Library, Board, Module, Netlist, Link };

// A legacy file of a run's result.
OutputLineList& OutputList(ConversionResult& result, OutputFile file);
const OutputLineList& OutputList(const ConversionResult& result, OutputFile file);
// The file a list is saved to (OutputFilePath): ".sch", ".lib" under the
// project directory; ".brd", ".mod", ".net", ".cmp" under the PCB directory.
std::filesystem::path OutputPath(const ConversionInputs& inputs, OutputFile file);

// Where the current-format board goes: <pcbDirectory><pcbBaseName>.kicad_pcb,
// next to the legacy board.
std::filesystem::path KicadPcbPath(const ConversionInputs& inputs);

// The text of a view as the user left it, in UTF-8 with the lines separated
// by "\n" (what a text widget hands out).
struct EditedView {
  OutputFile file;
  std::string utf8Text;
};

// What a save wrote: everything, or nothing after a failure.
struct SaveResult {
  std::vector<std::filesystem::path> writtenFiles;  // in the order "Salvar" lists them
  bool schematicSaved = false;  // .pro, .sch and .lib written
  bool pcbSaved = false;        // .brd, .mod, .net and .cmp written
  bool kicadPcbSaved = false;   // .kicad_pcb written (when asked for)
  bool kicadProjectSaved = false;  // the KiCad 6 project written (when asked for)
  // Output folders that did not exist and were made for the save.
  std::vector<std::filesystem::path> createdFolders;
};

// Puts the edited views of the files that will be saved into the result's lists,
// after checking every one of their lines: when a line holds a character
// that Windows-1252 cannot encode (or is not UTF-8), no list changes and
// ConversionError says which file, line and character, with the file and line
// attached as its place. Edits of files that will not be saved are ignored.
void TakeEditedViews(ConversionResult& result, const ConversionInputs& inputs, std::span<const EditedView> edits);

// Files a front end saves together with the conversion's own (the command
// line's report, the previews), inputs of its own that no output may
// replace, and folders of its own that are made when missing (the previews').
struct SaveExtras {
  std::vector<FileBytes> files;
  std::vector<std::filesystem::path> inputs;
  std::vector<std::filesystem::path> folders;
};

// The folders of the legacy files that "Salvar" writes: the
// project folder when the project name is not empty, the PCB folder when the
// PCB name is not empty. They are made when missing.
std::vector<std::filesystem::path> OutputFolders(const ConversionInputs& inputs);

// Adds to `plan` the legacy files "Salvar" writes, in its order, each list
// of `result` as it stands: when the project name is not empty the project
// file (made now, reading the host's clock once), .sch and .lib; then, when
// the PCB name is not empty, .brd, .mod, .net and .cmp. The flags of `saved`
// tell which groups.
void PlanLegacyFiles(const ConversionInputs& inputs, ConversionHost& host, const ConversionResult& result,
                     SavePlan& plan, SaveResult& saved);

// "Created the folder <path>", one line per folder made for the save.
std::string CreatedFoldersText(const SaveResult& saved);

// The confirmation after a group of files: msg01, " Esquema" or " Pcb",
// CR LF, msg02.
std::string SchematicSavedText(const LanguageTable& texts);
std::string PcbSavedText(const LanguageTable& texts);
// The same after the KiCad 6 project: msg01, " KiCad 6+ (.kicad_pro)", CR LF, msg02.
std::string KicadProjectSavedText(const LanguageTable& texts);

}  // namespace solvane

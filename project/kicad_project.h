#pragma once

// The KiCad 6 project "Salvar" writes beside the legacy files when asked:
// what files it holds and where, made from the converters' records only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board_records.h"
#include "conversion_host.h"
#include "read_context.h"
#include "schematic_records.h"
#include "file_bytes.h"

namespace solvane {

// A file of the project: where it goes and its bytes (UTF-8, "\n" line ends).
using KicadProjectFile = FileBytes;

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

// The folder the project's files go into.
std::filesystem::path KicadProjectFolder(const KicadProjectLayout& layout);

// The steps KicadProjectFiles reports progress by: the sheet's layout and the
// schematic's files with a schematic, the footprints and the board's file
// with a board.
std::uint64_t KicadProjectSteps(const KicadProjectLayout& layout);

// One of the project's library tables: where it is written and what it
// holds before the save.
struct KicadLibraryTable {
  // "<folder>/sym-lib-table" (or fp-lib-table); when that is a link, the
  // file the link leads to, which is then replaced in its own folder and the
  // link kept.
  std::filesystem::path path;
  std::optional<std::string> existing;  // its bytes, when it exists
};

// The tables the project writes (the symbol table with a schematic, the
// footprint table with a board); `path` only, see ReadKicadTables.
// ConversionError "Nothing was saved: ..." for a table that is a link leading
// nowhere.
struct KicadLibraryTables {
  std::optional<KicadLibraryTable> symbols;
  std::optional<KicadLibraryTable> footprints;
};
KicadLibraryTables KicadTablePlaces(const KicadProjectLayout& layout);

// Fills `existing` of each table, read while the save holds the lock of the
// tables' folders (so that no other conversion changes them in between).
void ReadKicadTables(KicadLibraryTables& tables);

// The project's files. Its libraries are named after the project's name in
// UTF-8 (kicad::LibraryNickname), or the first free name after it
// (kicad::ChooseLibraryNickname) when that one belongs to another library in
// the tables; the tables keep every other entry (kicad::MergeLibraryTable).
struct KicadProject {
  // In the order they are listed to the user: .kicad_pro, then .kicad_sch,
  // .kicad_sym, sym-lib-table (with a schematic), then .kicad_pcb and
  // fp-lib-table (with a board).
  std::vector<KicadProjectFile> files;
  // <folder>/<nickname>.pretty with a board, and its footprints, each by its
  // file's name in the folder.
  std::filesystem::path footprintFolder;
  std::vector<KicadProjectFile> footprints;
  // What the user should know: a nickname other than the project's name, and
  // texts cut to what KiCad reads (Windows-1252).
  std::vector<CoreWarning> warnings;
};

// The project `layout` places (KicadProjectLayoutOf the same inputs), made
// from both conversions' records and the tables as they stand. ConversionError "Nothing was saved: ..." for a table that is not
// one KiCad reads. The title block's date is written the way the legacy .sch
// writes it. Tells the host its progress by KicadProjectSteps (BeginProgress,
// then Advance after each) and stops with RunCancelled between two steps
// when the host asks.
KicadProject KicadProjectFiles(const KicadProjectLayout& layout, const ConversionInputs& inputs,
                               ConversionHost& host, const SchematicRecords& schematic,
                               const pcb::BoardRecords& board, const KicadLibraryTables& tables);

// Cuts the texts of a KiCad file that KiCad would not read
// (kicad::CutTextsKicadCannotRead); returns how many were cut.
std::size_t FitForKicad(std::string& bytes);
// The warning after `count` texts were cut.
std::string TextsCutWarning(std::size_t count);
// The same with its count, for a host that words it itself.
CoreWarning TextsCutNotice(std::size_t count);

}  // namespace solvane

/*
 * Builds the KiCad project's file set in memory from the converted schematic and board records.
 * The layout decides the folder and base name. KicadTablePlaces and ReadKicadTables find and load
 * any existing library tables, and KicadProjectFiles merges this project's library entry into them
 * and renders every file. The sheet is laid out before the footprints are made, so the board can
 * link to the schematic's symbols and nets. The caller gets paths with bytes, the footprint files
 * for the .pretty folder, and warnings; nothing here writes to disk.
 */
#include "kicad_project.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "conversion_error.h"
#include "coordinate_map.h"
#include "file_names.h"
#include "kicad_footprint_library.h"
#include "kicad_library_table.h"
#include "kicad_line_limit.h"
#include "kicad_pcb_writer.h"
#include "kicad_project_files.h"
#include "kicad_schematic_writer.h"
#include "kicad_symbol_writer.h"
#include "pcb_converter.h"
#include "platform_files.h"
#include "platform_text.h"
#include "text_file.h"
#include "windows1252.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using kicad::LibraryTableKind;

fs::path InFolder(const KicadProjectLayout& layout, std::string_view extension) {
  return OutputFilePath(layout.directory, layout.fileName, extension);
}

// A file of the project's folder whose whole name is given (UTF-8).
fs::path NamedInFolder(const KicadProjectLayout& layout, const std::string& utf8Name) {
  // Joins the whole name, byte for byte, to the folder's path bytes (taken with an empty name and
  // extension), so no extension is added to it.
  return platform::PathFromBytes(platform::PathBytes(OutputFilePath(layout.directory, "", "")) + utf8Name);
}

// Where a table is written: the table itself, or the file a link in its
// place leads to.
KicadLibraryTable TablePlace(const KicadProjectLayout& layout, std::string_view fileName) {
  KicadLibraryTable table;
  table.path = OutputFilePath(layout.directory, fileName, "");
  platform::EntryInfo info;
  // A link is followed to its resolved target, so the table is written through it. A link that
  // resolves to nothing raises ConversionError before anything is saved.
  if (platform::LookAt(table.path, info) == 0 && info.isLink) {
    std::error_code error;
    const fs::path target = fs::canonical(table.path, error);
    if (error) {
      throw ConversionError("Nothing was saved: " + PathText(table.path) +
                            " is a link that leads to no file; the library table is written through the link");
    }
    table.path = target;
  }
  return table;
}

// The parsed existing table of one kind, if there is one.
std::optional<kicad::LibraryTable> ParsedTable(const std::optional<KicadLibraryTable>& table,
                                               LibraryTableKind kind) {
  // No table, or no existing text loaded by ReadKicadTables, means a fresh table will be written.
  // Existing text that does not parse stops the whole project, so that file is not overwritten.
  if (!table || !table->existing) return std::nullopt;
  std::optional<kicad::LibraryTable> parsed = kicad::ParseLibraryTable(*table->existing, kind);
  if (!parsed) {
    throw ConversionError("Nothing was saved: " + PathText(table->path) + " is not a library table (" +
                          std::string(kicad::TableKeyword(kind)) + ") that KiCad reads; it is left as it is");
  }
  return parsed;
}

// The table to write: the existing one with the project's entry merged in,
// or a table of that entry alone.
std::string TableText(const std::optional<KicadLibraryTable>& table, const std::optional<kicad::LibraryTable>& parsed,
                      LibraryTableKind kind, const std::string& nickname, const std::string& descr) {
  // parsed is set only when table and its existing text are set, so dereferencing table here
  // relies on that.
  if (parsed) return kicad::MergeLibraryTable(*table->existing, *parsed, kind, nickname, descr);
  return kind == LibraryTableKind::Symbol ? kicad::WriteSymbolLibraryTable(nickname, descr)
                                          : kicad::WriteFootprintLibraryTable(nickname, descr);
}

std::string NicknameWarning(const std::string& wanted, const std::string& chosen) {
  return "The library nickname \"" + Utf8ToWindows1252Lossy(wanted) +
         "\" belongs to another library in this folder's library tables: this project's libraries are \"" +
         Utf8ToWindows1252Lossy(chosen) + "\" (" + Utf8ToWindows1252Lossy(chosen) + ".kicad_sym, " +
         Utf8ToWindows1252Lossy(chosen) + ".pretty)";
}

}  // namespace

KicadProjectLayout KicadProjectLayoutOf(const ConversionInputs& inputs) {
  KicadProjectLayout layout;
  layout.hasSchematic = !inputs.projectName.empty();
  layout.hasBoard = !inputs.pcbName.empty();
  if (layout.hasSchematic) {
    layout.directory = inputs.projectDirectory;
    layout.fileName = inputs.projectName;
  } else if (layout.hasBoard) {
    layout.directory = inputs.pcbDirectory;
    layout.fileName = inputs.pcbName;
  }
  return layout;
}

std::uint64_t KicadProjectSteps(const KicadProjectLayout& layout) {
  // Two progress steps per side, one for each stepDone call that KicadProjectFiles makes for that
  // side; a project with both sides counts 4.
  return (layout.hasSchematic ? 2 : 0) + (layout.hasBoard ? 2 : 0);
}

fs::path KicadProjectFolder(const KicadProjectLayout& layout) { return FolderOf(InFolder(layout, ".kicad_pro")); }

KicadLibraryTables KicadTablePlaces(const KicadProjectLayout& layout) {
  KicadLibraryTables tables;
  // With neither name set, the file name is empty and no tables are placed; KicadProjectFiles
  // returns an empty project in the same case.
  if (layout.fileName.empty()) return tables;
  if (layout.hasSchematic) tables.symbols = TablePlace(layout, "sym-lib-table");
  if (layout.hasBoard) tables.footprints = TablePlace(layout, "fp-lib-table");
  return tables;
}

void ReadKicadTables(KicadLibraryTables& tables) {
  for (std::optional<KicadLibraryTable>* table : {&tables.symbols, &tables.footprints}) {
    if (!*table) continue;
    platform::EntryInfo info;
    // Anything but a file (a folder in its place) cannot be replaced: the save says so.
    if (platform::LookThrough((*table)->path, info) != 0 || !info.isRegular) continue;
    std::string bytes = LoadInputFile((*table)->path);
    bytes.pop_back();  // the scanner's NUL
    (*table)->existing = std::move(bytes);
  }
}

KicadProject KicadProjectFiles(const KicadProjectLayout& layout, const ConversionInputs& inputs,
                               ConversionHost& host, const SchematicRecords& schematic,
                               const pcb::BoardRecords& board, const KicadLibraryTables& tables) {
  KicadProject project;
  if (layout.fileName.empty()) return project;
  // The name without its extension, as UTF-8, used for the KiCad file names, the schematic title
  // and the library nickname.
  const std::string name = PathUtf8(NameWithoutExtension(layout.fileName));
  // Progress by the project's steps: the sheet's layout and the footprints,
  // then the schematic's files and the board's; the host may stop between.
  host.BeginProgress(KicadProjectSteps(layout));
  const auto stepDone = [&host] {
    host.Advance(1);
    ThrowIfCancelled(host);
  };

  // Both tables are parsed before any file is built, so a table that cannot be read throws before
  // any rendering work.
  const std::optional<kicad::LibraryTable> symbolTable = ParsedTable(tables.symbols, LibraryTableKind::Symbol);
  const std::optional<kicad::LibraryTable> footprintTable =
      ParsedTable(tables.footprints, LibraryTableKind::Footprint);
  std::vector<kicad::ExistingTable> existing;
  if (symbolTable) existing.push_back({LibraryTableKind::Symbol, &*symbolTable});
  if (footprintTable) existing.push_back({LibraryTableKind::Footprint, &*footprintTable});
  // The chosen nickname must not clash with another library in either table. When it differs from
  // the default nickname for the name, a libraryNickname warning carries both.
  const std::string library = kicad::ChooseLibraryNickname(name, existing);
  const std::string descr = kicad::OwnerDescription(name, library);
  if (library != kicad::LibraryNickname(name)) {
    project.warnings.push_back({CoreWarning::Kind::libraryNickname, 0, 0,
                                Utf8ToWindows1252Lossy(kicad::LibraryNickname(name)), Utf8ToWindows1252Lossy(library),
                                NicknameWarning(kicad::LibraryNickname(name), library)});
  }

  project.files.push_back({InFolder(layout, ".kicad_pro"), kicad::WriteKicadProjectFile(name)});

  std::vector<kicad::LibraryFootprint> footprints;
  // symbolPaths, sheetFile and schematicNets are added below only when a schematic exists.
  pcb::KicadPcbOptions boardOptions = KicadPcbOptionsFor(inputs, library);
  // The board's footprints are linked to the schematic's symbols of the same
  // reference, so "Update PCB from Schematic" finds them in place, and its
  // nets take the schematic's names where both agree.
  layout::SheetLayout sheet;
  layout::SheetNets nets;
  if (layout.hasSchematic) {
    sheet = layout::LayOutSheet(schematic);
    boardOptions.symbolPaths = kicad::KicadSymbolPaths(sheet);
    boardOptions.sheetFile = name + ".kicad_sch";
    if (layout.hasBoard) {
      // boardOptions keeps a pointer to nets. Nets lives until this function returns, which is
      // after every use of boardOptions.
      nets = layout::NetsOf(schematic, sheet);
      boardOptions.schematicNets = &nets;
    }
    stepDone();
  }
  if (layout.hasBoard) {
    // Made before the schematic is written, because the schematic's symbols name their footprints
    // by reference as "library:name".
    footprints = kicad::WriteKicadFootprintLibrary(board, boardOptions);
    stepDone();
  }

  if (layout.hasSchematic) {
    kicad::KicadSchematicOptions options;
    options.libraryName = library;
    options.title = name;
    for (const kicad::LibraryFootprint& footprint : footprints) {
      // Footprint names are Windows-1252 and are converted to UTF-8. emplace keeps the first
      // footprint when two share a reference.
      options.footprints.emplace(footprint.reference, library + ":" + Windows1252ToUtf8(footprint.name));
    }
    project.files.push_back(
        {InFolder(layout, ".kicad_sch"), kicad::WriteKicadSchematic(schematic, sheet, options)});
    project.files.push_back({NamedInFolder(layout, kicad::LibraryFileName(LibraryTableKind::Symbol, library)),
                             kicad::WriteKicadSymbolLibrary(schematic.symbols)});
    // Relies on KicadTablePlaces having filled tables for this same layout; tables.symbols is
    // dereferenced without a check.
    project.files.push_back(
        {tables.symbols->path, TableText(tables.symbols, symbolTable, LibraryTableKind::Symbol, library, descr)});
    stepDone();
  }
  if (layout.hasBoard) {
    project.files.push_back({InFolder(layout, ".kicad_pcb"), KicadPcbText(board, boardOptions)});
    project.files.push_back({tables.footprints->path, TableText(tables.footprints, footprintTable,
                                                                LibraryTableKind::Footprint, library, descr)});
    project.footprintFolder = NamedInFolder(layout, kicad::LibraryFileName(LibraryTableKind::Footprint, library));
    project.footprints.reserve(footprints.size());
    for (kicad::LibraryFootprint& footprint : footprints) {
      // Each footprint's path is only its file name, relative to footprintFolder.
      project.footprints.push_back(
          {platform::PathFromBytes(Windows1252ToUtf8(footprint.name) + ".kicad_mod"), std::move(footprint.text)});
    }
    stepDone();
  }

  // Texts longer than KiCad reads on one line are cut in every file, footprints included, once all
  // files are built. One warning reports the total.
  std::size_t cut = 0;
  for (KicadProjectFile& file : project.files) cut += FitForKicad(file.bytes);
  for (KicadProjectFile& file : project.footprints) cut += FitForKicad(file.bytes);
  if (cut > 0) project.warnings.push_back(TextsCutNotice(cut));
  return project;
}

std::size_t FitForKicad(std::string& bytes) { return kicad::CutTextsKicadCannotRead(bytes); }

CoreWarning TextsCutNotice(std::size_t count) {
  return {CoreWarning::Kind::textsCut, count, 0, {}, {}, TextsCutWarning(count)};
}

std::string TextsCutWarning(std::size_t count) {
  // Wording follows the count: 1 gives "1 text was ... it", and 3 gives "3 texts were ... them".
  return IntText(static_cast<std::int64_t>(count)) + (count == 1 ? " text was" : " texts were") +
         " longer than KiCad reads on one line (" + IntText(static_cast<std::int64_t>(kicad::kKicadMaxLineBytes)) +
         " bytes): the KiCad files hold " + (count == 1 ? "it" : "them") + " cut to " +
         IntText(static_cast<std::int64_t>(kicad::kKicadTextCutBytes)) + " bytes";
}

}  // namespace solvane

#include "kicad_project.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "file_names.h"
#include "kicad_footprint_library.h"
#include "kicad_pcb_writer.h"
#include "kicad_project_files.h"
#include "kicad_schematic_writer.h"
#include "kicad_symbol_writer.h"
#include "pcb_converter.h"
#include "schematic_converter.h"
#include "text_file.h"
#include "windows1252.h"

namespace solvane {
namespace {

std::filesystem::path InFolder(const KicadProjectLayout& layout, std::string_view extension) {
  return OutputFilePath(layout.directory, layout.fileName, extension);
}

// The project's own libraries are named after their nickname in the library
// tables, which is the base name with the characters a nickname may not hold
// replaced.
std::filesystem::path LibraryFile(const KicadProjectLayout& layout, std::string_view extension) {
  const std::string nickname = kicad::LibraryNickname(PathText(NameWithoutExtension(layout.fileName)));
  return OutputFilePath(layout.directory, "", "").native() + Windows1252ToUtf8(nickname) + std::string(extension);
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

std::filesystem::path KicadFootprintFolder(const KicadProjectLayout& layout) {
  return LibraryFile(layout, ".pretty");
}

std::vector<KicadProjectFile> KicadProjectFiles(const ConversionState& state, const SchematicConverter& schematic,
                                                const PcbConverter& pcb) {
  const KicadProjectLayout layout = KicadProjectLayoutOf(state.inputs);
  std::vector<KicadProjectFile> files;
  if (layout.fileName.empty()) return files;
  const std::string name = PathText(NameWithoutExtension(layout.fileName));
  const std::string library = kicad::LibraryNickname(name);

  files.push_back({InFolder(layout, ".kicad_pro"), kicad::WriteKicadProjectFile(name)});

  std::vector<kicad::LibraryFootprint> footprints;
  pcb::KicadPcbOptions boardOptions = pcb.KicadPcbOptionsFor(library);
  // The board's footprints are linked to the schematic's symbols of the same
  // reference, so "Update PCB from Schematic" finds them in place, and its
  // nets take the schematic's names where both agree.
  kicad::SheetLayout sheet;
  kicad::SheetNets nets;
  if (layout.hasSchematic) {
    sheet = kicad::LayOutSheet(schematic.Records());
    boardOptions.symbolPaths = kicad::KicadSymbolPaths(sheet);
    boardOptions.sheetFile = name + ".kicad_sch";
    if (layout.hasBoard) {
      nets = kicad::NetsOf(schematic.Records(), sheet);
      boardOptions.schematicNets = &nets;
    }
  }
  if (layout.hasBoard) footprints = kicad::WriteFootprintLibrary(pcb.records(), boardOptions);

  if (layout.hasSchematic) {
    kicad::KicadSchematicOptions options;
    options.libraryName = library;
    options.title = name;
    for (const kicad::LibraryFootprint& footprint : footprints) {
      options.footprints.emplace(footprint.reference, library + ":" + footprint.name);
    }
    files.push_back(
        {InFolder(layout, ".kicad_sch"), kicad::WriteKicadSchematic(schematic.Records(), sheet, options)});
    files.push_back({LibraryFile(layout, ".kicad_sym"), kicad::WriteKicadSymbolLibrary(schematic.Records().symbols)});
    files.push_back({OutputFilePath(layout.directory, "sym-lib-table", ""), kicad::WriteSymbolLibraryTable(name)});
  }
  if (layout.hasBoard) {
    files.push_back({InFolder(layout, ".kicad_pcb"), pcb.KicadPcbText(boardOptions)});
    files.push_back({OutputFilePath(layout.directory, "fp-lib-table", ""), kicad::WriteFootprintLibraryTable(name)});
    const std::filesystem::path folder = KicadFootprintFolder(layout);
    for (kicad::LibraryFootprint& footprint : footprints) {
      files.push_back({folder / (Windows1252ToUtf8(footprint.name) + ".kicad_mod"), std::move(footprint.text)});
    }
  }
  return files;
}

}  // namespace solvane

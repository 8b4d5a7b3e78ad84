/*
 * Maps the six legacy outputs to their result lists and paths, takes edited views back into those
 * lists, and adds the files to a save plan. The first two outputs are gated on the project name,
 * the rest on the PCB name. PlanLegacyFiles reads each list as it stands, so edits count only when
 * TakeEditedViews ran before it.
 */
#include "save.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "conversion_error.h"
#include "coordinate_map.h"
#include "file_names.h"
#include "platform_files.h"
#include "platform_text.h"
#include "project_file.h"
#include "text_file.h"
#include "windows1252.h"

namespace solvane {
namespace {

constexpr std::array kSchematicFiles = {OutputFile::Schematic, OutputFile::Library};
constexpr std::array kPcbFiles = {OutputFile::Board, OutputFile::Module, OutputFile::Netlist,
                                  OutputFile::Link};

// Per file, in OutputFile order: its extension.
constexpr std::array<std::string_view, 6> kExtensions = {".sch", ".lib", ".brd", ".mod", ".net", ".cmp"};

// Relies on the enum order: every file from Board on is a PCB file.
bool OnPcbSide(OutputFile file) { return file >= OutputFile::Board; }

bool WillBeSaved(const ConversionInputs& inputs, OutputFile file) {
  return !(OnPcbSide(file) ? inputs.pcbName : inputs.projectName).empty();
}

// Splits on "\n" only and keeps a final empty piece: "a\nb\n" gives "a", "b" and "", and an empty
// text gives one empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

[[noreturn]] void ThrowUnencodable(const std::filesystem::path& path, std::size_t lineNumber,
                                   std::string_view utf8Line, const Windows1252Failure& failure) {
  std::string message = "Nothing was saved: line " + IntText(static_cast<std::int64_t>(lineNumber)) +
                        " of " + PathText(path);
  message += failure.malformedUtf8 ? " is not valid UTF-8"
                                   : " holds the character " + CodePointName(failure.character) +
                                         ", which Windows-1252 cannot encode";
  ConversionError error(message);
  // The place carries the line through the lossy conversion, since its exact text is what could
  // not be encoded.
  error.SetPlace(PathText(path), static_cast<std::int64_t>(lineNumber), Utf8ToWindows1252Lossy(utf8Line));
  throw error;
}

}  // namespace

const OutputLineList& OutputList(const ConversionResult& result, OutputFile file) {
  switch (file) {
    case OutputFile::Schematic: return result.schematic.files.schematic;
    case OutputFile::Library: return result.schematic.files.library;
    case OutputFile::Board: return result.board.files.board;
    case OutputFile::Module: return result.board.files.modules;
    case OutputFile::Netlist: return result.board.files.netlist;
    case OutputFile::Link: return result.board.files.link;
  }
  // Reached only for a value outside the six enumerators, for example one made by a cast.
  throw std::invalid_argument("no such output file");
}

OutputLineList& OutputList(ConversionResult& result, OutputFile file) {
  // The non-const overload reuses the switch; the cast only removes the const that std::as_const
  // added.
  return const_cast<OutputLineList&>(OutputList(std::as_const(result), file));
}

std::filesystem::path OutputPath(const ConversionInputs& inputs, OutputFile file) {
  const bool pcb = OnPcbSide(file);
  return OutputFilePath(pcb ? inputs.pcbDirectory : inputs.projectDirectory,
                        pcb ? inputs.pcbName : inputs.projectName, kExtensions[static_cast<std::size_t>(file)]);
}

std::filesystem::path KicadPcbPath(const ConversionInputs& inputs) {
  return OutputFilePath(inputs.pcbDirectory, inputs.pcbName, ".kicad_pcb");
}

void TakeEditedViews(ConversionResult& result, const ConversionInputs& inputs, std::span<const EditedView> edits) {
  // Every edit is encoded into this buffer first, and the lists are assigned only in the second
  // loop, so a throw from ThrowUnencodable leaves all lists unchanged.
  std::vector<std::pair<OutputFile, std::vector<std::string>>> converted;
  for (const EditedView& edit : edits) {
    // Edits of a side whose name is empty are skipped before any check, so their characters can
    // never cause an error.
    if (!WillBeSaved(inputs, edit.file)) continue;
    std::vector<std::string> lines;
    std::size_t lineNumber = 0;
    for (const std::string_view line : SplitLines(edit.utf8Text)) {
      ++lineNumber;
      Windows1252Text bytes = Utf8ToWindows1252(line);
      if (bytes.failure) ThrowUnencodable(OutputPath(inputs, edit.file), lineNumber, line, *bytes.failure);
      lines.push_back(std::move(bytes.bytes));
    }
    converted.emplace_back(edit.file, std::move(lines));
  }
  for (auto& [file, lines] : converted) OutputList(result, file).Assign(std::move(lines));
}

void PlanLegacyFiles(const ConversionInputs& inputs, ConversionHost& host, const ConversionResult& result,
                     SavePlan& plan, SaveResult& saved) {
  const auto add = [&](OutputFile file) { plan.Add(OutputPath(inputs, file), OutputList(result, file).Bytes()); };
  saved.schematicSaved = !inputs.projectName.empty();
  if (saved.schematicSaved) {
    // The project file comes first, ahead of .sch and .lib, and is built here from the host's
    // clock.
    plan.Add(ProjectFile(inputs, host));
    for (const OutputFile file : kSchematicFiles) add(file);
  }
  saved.pcbSaved = !inputs.pcbName.empty();
  if (saved.pcbSaved) {
    for (const OutputFile file : kPcbFiles) add(file);
  }
}

std::vector<std::filesystem::path> OutputFolders(const ConversionInputs& inputs) {
  std::vector<std::filesystem::path> folders;
  if (!inputs.projectName.empty()) folders.push_back(FolderOf(ProjectFilePath(inputs)));
  if (!inputs.pcbName.empty()) folders.push_back(FolderOf(OutputPath(inputs, OutputFile::Board)));
  return folders;
}

std::string CreatedFoldersText(const SaveResult& saved) {
  std::string text;
  for (const std::filesystem::path& folder : saved.createdFolders) {
    // Lines are joined by CR LF, with none after the last; no folders gives an empty text.
    if (!text.empty()) text += "\r\n";
    text += "Created the folder " + PathText(folder);
  }
  return text;
}

std::string SchematicSavedText(const LanguageTable& texts) {
  return texts.Text("msg01") + " Esquema\r\n" + texts.Text("msg02");
}

std::string KicadProjectSavedText(const LanguageTable& texts) {
  return texts.Text("msg01") + " KiCad 6+ (.kicad_pro)\r\n" + texts.Text("msg02");
}

std::string PcbSavedText(const LanguageTable& texts) {
  return texts.Text("msg01") + " Pcb\r\n" + texts.Text("msg02");
}

}  // namespace solvane

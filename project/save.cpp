#include "save.h"

#include <array>
#include <optional>

#include "conversion_error.h"
#include "coordinate_map.h"
#include "file_names.h"
#include "project_file.h"
#include "text_file.h"
#include "windows1252.h"

namespace solvane {
namespace {

constexpr std::array kSchematicFiles = {OutputFile::Schematic, OutputFile::Library};
constexpr std::array kPcbFiles = {OutputFile::Board, OutputFile::Module, OutputFile::Netlist,
                                  OutputFile::Link};

// Per file, in OutputFile order: its list and its extension.
constexpr std::array kLists = {&ConversionState::schematicOut, &ConversionState::libraryOut,
                               &ConversionState::boardOut,     &ConversionState::moduleOut,
                               &ConversionState::netlistOut,   &ConversionState::linkOut};
constexpr std::array<std::string_view, 6> kExtensions = {".sch", ".lib", ".brd", ".mod", ".net", ".cmp"};

bool OnPcbSide(OutputFile file) { return file >= OutputFile::Board; }

bool WillBeSaved(const ConversionInputs& inputs, OutputFile file) {
  return !(OnPcbSide(file) ? inputs.pcbName : inputs.projectName).empty();
}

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

[[noreturn]] void ThrowUnencodable(const std::string& path, std::size_t lineNumber,
                                   std::string_view utf8Line, const Windows1252Failure& failure) {
  std::string message = "Nothing was saved: line " + IntText(static_cast<std::int64_t>(lineNumber)) +
                        " of " + path;
  message += failure.malformedUtf8 ? " is not valid UTF-8"
                                   : " holds the character " + CodePointName(failure.character) +
                                         ", which Windows-1252 cannot encode";
  ConversionError error(message);
  error.SetPlace(path, static_cast<std::int64_t>(lineNumber), Utf8ToWindows1252Lossy(utf8Line));
  throw error;
}

void SaveList(ConversionState& state, OutputFile file, SaveResult& progress) {
  const std::string path = OutputPath(state.inputs, file);
  SaveLines(path, OutputList(state, file));
  progress.writtenFiles.push_back(path);
}

}  // namespace

OutputLineList& OutputList(ConversionState& state, OutputFile file) {
  return state.*kLists[static_cast<std::size_t>(file)];
}

std::string OutputPath(const ConversionInputs& inputs, OutputFile file) {
  const bool pcb = OnPcbSide(file);
  std::string path = pcb ? inputs.pcbDirectory : inputs.projectDirectory;
  path += WithoutExtension(pcb ? inputs.pcbName : inputs.projectName);
  path += kExtensions[static_cast<std::size_t>(file)];
  return path;
}

std::string KicadPcbPath(const ConversionInputs& inputs) {
  return inputs.pcbDirectory + WithoutExtension(inputs.pcbName) + ".kicad_pcb";
}

void TakeEditedViews(ConversionState& state, std::span<const EditedView> edits) {
  std::vector<std::pair<OutputFile, std::vector<std::string>>> converted;
  for (const EditedView& edit : edits) {
    if (!WillBeSaved(state.inputs, edit.file)) continue;
    std::vector<std::string> lines;
    std::size_t lineNumber = 0;
    for (const std::string_view line : SplitLines(edit.utf8Text)) {
      ++lineNumber;
      Windows1252Text bytes = Utf8ToWindows1252(line);
      if (bytes.failure) ThrowUnencodable(OutputPath(state.inputs, edit.file), lineNumber, line, *bytes.failure);
      lines.push_back(std::move(bytes.bytes));
    }
    converted.emplace_back(edit.file, std::move(lines));
  }
  for (auto& [file, lines] : converted) OutputList(state, file).Assign(std::move(lines));
}

void SaveOutputs(ConversionState& state, SaveResult& progress) {
  if (!state.inputs.projectName.empty()) {
    montar_projeto(state);
    progress.writtenFiles.push_back(ProjectFilePath(state.inputs));
    for (const OutputFile file : kSchematicFiles) SaveList(state, file, progress);
    progress.schematicSaved = true;
  }
  if (!state.inputs.pcbName.empty()) {
    for (const OutputFile file : kPcbFiles) SaveList(state, file, progress);
    progress.pcbSaved = true;
  }
}

std::string SchematicSavedText(const LanguageTable& texts) {
  return texts.Text("msg01") + " Esquema\r\n" + texts.Text("msg02");
}

std::string PcbSavedText(const LanguageTable& texts) {
  return texts.Text("msg01") + " Pcb\r\n" + texts.Text("msg02");
}

}  // namespace solvane

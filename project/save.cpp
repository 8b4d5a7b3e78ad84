#include "save.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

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

[[noreturn]] void ThrowUnencodable(const std::filesystem::path& path, std::size_t lineNumber,
                                   std::string_view utf8Line, const Windows1252Failure& failure) {
  std::string message = "Nothing was saved: line " + IntText(static_cast<std::int64_t>(lineNumber)) +
                        " of " + PathText(path);
  message += failure.malformedUtf8 ? " is not valid UTF-8"
                                   : " holds the character " + CodePointName(failure.character) +
                                         ", which Windows-1252 cannot encode";
  ConversionError error(message);
  error.SetPlace(PathText(path), static_cast<std::int64_t>(lineNumber), Utf8ToWindows1252Lossy(utf8Line));
  throw error;
}

void SaveList(ConversionState& state, OutputFile file, AtomicFileSet& files) {
  files.StageLines(OutputPath(state.inputs, file), OutputList(state, file));
}

}  // namespace

OutputLineList& OutputList(ConversionState& state, OutputFile file) {
  return state.*kLists[static_cast<std::size_t>(file)];
}

std::filesystem::path OutputPath(const ConversionInputs& inputs, OutputFile file) {
  const bool pcb = OnPcbSide(file);
  return OutputFilePath(pcb ? inputs.pcbDirectory : inputs.projectDirectory,
                        pcb ? inputs.pcbName : inputs.projectName, kExtensions[static_cast<std::size_t>(file)]);
}

std::filesystem::path KicadPcbPath(const ConversionInputs& inputs) {
  return OutputFilePath(inputs.pcbDirectory, inputs.pcbName, ".kicad_pcb");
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

SaveResult PlannedSave(const ConversionInputs& inputs) {
  SaveResult planned;
  if (!inputs.projectName.empty()) {
    planned.writtenFiles.push_back(ProjectFilePath(inputs));
    for (const OutputFile file : kSchematicFiles) planned.writtenFiles.push_back(OutputPath(inputs, file));
    planned.schematicSaved = true;
  }
  if (!inputs.pcbName.empty()) {
    for (const OutputFile file : kPcbFiles) planned.writtenFiles.push_back(OutputPath(inputs, file));
    planned.pcbSaved = true;
  }
  return planned;
}

void SaveOutputs(ConversionState& state, AtomicFileSet& files) {
  if (!state.inputs.projectName.empty()) {
    WriteProjectFile(state, files);
    for (const OutputFile file : kSchematicFiles) SaveList(state, file, files);
  }
  if (!state.inputs.pcbName.empty()) {
    for (const OutputFile file : kPcbFiles) SaveList(state, file, files);
  }
}

namespace {

// What makes two paths the same file: the device and inode of a file that
// exists, else the path made absolute and canonical as far as it exists.
std::string FileIdentity(const std::filesystem::path& path) {
  platform::EntryInfo info;
  if (platform::LookThrough(path, info) == 0 && info.exists) {
    std::string identity = "i";
    identity += std::to_string(info.device);
    identity += ':';
    identity += std::to_string(info.inode);
    return identity;
  }
  std::error_code ignored;
  const std::filesystem::path canonical =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  if (canonical.empty()) return {};
  std::string identity = "p";
  identity += platform::PathBytes(canonical);
  return identity;
}

}  // namespace

void CheckOutputsSpareInputs(std::span<const std::filesystem::path> outputs,
                             std::span<const std::filesystem::path> inputs,
                             std::span<const std::filesystem::path> wholeFolders) {
  const auto refuse = [](const std::filesystem::path& output, std::string_view what,
                         const std::filesystem::path& other) {
    throw ConversionError("Nothing was saved: " + PathText(output) + " would overwrite the " + std::string(what) +
                          " " + PathText(other));
  };
  // A project library can hold thousands of files: each path is looked at
  // once and the comparisons go through a table.
  std::unordered_map<std::string, const std::filesystem::path*> inputIdentities;
  for (const std::filesystem::path& input : inputs) {
    if (input.empty()) continue;
    std::string identity = FileIdentity(input);
    if (!identity.empty()) inputIdentities.emplace(std::move(identity), &input);
  }
  std::unordered_map<std::string, const std::filesystem::path*> outputIdentities;
  for (const std::filesystem::path& output : outputs) {
    std::string identity = FileIdentity(output);
    if (identity.empty()) continue;
    if (const auto input = inputIdentities.find(identity); input != inputIdentities.end()) {
      refuse(output, "input", *input->second);
    }
    const auto [earlier, added] = outputIdentities.emplace(std::move(identity), &output);
    if (!added) refuse(output, "output", *earlier->second);
  }
  for (const std::filesystem::path& folder : wholeFolders) {
    const std::string identity = FileIdentity(folder);
    if (identity.empty()) continue;
    for (const auto* files : {&inputs, &outputs}) {
      for (const std::filesystem::path& file : *files) {
        if (!file.empty() && FileIdentity(FolderOf(file)) == identity) {
          refuse(folder, files == &inputs ? "input" : "output", file);
        }
      }
    }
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

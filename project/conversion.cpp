#include "conversion.h"

#include "conversion_error.h"
#include "conversion_run.h"
#include "kicad_project.h"
#include "atomic_file_set.h"
#include "file_names.h"
#include "platform_text.h"

namespace solvane {
namespace {

class ConverterSteps : public ConversionSteps {
 public:
  ConverterSteps(SchematicConverter& schematic, PcbConverter& pcb) : schematic_(schematic), pcb_(pcb) {}
  void ConvertSchematic() override { schematic_.ConvertSchematic(); }
  void ConvertBoard() override { pcb_.ConvertBoard(); }

 private:
  SchematicConverter& schematic_;
  PcbConverter& pcb_;
};

// The size of an input a run will read when `name` is not empty, for its
// progress; 0 when it cannot be known (the scan then says why).
std::uint64_t InputSize(const std::filesystem::path& name, const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = name.empty() || file.empty() ? 0 : std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

}  // namespace

Conversion::Conversion(ConversionHost& host)
    : state_(host), schematic_(state_, SchematicViewsOf(state_), texts_), pcb_(state_, BoardViewsOf(state_), layers_) {}

Conversion::~Conversion() = default;

ConversionState& Conversion::state() { return state_; }
LanguageTable& Conversion::texts() { return texts_; }
LayerMapping& Conversion::layers() { return layers_; }
SchematicConverter& Conversion::schematic() { return schematic_; }
PcbConverter& Conversion::pcb() { return pcb_; }

void Conversion::Convert() {
  const ConversionInputs& inputs = state_.inputs;
  state_.host.BeginProgress(InputSize(inputs.projectName, inputs.schematicFile) +
                            InputSize(inputs.pcbName, inputs.pcbFile));
  ConverterSteps steps(schematic_, pcb_);
  RunConversion(state_, texts_, steps, saveEnabled_);
}

SaveResult Conversion::Save(std::span<const EditedView> edits, const SaveExtras& extras) {
  TakeEditedViews(state_, edits);
  const ConversionInputs& inputs = state_.inputs;

  SaveResult saved = PlannedSave(inputs);
  // The project holds the board too, under the project's name.
  saved.kicadPcbSaved = saved.pcbSaved && inputs.writeKicadPcb && !inputs.writeKicadProject;
  if (saved.kicadPcbSaved) saved.writtenFiles.push_back(KicadPcbPath(inputs));
  const KicadProjectLayout layout = KicadProjectLayoutOf(inputs);
  saved.kicadProjectSaved = inputs.writeKicadProject && !layout.fileName.empty();
  KicadLibraryTables tables;
  if (saved.kicadProjectSaved) tables = KicadTablePlaces(layout);

  AtomicFileSet files;
  files.StopWhenAsked(state_.host);  // "Cancelar" while another save holds a folder
  // Missing output folders are made, and removed again should the save fail.
  std::vector<std::filesystem::path> folders = OutputFolders(inputs);
  folders.insert(folders.end(), extras.folders.begin(), extras.folders.end());
  for (const std::filesystem::path& folder : folders) files.CreateDirectories(folder);
  // Every folder written into is locked before anything is read from it or
  // written to it: the library tables are merged as they stand under the lock.
  for (const std::filesystem::path& file : saved.writtenFiles) folders.push_back(FolderOf(file));
  if (saved.kicadProjectSaved) folders.push_back(KicadProjectFolder(layout));
  for (const auto* table : {&tables.symbols, &tables.footprints}) {
    if (*table) folders.push_back(FolderOf((*table)->path));
  }
  for (const auto& extra : extras.files) folders.push_back(FolderOf(extra.first));
  for (const auto& document : extras.documents) folders.push_back(FolderOf(document.first));
  files.LockFolders(folders);

  // Made from the conversion's records, not from the views: edits made to
  // the legacy files' text do not reach them.
  KicadProject project;
  if (saved.kicadProjectSaved) {
    ReadKicadTables(tables);
    ThrowIfCancelled(state_.host);
    project = KicadProjectFiles(state_, schematic_, pcb_, tables);
    ThrowIfCancelled(state_.host);
  }
  std::vector<CoreWarning> warnings = project.warnings;
  for (const KicadProjectFile& file : project.files) saved.writtenFiles.push_back(file.path);
  // The footprint folder is replaced as a whole: its files are new names in
  // a new folder, and only the folder is compared with the other files.
  std::vector<std::filesystem::path> checked = saved.writtenFiles;
  for (const KicadProjectFile& footprint : project.footprints) {
    saved.writtenFiles.push_back(project.footprintFolder / footprint.path);
  }
  for (const auto& extra : extras.files) saved.writtenFiles.push_back(extra.first);
  for (const auto& document : extras.documents) saved.writtenFiles.push_back(document.first);
  for (const auto& extra : extras.files) checked.push_back(extra.first);
  for (const auto& document : extras.documents) checked.push_back(document.first);
  std::vector<std::filesystem::path> inputFiles{inputs.schematicFile, inputs.pcbFile};
  inputFiles.insert(inputFiles.end(), extras.inputs.begin(), extras.inputs.end());
  std::vector<std::filesystem::path> wholeFolders;
  if (!project.footprintFolder.empty()) wholeFolders.push_back(project.footprintFolder);
  CheckOutputsSpareInputs(checked, inputFiles, wholeFolders);

  files.FollowWith(state_.host, saved.writtenFiles.size());

  SaveOutputs(state_, files);
  if (saved.kicadPcbSaved) {
    std::string board = pcb_.KicadPcbText();
    if (const std::size_t cut = FitForKicad(board); cut > 0) warnings.push_back(TextsCutNotice(cut));
    files.Stage(KicadPcbPath(inputs), board);
  }
  for (const KicadProjectFile& file : project.files) files.Stage(file.path, file.bytes);
  if (!project.footprintFolder.empty()) {
    const std::size_t folder = files.StageFolder(project.footprintFolder, ".kicad_mod");
    for (const KicadProjectFile& footprint : project.footprints) {
      files.StageInFolder(folder, platform::PathBytes(footprint.path), footprint.bytes);
    }
  }
  for (const auto& [path, lines] : extras.files) files.StageLines(path, *lines);
  for (const auto& [path, bytes] : extras.documents) files.Stage(path, bytes);
  files.Commit();
  saved.createdFolders = files.CreatedDirectories();
  for (const CoreWarning& warning : warnings) state_.host.ShowCoreWarning(warning);
  return saved;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace solvane

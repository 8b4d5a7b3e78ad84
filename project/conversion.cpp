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
  ConverterSteps(SchematicConverter& schematic, const LayerMapping& layers) : schematic_(schematic), layers_(layers) {}
  SchematicResult ConvertSchematic(const ReadContext& run) override { return schematic_.Convert(run); }
  BoardResult ConvertBoard(const ReadContext& run) override { return solvane::ConvertBoard(run, layers_); }

 private:
  SchematicConverter& schematic_;
  const LayerMapping& layers_;
};

// The size of an input a run will read when `name` is not empty, for its
// progress; 0 when it cannot be known (the scan then says why).
std::uint64_t InputSize(const std::filesystem::path& name, const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = name.empty() || file.empty() ? 0 : std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

}  // namespace

Conversion::Conversion(ConversionHost& host) : host_(host) {}

Conversion::~Conversion() = default;

void Conversion::Convert() {
  saveEnabled_ = false;
  host_.BeginProgress(InputSize(inputs_.projectName, inputs_.schematicFile) +
                      InputSize(inputs_.pcbName, inputs_.pcbFile));
  ConverterSteps steps(schematic_, layers_);
  // The last result goes first, so that a large design is not held twice.
  OutputLineList report = std::move(result_.report);
  result_ = {};
  result_ = RunConversion(host_, inputs_, extent_, texts_, steps, std::move(report));
  if (result_.error) std::rethrow_exception(result_.error);
  saveEnabled_ = true;
}

SaveResult Conversion::Save(std::span<const EditedView> edits, const SaveExtras& extras) {
  TakeEditedViews(result_, inputs_, edits);
  const ConversionInputs& inputs = inputs_;

  SavePlan plan;
  SaveResult saved;
  PlanLegacyFiles(inputs, host_, result_, plan, saved);
  // The project holds the board too, under the project's name.
  saved.kicadPcbSaved = saved.pcbSaved && inputs.writeKicadPcb && !inputs.writeKicadProject;
  const KicadProjectLayout layout = KicadProjectLayoutOf(inputs);
  saved.kicadProjectSaved = inputs.writeKicadProject && !layout.fileName.empty();
  KicadLibraryTables tables;
  if (saved.kicadProjectSaved) tables = KicadTablePlaces(layout);

  AtomicFileSet files;
  files.StopWhenAsked(host_);  // "Cancelar" while another save holds a folder
  // Missing output folders are made, and removed again should the save fail.
  std::vector<std::filesystem::path> folders = OutputFolders(inputs);
  folders.insert(folders.end(), extras.folders.begin(), extras.folders.end());
  for (const std::filesystem::path& folder : folders) files.CreateDirectories(folder);
  // Every folder written into is locked before anything is read from it or
  // written to it: the library tables are merged as they stand under the lock.
  for (const SavePlan::File& file : plan.files()) folders.push_back(FolderOf(file.path));
  if (saved.kicadPcbSaved) folders.push_back(FolderOf(KicadPcbPath(inputs)));
  if (saved.kicadProjectSaved) folders.push_back(KicadProjectFolder(layout));
  for (const auto* table : {&tables.symbols, &tables.footprints}) {
    if (*table) folders.push_back(FolderOf((*table)->path));
  }
  for (const FileBytes& extra : extras.files) folders.push_back(FolderOf(extra.path));
  files.LockFolders(folders);

  // Made from the conversion's records, not from the views: edits made to
  // the legacy files' text do not reach them.
  std::vector<CoreWarning> warnings;
  if (saved.kicadPcbSaved) {
    std::string board = KicadPcbText(result_.board.records, KicadPcbOptionsFor(inputs));
    if (const std::size_t cut = FitForKicad(board); cut > 0) warnings.push_back(TextsCutNotice(cut));
    plan.Add({KicadPcbPath(inputs), std::move(board)});
  }
  if (saved.kicadProjectSaved) {
    ReadKicadTables(tables);
    ThrowIfCancelled(host_);
    KicadProject project =
        KicadProjectFiles(layout, inputs, host_, result_.schematic.records, result_.board.records, tables);
    ThrowIfCancelled(host_);
    warnings.insert(warnings.end(), project.warnings.begin(), project.warnings.end());
    for (FileBytes& file : project.files) plan.Add(std::move(file));
    // The footprint folder is replaced as a whole: its files are new names in
    // a new folder, and only the folder is compared with the other files.
    if (!project.footprintFolder.empty()) {
      plan.SetWholeFolder(project.footprintFolder, ".kicad_mod", std::move(project.footprints));
    }
  }
  for (const FileBytes& extra : extras.files) plan.Add(extra.path, extra.bytes);
  plan.SpareInput(inputs.schematicFile);
  plan.SpareInput(inputs.pcbFile);
  for (const std::filesystem::path& input : extras.inputs) plan.SpareInput(input);

  plan.Check();
  plan.Commit(files, host_);
  saved.writtenFiles = plan.WrittenFiles();
  saved.createdFolders = files.CreatedDirectories();
  for (const CoreWarning& warning : warnings) host_.ShowCoreWarning(warning);
  return saved;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace solvane

#include "conversion.h"

#include "conversion_error.h"
#include "conversion_run.h"
#include "kicad_project.h"
#include "text_file.h"

namespace solvane {
namespace {

class ConverterSteps : public ConversionSteps {
 public:
  ConverterSteps(SchematicConverter& schematic, PcbConverter& pcb) : schematic_(schematic), pcb_(pcb) {}
  void ConvertSchematic() override { schematic_.varrer_esq(); }
  void ConvertPcb() override { pcb_.b_conv_pcbClick(); }

 private:
  SchematicConverter& schematic_;
  PcbConverter& pcb_;
};

}  // namespace

Conversion::Conversion(ConversionHost& host)
    : state_(host), schematic_(state_, texts_), pcb_(state_, layers_) {}

Conversion::~Conversion() = default;

ConversionState& Conversion::state() { return state_; }
LanguageTable& Conversion::texts() { return texts_; }
LayerMapping& Conversion::layers() { return layers_; }
SchematicConverter& Conversion::schematic() { return schematic_; }
PcbConverter& Conversion::pcb() { return pcb_; }

void Conversion::B_convClick() {
  ConverterSteps steps(schematic_, pcb_);
  RunConversion(state_, texts_, steps, saveEnabled_);
}

SaveResult Conversion::Button2Click(std::span<const EditedView> edits, const SaveExtras& extras) {
  TakeEditedViews(state_, edits);

  SaveResult saved = PlannedSave(state_.inputs);
  // The project holds the board too, under the project's name.
  saved.kicadPcbSaved = saved.pcbSaved && state_.inputs.writeKicadPcb && !state_.inputs.writeKicadProject;
  if (saved.kicadPcbSaved) saved.writtenFiles.push_back(KicadPcbPath(state_.inputs));
  // Made from the conversion's records, not from the views: edits made to
  // the legacy files' text do not reach them.
  std::vector<KicadProjectFile> project;
  if (state_.inputs.writeKicadProject) project = KicadProjectFiles(state_, schematic_, pcb_);
  saved.kicadProjectSaved = !project.empty();
  for (const KicadProjectFile& file : project) saved.writtenFiles.push_back(file.path);
  for (const auto& extra : extras.files) saved.writtenFiles.push_back(extra.first);
  for (const auto& document : extras.documents) saved.writtenFiles.push_back(document.first);
  std::vector<std::filesystem::path> inputs{state_.inputs.schematicFile, state_.inputs.pcbFile};
  inputs.insert(inputs.end(), extras.inputs.begin(), extras.inputs.end());
  CheckOutputsSpareInputs(saved.writtenFiles, inputs);

  AtomicFileSet files;
  SaveOutputs(state_, files);
  // Made from the conversion's records, not from the views: edits made to
  // the legacy board's text do not reach it.
  if (saved.kicadPcbSaved) files.Stage(KicadPcbPath(state_.inputs), pcb_.KicadPcbText());
  if (const KicadProjectLayout layout = KicadProjectLayoutOf(state_.inputs); saved.kicadProjectSaved && layout.hasBoard) {
    files.CreateDirectory(KicadFootprintFolder(layout));
  }
  for (const KicadProjectFile& file : project) files.Stage(file.path, file.bytes);
  for (const auto& [path, lines] : extras.files) files.StageLines(path, *lines);
  for (const auto& [path, bytes] : extras.documents) files.Stage(path, bytes);
  files.Commit();
  return saved;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace solvane

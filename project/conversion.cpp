#include "conversion.h"

#include "conversion_run.h"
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

SaveResult Conversion::Button2Click(std::span<const EditedView> edits) {
  lastSave_ = SaveResult{};
  TakeEditedViews(state_, edits);
  SaveOutputs(state_, lastSave_);
  if (lastSave_.pcbSaved && state_.inputs.writeKicadPcb) {
    // Made from the conversion's records, not from the views: edits made to
    // the legacy board's text do not reach it.
    const std::string path = KicadPcbPath(state_.inputs);
    WriteFileAtomically(path, pcb_.KicadPcbText());
    lastSave_.writtenFiles.push_back(path);
    lastSave_.kicadPcbSaved = true;
  }
  return lastSave_;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace solvane

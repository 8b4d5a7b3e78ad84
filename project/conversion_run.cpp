#include "conversion_run.h"

#include "statistics_report.h"

namespace solvane {

void RunConversion(ConversionState& state, const LanguageTable& texts, ConversionSteps& steps,
                   bool& saveEnabled) {
  saveEnabled = false;
  state.stats = Statistics{};
  for (OutputLineList* list : {&state.schematicOut, &state.libraryOut, &state.boardOut,
                               &state.moduleOut, &state.netlistOut, &state.linkOut}) {
    list->Clear();
  }
  state.startTime = state.host.Now();
  state.descCounter = 1;
  if (!state.inputs.projectName.empty()) steps.ConvertSchematic();
  state.schematicEndTime = state.host.Now();
  if (!state.inputs.pcbName.empty()) steps.ConvertBoard();
  state.pcbEndTime = state.host.Now();
  BuildReport(state, texts);
  saveEnabled = true;
}

}  // namespace solvane

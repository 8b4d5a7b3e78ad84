#include "conversion_run.h"

#include "statistics_report.h"

namespace solvane {

void RunConversion(ConversionState& state, const LanguageTable& texts, ConversionSteps& steps,
                   bool& saveEnabled) {
  saveEnabled = false;
  for (OutputLineList* list : {&state.schematicOut, &state.libraryOut, &state.boardOut,
                               &state.moduleOut, &state.netlistOut, &state.linkOut}) {
    list->Clear();
  }
  state.startTime = state.host.Now();
  state.descCounter = 1;
  const SchematicRecords* schematic = nullptr;
  if (!state.inputs.projectName.empty()) schematic = steps.ConvertSchematic();
  state.schematicEndTime = state.host.Now();
  const pcb::BoardRecords* board = nullptr;
  if (!state.inputs.pcbName.empty()) board = steps.ConvertBoard();
  state.pcbEndTime = state.host.Now();
  BuildReport(state, texts, schematic, board);
  saveEnabled = true;
}

}  // namespace solvane

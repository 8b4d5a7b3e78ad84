// The PCB part of "Salvar".
#include <string>

#include "file_names.h"
#include "pcb_converter.h"
#include "text_file.h"

namespace solvane {

bool PcbConverter::B_salvar_pcbClick() {
  const ConversionInputs& inputs = state_.inputs;
  if (inputs.pcbName.empty()) return false;
  // Directory, base name and extension are joined as they stand.
  const std::string base = inputs.pcbDirectory + WithoutExtension(inputs.pcbName);
  SaveLines(base + ".brd", state_.boardOut);
  SaveLines(base + ".mod", state_.moduleOut);
  SaveLines(base + ".net", state_.netlistOut);
  SaveLines(base + ".cmp", state_.linkOut);
  return true;
}

}  // namespace solvane

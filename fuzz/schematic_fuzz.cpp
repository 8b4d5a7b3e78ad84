// A whole "Converter" and "Salvar" run over an arbitrary schematic file. The
// only failure a conversion may report is a ConversionError; anything else
// (another exception, a crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>

#include "conversion.h"
#include "conversion_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const solvane::fuzz::ScratchFile input(".s01");
  static const solvane::fuzz::ScratchDirectory output;
  input.Write(data, size);
  output.Reset();

  // The size picks the options, so the file's bytes stay as the mutator made them.
  solvane::fuzz::QuietHost host(/*answer=*/size % 2 == 0);
  solvane::Conversion conversion(host);
  solvane::ConversionInputs& inputs = conversion.inputs();
  inputs.schematicFile = input.path();
  inputs.projectName = "fuzz.pro";
  inputs.projectDirectory = output.path();
  inputs.perInstanceSymbols = size % 3 == 0;
  // Half the runs also write the KiCad 6 project (.kicad_sch, .kicad_sym).
  inputs.writeKicadProject = (size / 2) % 2 == 0;
  try {
    conversion.Convert();
    conversion.Save();
  } catch (const solvane::ConversionError& error) {
    error.Describe();
  }
  return 0;
}

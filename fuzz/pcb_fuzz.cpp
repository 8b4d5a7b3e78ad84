// A whole "Converter" and "Salvar" run over an arbitrary PCB file, with the
// layer mapping, the marked layers and the .kicad_pcb chosen from the input's
// size.
#include <cstddef>
#include <cstdint>

#include "conversion.h"
#include "conversion_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const solvane::fuzz::ScratchFile input(".pcb");
  static const solvane::fuzz::ScratchDirectory output;
  input.Write(data, size);
  output.Reset();

  solvane::fuzz::QuietHost host;
  solvane::Conversion conversion(host);
  solvane::ConversionInputs& inputs = conversion.inputs();
  inputs.pcbFile = input.path();
  inputs.pcbName = "fuzz.brd";
  inputs.pcbDirectory = output.path();
  inputs.noReferenceNames = size % 2 == 0;
  inputs.noValues = size % 3 == 0;
  // Half the runs also write the .kicad_pcb: its nets and outline.
  inputs.writeKicadPcb = (size / 2) % 2 == 0;
  // A quarter of the runs write the KiCad 6 project instead: the board with
  // library ids and its footprint library.
  inputs.writeKicadProject = (size / 4) % 2 == 0 && !inputs.writeKicadPcb;
  solvane::LayerMapping& layers = conversion.layers();
  if (size % 5 == 0) layers.layer[size % solvane::kTangoLayerCount] = -1;
  if (size % 7 == 0) layers.ignoredLayer = static_cast<std::int32_t>(size % 34);
  if (size % 11 == 0) layers.polygonLayer = static_cast<std::int32_t>(size % 34);
  try {
    conversion.Convert();
    conversion.Save();
  } catch (const solvane::ConversionError& error) {
    error.Describe();
  }
  return 0;
}

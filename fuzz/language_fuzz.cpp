// Loading the language table from an arbitrary settings file, then using the
// texts the way the program does: layer labels, the report built from the
// ln texts (whose placeholders come from the file), and a language choice
// that saves and loads again.
#include <cstddef>
#include <cstdint>

#include "conversion_error.h"
#include "conversion_run.h"
#include "fuzz_support.h"
#include "language_table.h"
#include "layer_mapping.h"
#include "settings.h"
#include "statistics_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const solvane::fuzz::ScratchFile file(".ini");
  file.Write(data, size);

  solvane::LanguageTable texts;
  solvane::LayerMapping layers;
  solvane::Settings settings(file.path(), texts, layers);
  settings.Load();
  for (int n = 0; n < solvane::kTangoLayerCount; ++n) {
    solvane::LayerLabelText(texts, n);
    solvane::LayerRowText(texts, n);
  }
  for (int index = 0; index < solvane::kKicadLayerChoices; ++index) solvane::KicadLayerName(texts, index);

  solvane::fuzz::QuietHost host;
  solvane::ConversionInputs inputs;
  solvane::ConversionResult result;
  result.schematic.records.counters.wireCount = static_cast<std::int32_t>(size);
  try {
    solvane::BuildReport(host, inputs, texts, result);
  } catch (const solvane::ConversionError& error) {
    error.Describe();
  }

  if (!settings.languageMenu().empty()) {
    try {
      settings.ChooseLanguage(size % settings.languageMenu().size());
    } catch (const solvane::ConversionError& error) {
      error.Describe();
    }
  }
  return 0;
}

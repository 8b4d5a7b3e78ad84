// The settings-file reader and writer over arbitrary bytes. Besides not
// crashing, a written key must read back, and a file written out must parse
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "layer_mapping.h"
#include "profile_file.h"
#include "settings.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Section and key names taken from the file itself, so lookups hit.
void ReadWhatTheFileNames(const solvane::ProfileFile& file) {
  for (const char* section : {"Linguagem", "Idiomas", "Camadas", "Portugu\xEAs", ""}) {
    for (const std::string& key : file.KeyNames(section)) {
      file.ReadString(section, key);
      file.ReadInteger(section, key);
      for (const std::string& language : file.KeyNames(key)) file.ReadString(key, language);
    }
  }
}

// The language menu's one-pass answer agrees with KeyNames for every name the
// menu could ask about.
void CheckSectionsWithKeys(const solvane::ProfileFile& file) {
  const auto withKeys = file.SectionsWithKeys();
  std::vector<std::string> names = file.KeyNames("Idiomas");
  names.insert(names.end(), {"Linguagem", "Camadas", "Portugu\xEAs", ""});
  for (const std::string& name : names) {
    Check(withKeys.contains(solvane::FoldedProfileName(name)) == !file.KeyNames(name).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  solvane::ProfileFile file("unused.ini", bytes);
  ReadWhatTheFileNames(file);
  CheckSectionsWithKeys(file);
  solvane::ParseProfileInteger(bytes.substr(0, 64));

  solvane::LayerMapping layers;
  solvane::ReadLayerMapping(file, layers);
  for (const std::int32_t layer : layers.layer) Check(layer >= -1 && layer < solvane::kKicadLayerChoices);

  const std::string before = file.Bytes();
  Check(solvane::ProfileFile("unused.ini", before).Bytes() == before);

  file.WriteString(solvane::kLanguageSectionWritten, solvane::kCurrentLanguageKey, "Fuzz");
  file.WriteInteger(solvane::kLayerSection, "c05", -1);
  file.WriteInteger(solvane::kLayerSection, "c32", 27);
  Check(file.ReadString(solvane::kLanguageSection, solvane::kCurrentLanguageKey) == "Fuzz");
  Check(file.ReadInteger(solvane::kLayerSection, "c05") == -1);
  Check(file.ReadInteger(solvane::kLayerSection, "C32") == 27);
  const solvane::ProfileFile again("unused.ini", file.Bytes());
  Check(again.ReadString(solvane::kLanguageSection, solvane::kCurrentLanguageKey) == "Fuzz");
  Check(again.ReadInteger(solvane::kLayerSection, "c32") == 27);
  return 0;
}

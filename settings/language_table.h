#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace solvane {

// One text of the user interface: its key in the settings file and its
// built-in Portuguese text (Windows-1252 bytes).
struct LanguageEntry {
  std::string_view key;
  std::string_view portugueseDefault;
};

// conf; or00-or02, or99; hlp00-hlp02; b01-b03; tx01-tx15; ab01-ab10;
// msg01-msg10; ln01-ln45; ly01-ly28 (the original 119); then tx17 and tx18,
// the option that also saves a project for current KiCad and its tooltip;
// then ab11 and pv01-pv04, the preview tab; then b04, b05, tx19 and
// msg11-msg18: "Cancelar", "Abrir no KiCad" and the window's messages; then
// msg19-msg25, the core's warnings and the folders a save created.
inline constexpr std::size_t kLanguageKeyCount = 144;

// Every key of the language table, in the order in which they are read.
std::span<const LanguageEntry> LanguageEntries();

// The texts of the current language by key; Portuguese until a language
// section of the settings file overrides them.
class LanguageTable {
 public:
  LanguageTable();

  // The text of `key`; an unknown key yields an empty text.
  const std::string& Text(std::string_view key) const;
  void SetText(std::string_view key, std::string text);
  void ResetToDefaults();

 private:
  std::unordered_map<std::string, std::string> texts_;
};

// Texts of the layer tab built from the table (Windows-1252).
// The label before Tango layer `n`'s list: tx14, n, tx15 ("Camada 5 para").
std::string LayerLabelText(const LanguageTable& texts, int n);
// A row of the two check lists: tx14, n ("Camada 5").
std::string LayerRowText(const LanguageTable& texts, int n);
// The name of KiCad layer choice `index` (0-27): ly01-ly28.
const std::string& KicadLayerName(const LanguageTable& texts, int index);

}  // namespace solvane

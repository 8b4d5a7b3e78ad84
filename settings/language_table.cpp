/*
 * Holds the interface texts in a map from key to text, filled with every built-in Portuguese text
 * when built and on each reset, with SetText replacing single entries. The free functions build
 * the layer tab's captions and the KiCad layer names from those texts.
 */
#include "language_table.h"

#include "coordinate_map.h"

namespace solvane {

LanguageTable::LanguageTable() { ResetToDefaults(); }

void LanguageTable::ResetToDefaults() {
  texts_.clear();
  for (const LanguageEntry& entry : LanguageEntries()) {
    texts_.emplace(std::string(entry.key), std::string(entry.portugueseDefault));
  }
}

const std::string& LanguageTable::Text(std::string_view key) const {
  // A function-level static, so the reference returned for an unknown key stays valid after the
  // call.
  static const std::string kEmpty;
  const auto found = texts_.find(std::string(key));
  return found == texts_.end() ? kEmpty : found->second;
}

void LanguageTable::SetText(std::string_view key, std::string text) {
  texts_[std::string(key)] = std::move(text);
}

std::string LayerRowText(const LanguageTable& texts, int n) {
  return texts.Text("tx14") + " " + IntText(n);
}

std::string LayerLabelText(const LanguageTable& texts, int n) {
  return LayerRowText(texts, n) + " " + texts.Text("tx15");
}

const std::string& KicadLayerName(const LanguageTable& texts, int index) {
  char key[] = "ly00";
  // Keys count from one: index 0 gives "ly01", index 27 gives "ly28".
  const int number = index + 1;
  key[2] = static_cast<char>('0' + number / 10 % 10);
  key[3] = static_cast<char>('0' + number % 10);
  return texts.Text(key);
}

}  // namespace solvane

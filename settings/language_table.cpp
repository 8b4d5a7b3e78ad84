#include "language_table.h"

namespace solvane {

LanguageTable::LanguageTable() { ResetToDefaults(); }

void LanguageTable::ResetToDefaults() {
  texts_.clear();
  for (const LanguageEntry& entry : LanguageEntries()) {
    texts_.emplace(std::string(entry.key), std::string(entry.portugueseDefault));
  }
}

const std::string& LanguageTable::Text(std::string_view key) const {
  static const std::string kEmpty;
  const auto found = texts_.find(std::string(key));
  return found == texts_.end() ? kEmpty : found->second;
}

void LanguageTable::SetText(std::string_view key, std::string text) {
  texts_[std::string(key)] = std::move(text);
}

}  // namespace solvane

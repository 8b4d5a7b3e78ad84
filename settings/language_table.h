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

}  // namespace solvane

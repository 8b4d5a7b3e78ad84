/*
 * Connects the settings file to the interface. Load fills the given language table and layer
 * mapping, rebuilds the language menu and reads the board's paper. Save writes the chosen language
 * and the layer choices back, and ChooseLanguage saves and then loads again, so the menu and texts
 * follow the new choice. AddMissingLanguageTexts merges shipped texts into a user's file without
 * touching anything it already has.
 */
#include "settings.h"

#include <algorithm>
#include <unordered_set>

#include "coordinate_map.h"
#include "profile_file.h"

namespace solvane {
namespace {

std::vector<LanguageMenuEntry> BuildLanguageMenu(const ProfileFile& file, std::string_view current) {
  std::vector<LanguageMenuEntry> menu;
  const std::vector<std::string> languages = file.KeyNames(kLanguagesSection);
  // Also empty when the "Idiomas" section is missing or its first name overflows the key area.
  if (languages.empty()) {
    // Nothing offered: Portuguese alone, checked, and choosing it does nothing.
    menu.push_back({"languageEntryBuiltIn", std::string(kPortuguese), true, true, false});
    return menu;
  }
  const std::unordered_set<std::string> sectionsWithKeys = file.SectionsWithKeys();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Languages are the key names of "Idiomas" in file order; their values are not read.
    LanguageMenuEntry entry{"languageEntry" + IntText(static_cast<std::int64_t>(i)), languages[i]};
    // Portuguese is always enabled because its texts are built in; any other language needs a
    // section with keys. Names are compared exactly, byte for byte.
    entry.enabled = entry.language == kPortuguese ||
                    sectionsWithKeys.contains(FoldedProfileName(entry.language));
    // An exact comparison, so a current language spelled in a different case checks no entry and
    // the check below falls back to the first one.
    entry.checked = entry.language == current;
    menu.push_back(std::move(entry));
  }
  if (std::none_of(menu.begin(), menu.end(), [](const auto& e) { return e.checked; })) {
    menu.front().checked = true;
  }
  return menu;
}

}  // namespace

void ReadLanguageTexts(const ProfileFile& file, std::string_view language, LanguageTable& texts) {
  for (const LanguageEntry& entry : LanguageEntries()) {
    // The fallback form sets every key, so no text of the previous language remains.
    texts.SetText(entry.key, file.ReadString(language, entry.key, entry.portugueseDefault));
  }
}

void ReadLayerMapping(const ProfileFile& file, LayerMapping& layers) {
  for (int n = 0; n < kTangoLayerCount; ++n) {
    layers.layer[n] = LayerChoiceFromSetting(file.ReadInteger(kLayerSection, LayerSettingKey(n)), n);
  }
  // Cleared on every load; neither marked layer is read from the file.
  layers.ignoredLayer.reset();
  layers.polygonLayer.reset();
}

bool AddMissingLanguageTexts(const std::filesystem::path& target, const std::filesystem::path& source) {
  const ProfileFile shipped = ProfileFile::Load(source);
  ProfileFile file = ProfileFile::Load(target);
  const std::unordered_set<std::string> sections = file.SectionsWithKeys();
  bool added = false;
  for (const std::string& language : shipped.KeyNames(kLanguagesSection)) {
    // Only languages whose section in `target` already has keys are updated; no new section is
    // created.
    if (!sections.contains(FoldedProfileName(language))) continue;
    for (const LanguageEntry& entry : LanguageEntries()) {
      // A key already present keeps its value, even an empty one.
      if (file.ReadString(language, entry.key)) continue;
      const std::optional<std::string> text = shipped.ReadString(language, entry.key);
      if (!text) continue;
      // Quoted where blanks at its ends would otherwise be lost.
      const bool blanks = !text->empty() && (text->front() == ' ' || text->back() == ' ');
      file.WriteString(language, entry.key, blanks ? '"' + *text + '"' : *text);
      added = true;
    }
  }
  if (!added) return false;
  try {
    file.Save();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

Settings::Settings(std::filesystem::path path, LanguageTable& texts, LayerMapping& layers)
    : path_(std::move(path)), texts_(texts), layers_(layers) {}

void Settings::Load(std::optional<std::string> language) {
  const ProfileFile file = ProfileFile::Load(path_);
  // A language given here is used for this load only and is not written.
  currentLanguage_ = language ? std::move(*language)
                              : file.ReadString(kLanguageSection, kCurrentLanguageKey, kPortuguese);
  menu_ = BuildLanguageMenu(file, currentLanguage_);
  ReadLanguageTexts(file, currentLanguage_, texts_);
  ReadLayerMapping(file, layers_);
  boardPaper_ = file.ReadString(kKicadSection, kBoardPaperKey, "");
}

void Settings::Save(std::string_view language) const {
  ProfileFile file = ProfileFile::Load(path_);
  // WriteString finds an existing "[Linguagem]" without regard to case and reuses it. The
  // lowercase spelling appears only when the section is created.
  file.WriteString(kLanguageSectionWritten, kCurrentLanguageKey, language);
  for (int n = 0; n < kTangoLayerCount; ++n) {
    // Only the 33 choices are written; the marked layers are not.
    file.WriteInteger(kLayerSection, LayerSettingKey(n), layers_.layer[n]);
  }
  file.Save();
}

void Settings::ChooseLanguage(std::size_t entry) {
  if (entry >= menu_.size() || !menu_[entry].choosable) return;
  for (LanguageMenuEntry& e : menu_) e.checked = false;
  menu_[entry].checked = true;
  // Save runs before Load, so Load reads back the language just written as the current one.
  Save(menu_[entry].language);
  Load();
}

}  // namespace solvane

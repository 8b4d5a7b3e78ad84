#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language_table.h"
#include "layer_mapping.h"

namespace solvane {

// Sections and keys of solvane.ini.
inline constexpr std::string_view kLanguageSection = "Linguagem";         // read
inline constexpr std::string_view kLanguageSectionWritten = "linguagem";  // written
inline constexpr std::string_view kCurrentLanguageKey = "padrao";
inline constexpr std::string_view kLanguagesSection = "Idiomas";
// The paper of the .kicad_pcb ("A4" to "A0"); missing, or any other text,
// leaves the choice to the board's size.
inline constexpr std::string_view kKicadSection = "KiCad";
inline constexpr std::string_view kBoardPaperKey = "papel_pcb";
// The built-in language, and the current one when the file names none.
inline constexpr std::string_view kPortuguese = "Portugu\xEAs";

class ProfileFile;

// The texts of `language` from a settings file, the Portuguese default for
// each key its section lacks.
void ReadLanguageTexts(const ProfileFile& file, std::string_view language, LanguageTable& texts);
// The layer choices "c00"-"c32" of a settings file (see LayerChoiceFromSetting).
// Both marked layers are cleared: the check lists start without ticks.
void ReadLayerMapping(const ProfileFile& file, LayerMapping& layers);

// Brings a user's settings file made from an older shipped copy up to date:
// for every language the shipped copy `source` offers and `target` has a
// section for, each key of the language table that `target` lacks and
// `source` has is added with the shipped text. Nothing else changes, and
// `target` is written only when a key was added. Returns whether it was; a
// file that cannot be read or written is left as it is (its missing keys
// read as the Portuguese defaults).
bool AddMissingLanguageTexts(const std::filesystem::path& target, const std::filesystem::path& source);

// One entry of the language menu, as the window should show it.
struct LanguageMenuEntry {
  std::string name;      // object name: "languageEntry0", "languageEntry1", ...
  std::string language;  // the language's name, which is also the caption
  bool enabled = true;
  bool checked = false;
  // Choosing the entry calls Settings::ChooseLanguage. The single built-in
  // entry offered when the file lists no language does nothing.
  bool choosable = true;
};

// The settings file: the current language, the languages offered, their
// texts, and the PCB layer mapping. It fills the language table and the layer
// mapping it is given; the window renders languageMenu() and the texts.
class Settings {
 public:
  Settings(std::filesystem::path path, LanguageTable& texts, LayerMapping& layers);

  const std::filesystem::path& path() const { return path_; }
  const std::string& currentLanguage() const { return currentLanguage_; }
  const std::vector<LanguageMenuEntry>& languageMenu() const { return menu_; }
  // The .kicad_pcb's paper as the file gives it (kBoardPaperKey); empty without one.
  const std::string& boardPaper() const { return boardPaper_; }

  // Load: reads the file (a missing one reads as empty), rebuilds the
  // language menu, fills every text of the current language (Portuguese for
  // each key its section lacks), the layer choices and the board's paper,
  // and clears both marked layers (the window's check lists start without ticks). `language`, when
  // given, takes the texts from that language's section instead of the
  // current one (the command line's choice; nothing is written).
  void Load(std::optional<std::string> language = std::nullopt);

  // Save: "padrao" := `language`, "c00"-"c32" := the layer choices. The file is
  // read again first, so whatever else it holds is kept. Raises
  // ConversionError "Unable to write to <path>" and then writes nothing.
  void Save(std::string_view language) const;

  // A language entry chosen: check marks move to it, the choice and the layer
  // mapping are saved, and everything is loaded again. When the save fails the
  // error escapes with the check mark on the chosen entry and the texts
  // unchanged. An entry that is not choosable, or out of range, does nothing.
  void ChooseLanguage(std::size_t entry);

 private:
  std::filesystem::path path_;
  LanguageTable& texts_;
  LayerMapping& layers_;
  std::string currentLanguage_{kPortuguese};
  std::vector<LanguageMenuEntry> menu_;
  std::string boardPaper_;
};

}  // namespace solvane

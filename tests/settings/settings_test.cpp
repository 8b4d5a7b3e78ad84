/*
 * Tests loading solvane.ini through Settings, which fills the LanguageTable and LayerMapping the
 * fixture hands it, builds the language menu from [Idiomas] and, on ChooseLanguage, saves the
 * choice and reloads texts and mapping. Each fixture test writes raw bytes, non-ASCII letters and
 * CR LF included, to solvane.ini in a temporary folder of its own before loading. Other tests call
 * the free readers and AddMissingLanguageTexts directly, and the last one checks that the shipped
 * settings file of the source tree gives an English text for every key of LanguageEntries, in
 * order, with the same placeholders.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conversion_error.h"
#include "golden.h"
#include "profile_file.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::ReadBytes;
using testing::SourcePath;

// kPortuguese held as a std::string so it compares directly with currentLanguage() and the menu's
// language names.
const std::string kPortugueseName(kPortuguese);

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so each test gets its own folder, and path_ is solvane.ini
    // inside it.
    dir_ = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path_ = (dir_ / "solvane.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteIni(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  Settings Load() {
    // Settings is given the fixture's texts_ and layers_, and Load writes the loaded texts and
    // mapping into them, which the tests then read.
    Settings settings(path_, texts_, layers_);
    settings.Load();
    return settings;
  }

  fs::path dir_;
  std::string path_;
  LanguageTable texts_;
  LayerMapping layers_;
};

TEST_F(SettingsTest, NoFileGivesPortugueseAndTheDefaultMappingAndWritesNothing) {
  // Stale values set before loading show that Load replaces them rather than leaving them as they
  // were.
  texts_.SetText("b01", "stale");
  layers_.layer[3] = 9;
  layers_.ignoredLayer = 4;
  const Settings settings = Load();

  EXPECT_EQ(settings.currentLanguage(), kPortugueseName);
  ASSERT_EQ(settings.languageMenu().size(), 1u);
  const LanguageMenuEntry& only = settings.languageMenu()[0];
  EXPECT_EQ(only.name, "languageEntryBuiltIn");
  EXPECT_EQ(only.language, kPortugueseName);
  EXPECT_TRUE(only.enabled);
  EXPECT_TRUE(only.checked);
  // The lone built-in entry is checked and enabled but cannot be chosen.
  EXPECT_FALSE(only.choosable);
  for (const LanguageEntry& entry : LanguageEntries()) EXPECT_EQ(texts_.Text(entry.key), entry.portugueseDefault);
  EXPECT_EQ(layers_.layer, LayerMapping::DefaultLayers());
  EXPECT_FALSE(layers_.ignoredLayer);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SettingsTest, BuildsTheLanguageMenuFromIdiomas) {
  // Menu order follows [Idiomas]; English has a key, Deutsch an empty section and the French one
  // only a comment, so English is enabled while Deutsch and the French entry are not, and the
  // built-in Portuguese is enabled without a section.
  WriteIni(
      "[Linguagem]\r\npadrao=English\r\n"
      "[Idiomas]\r\nPortugu\xEAs=1\r\nEnglish=1\r\nDeutsch=1\r\nFran\xE7" "ais=1\r\n"
      "[English]\r\nb01=Convert\r\n"
      "[Deutsch]\r\n"
      "[Fran\xE7" "ais]\r\n; only a comment\r\n");
  const Settings settings = Load();
  const auto& menu = settings.languageMenu();
  ASSERT_EQ(menu.size(), 4u);
  struct Expected {
    const char* name;
    std::string language;
    bool enabled;
    bool checked;
  };
  const Expected expected[] = {
      {"languageEntry0", kPortugueseName, true, false},
      {"languageEntry1", "English", true, true},
      {"languageEntry2", "Deutsch", false, false},
      {"languageEntry3", "Fran\xE7" "ais", false, false},
  };
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].name, expected[i].name);
    EXPECT_EQ(menu[i].language, expected[i].language) << i;
    EXPECT_EQ(menu[i].enabled, expected[i].enabled) << i;
    EXPECT_EQ(menu[i].checked, expected[i].checked) << i;
    EXPECT_TRUE(menu[i].choosable) << i;
  }
  EXPECT_EQ(texts_.Text("b01"), "Convert");
  EXPECT_EQ(texts_.Text("b02"), "Salvar") << "a key the section lacks keeps Portuguese";
}

TEST_F(SettingsTest, StoredLanguageMissingFromTheMenuChecksTheFirstEntryButStillGivesItsTexts) {
  // Section and key names match whatever their case, so [LINGUAGEM], PADRAO and [klingon] are
  // found; Klingon is not in [Idiomas], so the first entry takes the check.
  WriteIni("[LINGUAGEM]\r\nPADRAO=Klingon\r\n[Idiomas]\r\nEnglish=1\r\n[klingon]\r\nb01=Qapla\r\n");
  const Settings settings = Load();
  EXPECT_EQ(settings.currentLanguage(), "Klingon");
  ASSERT_EQ(settings.languageMenu().size(), 1u);
  EXPECT_TRUE(settings.languageMenu()[0].checked);
  EXPECT_FALSE(settings.languageMenu()[0].enabled) << "English has no section";
  EXPECT_EQ(texts_.Text("b01"), "Qapla");
}

TEST_F(SettingsTest, CheckMarksCompareLanguageNamesExactly) {
  // Unlike section lookup, the check compares the stored name exactly, so english does not check
  // English.
  WriteIni("[Linguagem]\r\npadrao=english\r\n[Idiomas]\r\nPortugu\xEAs=1\r\nEnglish=1\r\n");
  const Settings settings = Load();
  const auto& menu = settings.languageMenu();
  EXPECT_TRUE(menu[0].checked) << "no exact match, so the first entry";
  EXPECT_FALSE(menu[1].checked);
}

TEST_F(SettingsTest, ReadsTheLayerChoices) {
  WriteIni("[Camadas]\r\nc00=27\r\nc05=abc\r\nc06=99\r\nc07=0x1A\r\nc08=-1\r\nc09=-5\r\nc10=\r\nc32=0\r\n");
  Load();
  struct Case {
    int tango;
    std::int32_t choice;
  };
  const Case cases[] = {
      {0, 27},  {1, 15},   // c01 missing: default
      {5, 5},              // not a number: default "Interna 5"
      {6, -1},  {7, 26},   // out of range: no choice; hex
      {8, -1},  {9, -1},   // -1 and other negatives: no choice
      {10, 25},            // empty value: default
      {32, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(layers_.layer[c.tango], c.choice) << "c" << c.tango;
}

// The page of the .kicad_pcb, as the file gives it: the board placement
// decides what a text that names no paper means.
TEST_F(SettingsTest, ReadsTheBoardPaper) {
  // Section and key match whatever their case, the value comes back as written (a1 stays
  // lowercase), and an empty file gives an empty paper.
  struct Case {
    const char* file;
    const char* paper;
  } const cases[] = {
      {"", ""},
      {"[KiCad]\r\npapel_pcb=A3\r\n", "A3"},
      {"[kicad]\r\nPAPEL_PCB=a1\r\n", "a1"},
      {"[KiCad]\r\npapel_pcb=Letter\r\n", "Letter"},
  };
  for (const Case& c : cases) {
    WriteIni(c.file);
    // Load builds a fresh Settings on each pass, so each file is read on its own.
    EXPECT_EQ(Load().boardPaper(), c.paper) << c.file;
  }
}

TEST_F(SettingsTest, ChoosingALanguageSavesItWithTheMappingAndLoadsItsTexts) {
  WriteIni(
      "[Linguagem]\r\npadrao=Portugu\xEAs\r\n"
      "[Idiomas]\r\nPortugu\xEAs=1\r\nEnglish=1\r\n"
      "[English]\r\nb01=Convert\r\nmsg05=\"   leading blanks kept\"\r\nmsg06=   leading blanks lost\r\n");
  Settings settings = Load();
  // Before choosing, padrao set to the Portuguese name leaves the built-in Portuguese texts
  // active.
  EXPECT_EQ(texts_.Text("b01"), "Converter");
  // Changed after loading: ChooseLanguage saves the mapping and reads it back, so the two layer
  // values survive while polygonLayer is not kept.
  layers_.layer[4] = 12;
  layers_.layer[9] = -1;
  layers_.polygonLayer = 3;

  settings.ChooseLanguage(1);

  EXPECT_EQ(settings.currentLanguage(), "English");
  EXPECT_FALSE(settings.languageMenu()[0].checked);
  EXPECT_TRUE(settings.languageMenu()[1].checked);
  EXPECT_EQ(texts_.Text("b01"), "Convert");
  EXPECT_EQ(texts_.Text("msg05"), "   leading blanks kept");
  EXPECT_EQ(texts_.Text("msg06"), "leading blanks lost");
  EXPECT_EQ(texts_.Text("b02"), "Salvar");
  EXPECT_EQ(layers_.layer[4], 12) << "the selections come back as saved";
  EXPECT_EQ(layers_.layer[9], -1);
  EXPECT_FALSE(layers_.polygonLayer) << "the check lists lose their ticks";

  const ProfileFile saved = ProfileFile::Load(path_);
  EXPECT_EQ(saved.ReadString("Linguagem", "padrao"), "English");
  for (int n = 0; n < kTangoLayerCount; ++n) {
    // Every other layer is expected at its default, since the file had no [Camadas] section before
    // the save.
    const std::int32_t expected = n == 4 ? 12 : n == 9 ? -1 : LayerMapping::DefaultLayers()[n];
    EXPECT_EQ(saved.ReadInteger("Camadas", LayerSettingKey(n)), expected) << n;
  }
  EXPECT_NE(ReadBytes(path_).find("[Linguagem]\r\npadrao=English\r\n"), std::string::npos)
      << "the existing section is written in place";
}

TEST_F(SettingsTest, AFailedSaveKeepsTheTextsAndLeavesTheCheckOnTheChosenEntry) {
  // A directory where the file should be: readable as missing, never writable.
  fs::create_directory(path_);
  Settings settings = Load();
  ASSERT_EQ(settings.languageMenu().size(), 1u);
  EXPECT_NO_THROW(settings.ChooseLanguage(0)) << "the lone built-in entry does nothing";

  // With a menu of two, choosing the second one fails at the save.
  const std::string real = (dir_ / "real.ini").string();
  std::ofstream(real, std::ios::binary) << "[Idiomas]\r\nPortugu\xEAs=1\r\nEnglish=1\r\n[English]\r\nb01=Convert\r\n";
  Settings readable(real, texts_, layers_);
  readable.Load();
  // Replaced by a directory after loading, so the menu still has two entries but the save must
  // fail.
  fs::remove(real);
  fs::create_directory(real);
  try {
    readable.ChooseLanguage(1);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Unable to write to " + real);
  }
  // The check has already moved to English when the save fails, while the texts stay Portuguese.
  EXPECT_TRUE(readable.languageMenu()[1].checked);
  EXPECT_FALSE(readable.languageMenu()[0].checked);
  EXPECT_EQ(texts_.Text("b01"), "Converter");
}

// A user's file from an older program: the shipped texts it lacks are added
// to the languages it keeps, in the table's order, blanks at their ends quoted; its own texts, its
// other sections and a language it has no section for stay as they are; a
// file that lacks nothing is not written.
TEST_F(SettingsTest, AddsTheShippedTextsAnOlderFileLacks) {
  const fs::path shipped = dir_ / "shipped.ini";
  std::ofstream(shipped, std::ios::binary)
      << "[Idiomas]\r\nEnglish=1\r\nDeutsch=1\r\n[English]\r\nb01=Convert\r\nb04=Cancel\r\n"
         "msg05=\"   the converted parts may show\"\r\nnot-a-text=1\r\n[Deutsch]\r\nb04=Abbrechen\r\n";
  // The user's [english] and B01 match the shipped [English] and b01 whatever their case, so b01
  // is not added; msg05 and b04 are, msg05 first by the table's order, while not-a-text and the
  // Deutsch texts are left out.
  WriteIni("[english]\r\nB01=Go\r\n[Camadas]\r\nc00=3\r\n");
  // True when the file was written; the second call finds nothing missing, returns false and
  // leaves the write time unchanged.
  EXPECT_TRUE(AddMissingLanguageTexts(path_, shipped));
  EXPECT_EQ(ReadBytes(path_),
            "[english]\r\nB01=Go\r\nmsg05=\"   the converted parts may show\"\r\nb04=Cancel\r\n"
            "[Camadas]\r\nc00=3\r\n");
  const fs::file_time_type written = fs::last_write_time(path_);
  EXPECT_FALSE(AddMissingLanguageTexts(path_, shipped));
  EXPECT_EQ(fs::last_write_time(path_), written);
}

TEST(SettingsReaders, ReadAnyLanguageSectionAndTheMappingOfAFile) {
  const ProfileFile file("x.ini", "[Linguagem]\r\npadrao=English\r\n[Deutsch]\r\nb01=Konvertieren\r\n"
                                  "[Camadas]\r\nc02=7\r\n");
  LanguageTable texts;
  texts.SetText("b02", "stale");
  // The lowercase name still finds [Deutsch]; b02, missing there, goes from stale back to its
  // Portuguese default.
  ReadLanguageTexts(file, "deutsch", texts);
  EXPECT_EQ(texts.Text("b01"), "Konvertieren");
  EXPECT_EQ(texts.Text("b02"), "Salvar");

  LayerMapping layers;
  layers.ignoredLayer = 1;
  // Only [Camadas] is read: c02 takes 7, c01 its default 15, and ignoredLayer is cleared.
  ReadLayerMapping(file, layers);
  EXPECT_EQ(layers.layer[2], 7);
  EXPECT_EQ(layers.layer[1], 15);
  EXPECT_FALSE(layers.ignoredLayer);
}

TEST(ShippedSettings, OffersPortugueseAndACompleteEnglish) {
  LanguageTable texts;
  LayerMapping layers;
  Settings settings(SourcePath("settings/solvane.ini").string(), texts, layers);
  settings.Load();
  EXPECT_EQ(settings.currentLanguage(), kPortugueseName);
  ASSERT_EQ(settings.languageMenu().size(), 2u);
  EXPECT_EQ(settings.languageMenu()[0].language, kPortugueseName);
  EXPECT_TRUE(settings.languageMenu()[0].checked);
  EXPECT_EQ(settings.languageMenu()[1].language, "English");
  EXPECT_TRUE(settings.languageMenu()[1].enabled);
  EXPECT_EQ(layers.layer, LayerMapping::DefaultLayers());

  const ProfileFile file = ProfileFile::Load(SourcePath("settings/solvane.ini").string());
  const std::vector<std::string> keys = file.KeyNames("English");
  // The English section must hold exactly one key per table entry, in the table's order.
  ASSERT_EQ(keys.size(), kLanguageKeyCount);
  // Collects the character after each %, so a text with %s and then %d gives sd; a % as the last
  // character is ignored.
  const auto placeholders = [](std::string_view text) {
    std::string found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == '%') found += text[++i];
    }
    return found;
  };
  const auto entries = LanguageEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(keys[i], entries[i].key);
    const std::string english = file.ReadString("English", entries[i].key, "");
    EXPECT_FALSE(english.empty()) << entries[i].key;
    EXPECT_EQ(placeholders(english), placeholders(entries[i].portugueseDefault)) << entries[i].key;
    const bool leadingBlanks = entries[i].portugueseDefault.front() == ' ';
    // An English text starts with a blank exactly when its Portuguese default does.
    EXPECT_EQ(english.front() == ' ', leadingBlanks) << entries[i].key << " keeps the indentation";
  }
}

}  // namespace
}  // namespace solvane

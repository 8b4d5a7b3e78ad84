/*
 * Checks the built-in table of interface texts. Its keys and Portuguese defaults must match a
 * reference file entry by entry, and its keys must be unique. Some texts must keep their exact
 * spacing and spelling. SetText must override a text until ResetToDefaults restores it, and the
 * layer-tab helpers must build their labels from table entries. The reference file is UTF-8 and is
 * converted to Windows-1252 before comparing, because the table holds those bytes.
 */
#include "language_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "golden.h"
#include "windows1252.h"

namespace solvane {
namespace {

using testing::TestDataPath;

// The reference list of keys and Portuguese texts, kept as readable UTF-8:
// "key<TAB>text" per line, in reading order.
std::vector<std::pair<std::string, std::string>> ReferenceDefaults() {
  // Splits each line at its first tab. For a line with no tab, find gives npos, so the whole line
  // becomes the key and npos + 1 wraps to 0, making the text the whole line as well.
  std::ifstream in(TestDataPath("settings/language_defaults.tsv"));
  std::vector<std::pair<std::string, std::string>> entries;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    entries.emplace_back(line.substr(0, tab), Utf8ToWindows1252(line.substr(tab + 1)).bytes);
  }
  return entries;
}

TEST(LanguageDefaults, EveryKeyInOrderWithItsExactPortugueseText) {
  const auto reference = ReferenceDefaults();
  const auto entries = LanguageEntries();
  // Both sizes are checked first so the loop never indexes past the end of reference.
  ASSERT_EQ(reference.size(), kLanguageKeyCount);
  ASSERT_EQ(entries.size(), kLanguageKeyCount);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, reference[i].first) << "entry " << i;
    EXPECT_EQ(entries[i].portugueseDefault, reference[i].second) << reference[i].first;
  }
}

TEST(LanguageDefaults, KeysAreUnique) {
  std::set<std::string_view> keys;
  // insert reports false in .second for a key already seen, naming the duplicate.
  for (const LanguageEntry& entry : LanguageEntries()) EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
}

TEST(LanguageDefaults, KeepTheirOddSpacingAndSpelling) {
  const LanguageTable texts;
  // The expected texts are Windows-1252 bytes. A literal is split after a hex escape where the
  // next letter is a hex digit, as with "c" or "e", so it is not absorbed into the escape.
  EXPECT_EQ(texts.Text("msg05"), "   os componentes convertidos poder\xE3o apresentar problema de");
  EXPECT_EQ(texts.Text("msg10"), "  Deseja utilizar este artif\xED" "cio?");
  EXPECT_EQ(texts.Text("tx10"), "Defini\xE7\xF5" "es de equival\xEAncia de camadas  a converter:");
  EXPECT_EQ(texts.Text("ln15"), "Componentes: %d  , incluindo fontes de alimenta\xE7\xE3o");
  EXPECT_EQ(texts.Text("ly20"), "Pasta Solda Compoenntes");
  EXPECT_EQ(texts.Text("ab04"), "\xDAltimas Estat\xEDsticas");
}

TEST(LanguageTable, SetTextOverridesAndResetBringsBackTheDefaults) {
  LanguageTable texts;
  texts.SetText("b01", "Convert");
  EXPECT_EQ(texts.Text("b01"), "Convert");
  texts.ResetToDefaults();
  EXPECT_EQ(texts.Text("b01"), "Converter");
  // An unknown key reads as an empty string.
  EXPECT_EQ(texts.Text("no-such-key"), "");
}

TEST(LanguageTable, BuildsTheLayerTabTexts) {
  LanguageTable texts;
  // The label is tx14, the number and tx15, which is why changing those two keys gives "Layer 5
  // to".
  EXPECT_EQ(LayerLabelText(texts, 0), "Camada 0 para");
  EXPECT_EQ(LayerLabelText(texts, 32), "Camada 32 para");
  EXPECT_EQ(LayerRowText(texts, 7), "Camada 7");
  EXPECT_EQ(KicadLayerName(texts, 0), "Cobre");
  EXPECT_EQ(KicadLayerName(texts, 15), "Componentes");
  EXPECT_EQ(KicadLayerName(texts, 27), "Contorno PCB");
  texts.SetText("tx14", "Layer");
  texts.SetText("tx15", "to");
  EXPECT_EQ(LayerLabelText(texts, 5), "Layer 5 to");
}

}  // namespace
}  // namespace solvane

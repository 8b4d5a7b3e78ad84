/*
 * Tests that CoreWarningText turns each kind of CoreWarning into the window's text from a
 * LanguageTable, filling in the counts and library names the warning carries. It also tests that
 * CreatedFoldersText writes one line per created folder. Texts set in the table replace the
 * Portuguese defaults.
 */
#include "warning_text.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

namespace solvane {
namespace {

// The window's wording of the core's warnings, from the language table
// (Portuguese by default), with the figures and names the core gave.
TEST(CoreWarningText, SaysEachWarningInTheInterfacesLanguage) {
  using Kind = CoreWarning::Kind;
  // When the second count is 0, the range warning adds the line about the board being moved. A
  // nonzero second count replaces that line with one giving this count. The nickname warning uses
  // the two names and not the counts.
  struct Case {
    const char* name;
    CoreWarning warning;
    const char* expected;
  } const cases[] = {
      {"items moved into range",
       {Kind::itemsOutsideRange, 3, 0, {}, {}, "English"},
       "Itens da placa al\xE9m do alcance de coordenadas do KiCad (1,5 m da origem): 3\r\n"
       "(o .kicad_pcb move a placa para que caibam)"},
      {"items still beyond it",
       {Kind::itemsOutsideRange, 82901, 19927, {}, {}, "English"},
       "Itens da placa al\xE9m do alcance de coordenadas do KiCad (1,5 m da origem): 82901\r\n"
       "A placa \xE9 grande demais para caber; itens que ficam al\xE9m dele no .kicad_pcb: 19927"},
      {"texts cut",
       {Kind::textsCut, 2, 0, {}, {}, "English"},
       "Textos mais longos do que o KiCad l\xEA numa linha, cortados nos arquivos do KiCad: 2"},
      {"nickname taken",
       {Kind::libraryNickname, 0, 0, "amp", "amp_1", "English"},
       "O apelido de biblioteca \"amp\" pertence a outra biblioteca nas tabelas desta pasta\r\n"
       "As bibliotecas deste projeto se chamam \"amp_1\""},
  };
  // A default-constructed table gives the Portuguese texts.
  const LanguageTable texts;
  for (const Case& c : cases) EXPECT_EQ(CoreWarningText(texts, c.warning), c.expected) << c.name;
}

TEST(CoreWarningText, TakesTheTextsOfTheLanguageChosen) {
  LanguageTable texts;
  texts.SetText("msg22", "Texts longer than KiCad reads on one line, cut in the KiCad files: %d");
  texts.SetText("msg25", "Created the folder %s");
  EXPECT_EQ(CoreWarningText(texts, {CoreWarning::Kind::textsCut, 1, 0, {}, {}, {}}),
            "Texts longer than KiCad reads on one line, cut in the KiCad files: 1");
  const std::vector<std::filesystem::path> folders{"/a/b", "/c"};
  // Each folder fills the msg25 text, and the lines are joined by CRLF with none after the last.
  EXPECT_EQ(CreatedFoldersText(texts, folders), "Created the folder /a/b\r\nCreated the folder /c");
  EXPECT_EQ(CreatedFoldersText(LanguageTable(), folders), "Pasta criada: /a/b\r\nPasta criada: /c");
}

}  // namespace
}  // namespace solvane

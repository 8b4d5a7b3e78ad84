#include "left_out_text.h"

#include <gtest/gtest.h>

namespace solvane {
namespace {

// The window's wording of what a board leaves out, line by line, only the
// kinds there are, in the table's language (Portuguese by default).
TEST(LeftOutItemsText, SaysEachKindThereIsInTheInterfacesLanguage) {
  struct Case {
    const char* name;
    LeftOutItems items;
    const char* expected;
  } const cases[] = {
      {"nothing", {}, ""},
      {"pads kept", {570, 0, true, 0, 0}, "Ilhas sem componente: 570\r\n(mantidas como itens livres no .kicad_pcb)"},
      {"pads and lines dropped, texts and arcs",
       {2, 1, false, 3, 1},
       "Ilhas sem componente: 2\r\nLinhas de desenho sem componente: 1\r\n(n\xE3o convertidas)\r\n"
       "Textos n\xE3o convertidos: 3\r\nArcos n\xE3o convertidos: 1"},
      {"arcs alone", {0, 0, true, 0, 4}, "Arcos n\xE3o convertidos: 4"},
  };
  const LanguageTable texts;
  for (const Case& c : cases) EXPECT_EQ(LeftOutItemsText(texts, c.items), c.expected) << c.name;
}

TEST(LeftOutItemsText, TakesTheTextsOfTheLanguageChosen) {
  LanguageTable texts;
  texts.SetText("msg12", "Pads that belong to no component: %d");
  texts.SetText("msg14", "(kept as free items in the .kicad_pcb)");
  EXPECT_EQ(LeftOutItemsText(texts, {1, 0, true, 0, 0}),
            "Pads that belong to no component: 1\r\n(kept as free items in the .kicad_pcb)");
}

}  // namespace
}  // namespace solvane

/*
 * Drives the layer mapping page through ApplyTexts and ReadInto. ApplyTexts builds one labelled,
 * non-editable combo box per layer and selects the stored choices. ReadInto writes the selections
 * back into a LayerMapping. The tests check the counts and texts, that out-of-range stored choices
 * read back as -1, that the ignored and polygon layers come from the highlighted row rather than
 * from a tick, and that four buttons stay hidden.
 */
#include "pcb_layers_page.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace solvane::ui {
namespace {

TEST(PcbLayersPage, BuildsThirtyThreeLabelledPickOnlyLists) {
  PcbLayersPage page;
  LanguageTable texts;
  // Both arguments are defaults: the labels and item texts checked below come from a
  // default-constructed LanguageTable, and the selections come from LayerMapping's default layers.
  page.ApplyTexts(texts, LayerMapping{});
  for (int n = 0; n < kTangoLayerCount; ++n) {
    SCOPED_TRACE(n);
    // Children are found by object name, numbered by layer index from 0.
    auto* list = page.findChild<QComboBox*>(QStringLiteral("layerList%1").arg(n));
    auto* label = page.findChild<QLabel*>(QStringLiteral("layerLabel%1").arg(n));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->count(), kKicadLayerChoices);
    EXPECT_EQ(label->text(), QStringLiteral("Camada %1 para").arg(n));
    EXPECT_EQ(list->currentIndex(), LayerMapping::DefaultLayers()[static_cast<std::size_t>(n)]);
  }
  auto* first = page.findChild<QComboBox*>(QStringLiteral("layerList0"));
  EXPECT_EQ(first->itemText(0), QStringLiteral("Cobre"));
  EXPECT_EQ(first->itemText(19), QStringLiteral("Pasta Solda Compoenntes"));
  EXPECT_EQ(first->itemText(22), QStringLiteral("Máscara Solda Cobreado"));
  EXPECT_EQ(first->itemText(27), QStringLiteral("Contorno PCB"));
  EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("definitionsLabel"))->text(),
            QStringLiteral("Definições de equivalência de camadas  a converter:"));
}

TEST(PcbLayersPage, AChoiceOutsideTheListSelectsNothing) {
  PcbLayersPage page;
  LayerMapping stored;
  // 99 lies past the last choice and -1 means no choice, so both read back as -1, while 26 is in
  // range and survives.
  stored.layer[5] = 99;
  stored.layer[6] = -1;
  stored.layer[7] = 26;
  page.ApplyTexts(LanguageTable{}, stored);
  LayerMapping read;
  page.ReadInto(read);
  EXPECT_EQ(read.layer[5], -1);
  EXPECT_EQ(read.layer[6], -1);
  EXPECT_EQ(read.layer[7], 26);
}

TEST(PcbLayersPage, TheHighlightedRowMarksTheLayerNotTheTick) {
  PcbLayersPage page;
  page.ApplyTexts(LanguageTable{}, LayerMapping{});
  auto* ignored = page.findChild<QListWidget*>(QStringLiteral("ignoredLayers"));
  auto* polygons = page.findChild<QListWidget*>(QStringLiteral("polygonLayers"));
  ASSERT_NE(ignored, nullptr);
  ASSERT_NE(polygons, nullptr);
  EXPECT_EQ(ignored->count(), kTangoLayerCount);
  EXPECT_EQ(polygons->item(32)->text(), QStringLiteral("Camada 32"));

  LayerMapping read;
  page.ReadInto(read);
  EXPECT_FALSE(read.ignoredLayer.has_value());
  EXPECT_FALSE(read.polygonLayer.has_value());

  // Only the current row counts, so ticking an item leaves the read value empty.
  ignored->item(3)->setCheckState(Qt::Checked);  // a tick alone marks nothing
  page.ReadInto(read);
  EXPECT_FALSE(read.ignoredLayer.has_value());

  page.show();
  const QRect row = ignored->visualItemRect(ignored->item(4));
  // One list gets its row from a real mouse click and the other from setCurrentRow, so both ways
  // of choosing a row must be read.
  QTest::mouseClick(ignored->viewport(), Qt::LeftButton, {}, row.center());
  polygons->setCurrentRow(12);
  page.ReadInto(read);
  EXPECT_EQ(read.ignoredLayer, 4);
  EXPECT_EQ(read.polygonLayer, 12);

  // Rebuilding (a language choice) forgets rows and ticks.
  page.ApplyTexts(LanguageTable{}, read);
  page.ReadInto(read);
  EXPECT_FALSE(read.ignoredLayer.has_value());
  EXPECT_FALSE(read.polygonLayer.has_value());
  EXPECT_EQ(ignored->item(3)->checkState(), Qt::Unchecked);
}

TEST(PcbLayersPage, MarkAllButtonsAndPcbButtonsAreNeverShown) {
  PcbLayersPage page;
  page.ApplyTexts(LanguageTable{}, LayerMapping{});
  page.show();
  // All four buttons exist but stay hidden even with the page shown, and the convert button is
  // also disabled.
  for (const char* name : {"markAllIgnored", "markAllPolygons", "convertBoardButton", "saveBoardButton"}) {
    auto* button = page.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->isVisible()) << name;
  }
  EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("markAllIgnored"))->text(), QStringLiteral("Marcar todas"));
  EXPECT_FALSE(page.findChild<QPushButton*>(QStringLiteral("convertBoardButton"))->isEnabled());
}

}  // namespace
}  // namespace solvane::ui

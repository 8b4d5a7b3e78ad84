/*
 * Builds the PCB layer page: one labelled drop-down per Tango layer inside a scroll area, beside
 * two single-selection lists for an ignored layer and a polygon layer. The constructor only makes
 * the widgets. ApplyTexts fills every text and drop-down item from the language table and selects
 * each row's choice from a LayerMapping. ReadInto writes the drop-down indexes and the highlighted
 * list rows back. Until ApplyTexts has run, the drop-downs are empty and each reads as -1.
 */
#include "pcb_layers_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "text_codec.h"

namespace solvane::ui {
namespace {

QString Text(const LanguageTable& texts, std::string_view key) { return FromWindows1252(texts.Text(key)); }

// ly01 ... ly28: the KiCad layer names in the order of their numbers.
QStringList LayerNames(const LanguageTable& texts) {
  QStringList names;
  for (int i = 1; i <= kKicadLayerChoices; ++i) {
    // The key is padded to two digits: i = 3 gives "ly03" and i = 12 gives "ly12". Name i lands at
    // index i - 1, which is the index a drop-down reports.
    names << Text(texts, QStringLiteral("ly%1").arg(i, 2, 10, QLatin1Char('0')).toStdString());
  }
  return names;
}

QPushButton* HiddenButton(const QString& objectName, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(objectName);
  button->setVisible(false);
  return button;
}

}  // namespace

PcbLayersPage::PcbLayersPage(QWidget* parent) : QWidget(parent) {
  auto* page = new QVBoxLayout(this);
  definitionsLabel_ = new QLabel(this);
  definitionsLabel_->setObjectName(QStringLiteral("definitionsLabel"));
  page->addWidget(definitionsLabel_);

  auto* columns = new QHBoxLayout;
  page->addLayout(columns, 1);

  auto* scrollBox = scrollBox_ = new QScrollArea(this);
  scrollBox->setObjectName(QStringLiteral("layerScroll"));
  scrollBox->setWidgetResizable(true);
  // There is no sideways bar: ApplyTexts instead widens the scroll area to the panel's full width.
  scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* panel = panel_ = new QWidget;
  panel->setObjectName(QStringLiteral("layerPanel"));
  auto* rows = new QGridLayout(panel);
  for (int n = 0; n < kTangoLayerCount; ++n) {
    auto* label = new QLabel(panel);
    label->setObjectName(QStringLiteral("layerLabel%1").arg(n));
    auto* list = new QComboBox(panel);  // not editable: pick only
    list->setObjectName(QStringLiteral("layerList%1").arg(n));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(list);
    rows->addWidget(label, n, 0);
    rows->addWidget(list, n, 1);
    layerLabels_[static_cast<std::size_t>(n)] = label;
    layerLists_[static_cast<std::size_t>(n)] = list;
  }
  // The empty third column takes the spare width, so the labels and drop-downs stay packed at the
  // left.
  rows->setColumnStretch(2, 1);
  scrollBox->setWidget(panel);
  columns->addWidget(scrollBox, 0);

  // The lambda stores the new widgets through the reference arguments, so the members are set on
  // return. Each list column stretches, while the scroll area keeps stretch 0.
  const auto addCheckList = [this, columns](const QString& labelName, const QString& listName,
                                            const QString& buttonName, QLabel*& label, QListWidget*& list,
                                            QPushButton*& button) {
    auto* column = new QVBoxLayout;
    label = new QLabel(this);
    label->setObjectName(labelName);
    list = new QListWidget(this);
    list->setObjectName(listName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(list);
    button = HiddenButton(buttonName, this);
    column->addWidget(label);
    column->addWidget(list, 1);
    column->addWidget(button);
    columns->addLayout(column, 1);
  };
  addCheckList(QStringLiteral("ignoredLayersLabel"), QStringLiteral("ignoredLayers"), QStringLiteral("markAllIgnored"),
               ignoredLabel_, ignoredList_, markAllIgnored_);
  addCheckList(QStringLiteral("polygonLayersLabel"), QStringLiteral("polygonLayers"), QStringLiteral("markAllPolygons"), polygonLabel_,
               polygonList_, markAllPolygons_);

  // The PCB run and save have no buttons of their own: "Converter" and
  // "Salvar" call them. These two stay hidden and disabled.
  for (const QString& name : {QStringLiteral("convertBoardButton"), QStringLiteral("saveBoardButton")}) {
    // These buttons are owned by the page through their parent but are kept in no member.
    HiddenButton(name, this)->setEnabled(false);
  }
}

void PcbLayersPage::ApplyTexts(const LanguageTable& texts, const LayerMapping& layers) {
  definitionsLabel_->setText(Text(texts, "tx10"));
  ignoredLabel_->setText(Text(texts, "tx11"));
  polygonLabel_->setText(Text(texts, "tx12"));
  markAllIgnored_->setText(Text(texts, "tx13"));
  // Both "mark all" buttons share the text tx13.
  markAllPolygons_->setText(Text(texts, "tx13"));

  const QString layerWord = Text(texts, "tx14");
  const QString forWord = Text(texts, "tx15");
  const QStringList names = LayerNames(texts);
  for (int n = 0; n < kTangoLayerCount; ++n) {
    const auto index = static_cast<std::size_t>(n);
    // Layers count from 0: for n = 5 the label reads tx14, then "5", then tx15.
    layerLabels_[index]->setText(layerWord + QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ') + forWord);
    QComboBox* list = layerLists_[index];
    list->clear();
    list->addItems(names);
    const std::int32_t choice = layers.layer[index];
    // A negative choice, or one at kKicadLayerChoices or above, leaves the drop-down with no item
    // shown, and ReadInto then reads -1 for it.
    list->setCurrentIndex(choice >= 0 && choice < kKicadLayerChoices ? choice : -1);
  }
  // The rows take the width of the longest layer name of this language.
  for (QComboBox* list : layerLists_) list->setMinimumWidth(list->sizeHint().width());
  // The panel's width plus the vertical bar and both frame edges keeps the bar from covering the
  // drop-downs.
  scrollBox_->setMinimumWidth(panel_->sizeHint().width() + scrollBox_->verticalScrollBar()->sizeHint().width() +
                              2 * scrollBox_->frameWidth());
  // The lists are rebuilt with no row highlighted. ApplyTexts does not restore the mapping's
  // ignoredLayer or polygonLayer, so ReadInto reports neither until a row is picked.
  FillCheckList(*ignoredList_, layerWord);
  FillCheckList(*polygonList_, layerWord);
}

void PcbLayersPage::FillCheckList(QListWidget& list, const QString& word) {
  list.clear();
  for (int n = 0; n < kTangoLayerCount; ++n) {
    auto* item = new QListWidgetItem(word + QLatin1Char(' ') + QString::number(n), &list);
    // ReadInto reads only the highlighted row, never these check states.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Both calls are needed to start with no current row and no selection, so HighlightedRow gives
  // nullopt.
  list.setCurrentRow(-1);
  list.clearSelection();
}

std::optional<std::int32_t> PcbLayersPage::HighlightedRow(const QListWidget& list) {
  // Single selection allows at most one selected item. No selection gives nullopt.
  const QList<QListWidgetItem*> selected = list.selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return list.row(selected.front());
}

void PcbLayersPage::ReadInto(LayerMapping& layers) const {
  for (int n = 0; n < kTangoLayerCount; ++n) {
    // currentIndex is copied as is, including -1 when a drop-down shows no item.
    layers.layer[static_cast<std::size_t>(n)] = layerLists_[static_cast<std::size_t>(n)]->currentIndex();
  }
  layers.ignoredLayer = HighlightedRow(*ignoredList_);
  layers.polygonLayer = HighlightedRow(*polygonList_);
}

}  // namespace solvane::ui

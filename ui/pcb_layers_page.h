#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "language_table.h"
#include "layer_mapping.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace solvane::ui {

// The "Configurações para PCB" tab: one pick-only drop-down per Tango layer
// and the two check lists in which the highlighted row marks a layer.
class PcbLayersPage : public QWidget {
  Q_OBJECT

 public:
  explicit PcbLayersPage(QWidget* parent = nullptr);

  // Rebuilds every label, entry and check-list row from `texts` and selects
  // each layer's entry from `layers` (an index outside 0-27 selects none).
  // Both check lists come back with no row highlighted and no tick set.
  void ApplyTexts(const LanguageTable& texts, const LayerMapping& layers);

  // The drop-down choices and the highlighted rows, as the conversion reads them.
  void ReadInto(LayerMapping& layers) const;

  QComboBox* LayerList(int tangoLayer) const { return layerLists_[static_cast<std::size_t>(tangoLayer)]; }
  QListWidget* IgnoredList() const { return ignoredList_; }
  QListWidget* PolygonList() const { return polygonList_; }

 private:
  static std::optional<std::int32_t> HighlightedRow(const QListWidget& list);
  static void FillCheckList(QListWidget& list, const QString& word);

  QScrollArea* scrollBox_;
  QWidget* panel_;
  QLabel* definitionsLabel_;
  std::array<QLabel*, kTangoLayerCount> layerLabels_{};
  std::array<QComboBox*, kTangoLayerCount> layerLists_{};
  QLabel* ignoredLabel_;
  QLabel* polygonLabel_;
  QListWidget* ignoredList_;
  QListWidget* polygonList_;
  QPushButton* markAllIgnored_;
  QPushButton* markAllPolygons_;
};

}  // namespace solvane::ui

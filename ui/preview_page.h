#pragma once

#include <QWidget>

#include "display_list.h"
#include "preview_canvas.h"
#include "language_table.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace solvane::ui {


// The "Visualização" tab: the converted schematic and board drawn from the
// core's display lists, a button that fits the drawing in view, a check list
// that shows and hides the board's layers, and a status line with the
// cursor's place in millimetres and mils.
class PreviewPage : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPage(QWidget* parent = nullptr);

  void ApplyTexts(const LanguageTable& texts);
  // Shows the two drawings, fitted, every layer ticked.
  void SetDrawings(preview::DisplayList schematic, preview::DisplayList board);
  // The same with drawings indexed beforehand (PreviewCanvas::Indexed).
  void SetDrawings(PreviewCanvas::IndexedDrawing schematic, PreviewCanvas::IndexedDrawing board);

  PreviewCanvas* schematicCanvas() const { return schematic_; }
  PreviewCanvas* boardCanvas() const { return board_; }
  QListWidget* layerList() const { return layers_; }
  QPushButton* fitButton() const { return fit_; }
  QLabel* statusLine() const { return status_; }
  QTabWidget* drawings() const { return drawings_; }

 private:
  void ShowCursor(double xMils, double yMils);
  PreviewCanvas* CurrentCanvas() const;

  QTabWidget* drawings_ = nullptr;
  PreviewCanvas* schematic_ = nullptr;
  PreviewCanvas* board_ = nullptr;
  QLabel* layersTitle_ = nullptr;
  QListWidget* layers_ = nullptr;
  QPushButton* fit_ = nullptr;
  QLabel* status_ = nullptr;
};

// The status line's text for a place in mils: "X 12.700 mm (500 mil)   Y ...".
QString CursorText(double xMils, double yMils);

}  // namespace solvane::ui

/*
 * Lays out two tabs, a schematic canvas and a board canvas beside a layer check list, above a row
 * with a fit button and a status line. The fit button acts on whichever canvas the current tab
 * shows. Cursor moves on either canvas set the status text, and ticking a layer row switches that
 * board layer by its row. SetDrawings hands both drawings to the canvases and rebuilds the layer
 * rows in the board drawing's layer order, so a row number is a layer index.
 */
#include "preview_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "preview_canvas.h"
#include "text_codec.h"

namespace solvane::ui {
namespace {

constexpr double kMillimetresPerMil = 0.0254;

// Sets the object name and returns the same pointer, so a widget can be named where it is created.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

QString CursorText(double xMils, double yMils) {
  // Example: 500 mil gives "X 12.700 mm (500.0 mil)", with three decimals for millimetres and one
  // for mils.
  const auto axis = [](const char* name, double mils) {
    return QStringLiteral("%1 %2 mm (%3 mil)")
        .arg(QLatin1String(name))
        .arg(mils * kMillimetresPerMil, 0, 'f', 3)
        .arg(mils, 0, 'f', 1);
  };
  return axis("X", xMils) + QStringLiteral("   ") + axis("Y", yMils);
}

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  drawings_ = Named(new QTabWidget(this), "previewDrawings");
  layout->addWidget(drawings_, 1);

  schematic_ = Named(new PreviewCanvas(drawings_), "previewSchematic");
  // Tab 0 is the schematic and tab 1 the board; ApplyTexts and CurrentCanvas rely on that order.
  drawings_->addTab(schematic_, QString());

  auto* boardPage = new QWidget(drawings_);
  auto* boardLayout = new QHBoxLayout(boardPage);
  boardLayout->setContentsMargins(0, 0, 0, 0);
  board_ = Named(new PreviewCanvas(boardPage), "previewBoard");
  boardLayout->addWidget(board_, 1);
  auto* side = new QVBoxLayout();
  layersTitle_ = new QLabel(boardPage);
  side->addWidget(layersTitle_);
  layers_ = Named(new QListWidget(boardPage), "previewLayers");
  layers_->setMaximumWidth(140);
  side->addWidget(layers_, 1);
  boardLayout->addLayout(side);
  drawings_->addTab(boardPage, QString());

  auto* bottom = new QHBoxLayout();
  fit_ = Named(new QPushButton(this), "previewFit");
  bottom->addWidget(fit_);
  status_ = Named(new QLabel(this), "previewStatus");
  bottom->addWidget(status_, 1);
  layout->addLayout(bottom);

  connect(fit_, &QPushButton::clicked, this, [this]() { CurrentCanvas()->Fit(); });
  for (PreviewCanvas* canvas : {schematic_, board_}) {
    connect(canvas, &PreviewCanvas::cursorMoved, this, &PreviewPage::ShowCursor);
  }
  connect(layers_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Row numbers equal layer indices because SetDrawings adds one row per layer, in order.
    board_->SetLayerVisible(static_cast<std::size_t>(layers_->row(item)), item->checkState() == Qt::Checked);
  });
}

void PreviewPage::ApplyTexts(const LanguageTable& texts) {
  // Language texts are Windows-1252 bytes, so they are decoded before use.
  const auto text = [&texts](std::string_view key) { return FromWindows1252(texts.Text(key)); };
  fit_->setText(text("pv01"));
  drawings_->setTabText(0, text("pv02"));
  drawings_->setTabText(1, text("pv03"));
  layersTitle_->setText(text("pv04"));
}

void PreviewPage::SetDrawings(preview::DisplayList schematic, preview::DisplayList board) {
  SetDrawings(PreviewCanvas::Indexed(std::move(schematic)), PreviewCanvas::Indexed(std::move(board)));
}

void PreviewPage::SetDrawings(PreviewCanvas::IndexedDrawing schematic, PreviewCanvas::IndexedDrawing board) {
  schematic_->SetDrawing(std::move(schematic));
  board_->SetDrawing(std::move(board));
  // Blocks itemChanged while rows are cleared and added, so ticking each new row does not call
  // SetLayerVisible.
  const QSignalBlocker quiet(layers_);
  layers_->clear();
  for (const preview::Layer& layer : board_->drawing().layers) {
    auto* item = new QListWidgetItem(QString::fromStdString(layer.name), layers_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    // The row text takes the layer's own colour, darkened.
    item->setForeground(QColor(QString::fromStdString(layer.colour)).darker(120));
  }
}

void PreviewPage::ShowCursor(double xMils, double yMils) { status_->setText(CursorText(xMils, yMils)); }

PreviewCanvas* PreviewPage::CurrentCanvas() const {
  // Any tab other than the first counts as the board.
  return drawings_->currentIndex() == 0 ? schematic_ : board_;
}

}  // namespace solvane::ui

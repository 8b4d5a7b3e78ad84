/*
 * Shows a fixed-size dialog kept above other windows without taking focus, holding the title, the
 * version and a note. A timer, started on each show, ticks every tickMilliseconds. Each tick
 * counts itself and asks the window to close, but closeEvent and reject refuse until the count
 * reaches kTicksBeforeClosing. The window therefore goes away on that tick, and Escape or the
 * close button do nothing before it.
 */
#include "splash_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "program_version.h"
#include "window_placement.h"

namespace solvane::ui {
namespace {

// The layout takes ownership of the label, so the label needs no parent here.
QLabel* AddLabel(QVBoxLayout* layout, const QString& text, const QString& objectName) {
  auto* label = new QLabel(text);
  label->setObjectName(objectName);
  layout->addWidget(label);
  return label;
}

}  // namespace

SplashWindow::SplashWindow(int tickMilliseconds, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("splashWindow"));
  setWindowTitle(QStringLiteral("Belvo Soft"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 10, 16, 10);
  layout->setSpacing(4);
  QLabel* title = AddLabel(layout, QStringLiteral("Solvane - Conversor de arquivos para o Kicad"),
                           QStringLiteral("titleLabel"));
  QFont titleFont(QStringLiteral("Times New Roman"));
  titleFont.setStyleHint(QFont::Serif);
  titleFont.setPixelSize(21);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color: blue;"));
  // Without Times New Roman a wider serif stands in; the title then wraps
  // rather than widening the window.
  title->setWordWrap(true);
  AddLabel(layout, QStringLiteral("Versão ") + QLatin1String(kVersion), QStringLiteral("versionLabel"))
      ->setStyleSheet(QStringLiteral("color: navy;"));
  AddLabel(layout,
           QStringLiteral("Ajude o desenvolvimento desta ferramenta,\n"
                          "informe problemas e envie sugestões ao\n"
                          "autor.\n"
                          "A troca de idomas ainda não está completa.\n"
                          "\n"
                          "Esta versão converte arquivos do Tango (ASCII),\n"
                          "tanto esquemas como pcb, gerando todos os\n"
                          "arquivos do projeto para o Kicad."),
           QStringLiteral("noteLabel"));
  layout->addStretch();
  setFixedSize(443, 235);
  SizeAndCentre(*this, 443, 235);

  // The timer only starts in showEvent.
  timer_.setInterval(tickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &SplashWindow::Tick);
}

void SplashWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();  // in front of every window; the window flags keep it there
  // The count resets on each show, so a window shown again waits the full count again.
  counter_ = 0;
  timer_.start();
}

void SplashWindow::Tick() {
  ++counter_;
  // Closing goes through closeEvent, which ignores the request until enough ticks have passed.
  close();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
  if (!MayClose()) {
    event->ignore();
    return;
  }
  // Stopping the timer here keeps ticks from arriving after the window has closed.
  timer_.stop();
  QDialog::closeEvent(event);
}

void SplashWindow::reject() {
  // Escape and the window manager's close land here: same rule as closing.
  if (!MayClose()) return;
  timer_.stop();
  QDialog::reject();
}

}  // namespace solvane::ui

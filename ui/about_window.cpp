/*
 * Builds the modal about dialog. It shows a large, bold, teal program name, then three centred
 * lines for the version, the language notice and the description, then a justified, word-wrapped
 * disclaimer and bug-report request. Every widget hangs off the dialog's layout, so the class
 * keeps no members, and each label gets its own object name.
 */
#include "about_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "program_version.h"
#include "window_placement.h"

namespace solvane::ui {

// Qt::CustomizeWindowHint with only the title and close hints leaves the title bar without
// minimise and maximise buttons.
AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("aboutWindow"));
  setWindowTitle(QStringLiteral("Sobre Solvane/About Solvane/Sur Kicad..."));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(10);

  auto* name = new QLabel(QStringLiteral("Solvane"));
  name->setObjectName(QStringLiteral("nameLabel"));
  QFont nameFont = name->font();
  // A pixel size rather than a point size fixes the name's height at 40 pixels.
  nameFont.setPixelSize(40);
  nameFont.setBold(true);
  name->setFont(nameFont);
  name->setStyleSheet(QStringLiteral("color: teal;"));
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);

  // Each pair is an object name and the label's text; the version line appends kVersion, read as
  // Latin-1, to the prefix.
  const std::pair<QString, QString> lines[] = {
      {QStringLiteral("versionLabel"), QStringLiteral("Versão ") + QLatin1String(kVersion)},
      {QStringLiteral("languageLabel"), QStringLiteral("Sorry, only Portuguese !")},
      {QStringLiteral("descriptionLabel"), QStringLiteral("Conversor de arquivos para o formato do Kicad")}};
  for (const auto& [objectName, text] : lines) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }

  auto* notice = new QLabel(QStringLiteral(
      "Este programa é fornecido no estado em que se encontra, sem garantia de "
      "qualquer espécie. O autor não se responsabiliza por danos ou perdas "
      "decorrentes do seu uso.\n\n"
      "Encontrou um problema? Informe-o com todos os detalhes: o sistema "
      "operacional, a versão do programa, a descrição do que aconteceu e o "
      "arquivo de origem que foi convertido."));
  notice->setObjectName(QStringLiteral("noticeLabel"));
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignJustify | Qt::AlignTop);
  // A stretch factor of 1 gives the notice all spare vertical space, so the lines above it stay
  // packed at the top.
  layout->addWidget(notice, 1);

  SizeAndCentre(*this, 424, 462);
}

}  // namespace solvane::ui

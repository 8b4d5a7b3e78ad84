/*
 * Builds the file-selection tab. It lays out a two-column grid of labelled fields for the
 * schematic and the PCB, full-width option check boxes, and a right-aligned row of buttons at the
 * bottom. Every control is created without text: ApplyTexts later fills the labels, check boxes,
 * tool tip and buttons from a LanguageTable, and the page shows no wording until it has run. The
 * page owns all controls through Qt's parent chain. It exposes the fields, check boxes and buttons
 * as public pointers for its owner to connect and read, and keeps the labels private.
 */
#include "file_selection_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "directory_edit.h"
#include "file_name_edit.h"
#include "text_codec.h"

namespace solvane::ui {
namespace {

// Both directory choosers carry the project directory's heading.
const QString kDirectoryHeading = QStringLiteral("Diretório de destino para o projeto");

// Sets the Qt object name and returns the same pointer, so each control is created and named in
// one assignment.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

FileSelectionPage::FileSelectionPage(QWidget* parent) : QWidget(parent) {
  schematicFile = Named(new FileNameEdit(QStringLiteral("Esquema a ser importado"),
                                         QStringLiteral("Esquemas Tango (*.s0*);;All files (*)"), this),
                        "schematicFile");
  projectName = Named(new QLineEdit(this), "projectName");
  projectDirectory = Named(new DirectoryEdit(kDirectoryHeading, this), "projectDirectory");
  perInstanceSymbols = Named(new QCheckBox(this), "perInstanceSymbols");
  pcbFile = Named(new FileNameEdit(QStringLiteral("Browse"), QStringLiteral("All files (*)"), this), "pcbFile");
  pcbName = Named(new QLineEdit(this), "pcbName");
  pcbDirectory = Named(new DirectoryEdit(kDirectoryHeading, this), "pcbDirectory");
  noReferenceNames = Named(new QCheckBox(this), "noReferenceNames");
  noValues = Named(new QCheckBox(this), "noValues");
  kicadProject = Named(new QCheckBox(this), "kicadProject");
  // Checked from the start, so a KiCad project is included unless the user clears the box.
  kicadProject->setChecked(true);
  convert = Named(new QPushButton(this), "convertButton");
  save = Named(new QPushButton(this), "saveButton");
  openInKicad = Named(new QPushButton(this), "openInKicadButton");
  // The open button starts hidden, and Convert and Save start disabled; nothing in the page
  // changes these states afterwards.
  openInKicad->hide();
  convert->setEnabled(false);
  save->setEnabled(false);

  schematicLabel_ = Named(new QLabel(this), "schematicFileLabel");
  projectLabel_ = Named(new QLabel(this), "projectNameLabel");
  directoryLabel_ = Named(new QLabel(this), "projectDirectoryLabel");
  pcbFileLabel_ = Named(new QLabel(this), "pcbFileLabel");
  pcbNameLabel_ = Named(new QLabel(this), "pcbNameLabel");
  pcbDirectoryLabel_ = Named(new QLabel(this), "pcbDirectoryLabel");

  auto* page = new QVBoxLayout(this);
  auto* rows = new QGridLayout;
  // Column 1 takes all extra width, so the fields grow with the window while the labels keep their
  // size.
  rows->setColumnStretch(1, 1);
  int row = 0;
  // Each call places one label and field pair and advances the shared row counter; the buddy lets
  // the label's mnemonic, if its text has one, move the focus to the field.
  const auto addRow = [&](QLabel* label, QWidget* field) {
    label->setBuddy(field);
    rows->addWidget(label, row, 0);
    rows->addWidget(field, row, 1);
    ++row;
  };
  addRow(schematicLabel_, schematicFile);
  addRow(projectLabel_, projectName);
  addRow(directoryLabel_, projectDirectory);
  // Check boxes span both columns on a row of their own and advance the counter by hand.
  rows->addWidget(perInstanceSymbols, row++, 0, 1, 2);
  // An empty row at least 12 pixels high separates the schematic group from the PCB group.
  rows->setRowMinimumHeight(row++, 12);
  addRow(pcbFileLabel_, pcbFile);
  addRow(pcbNameLabel_, pcbName);
  addRow(pcbDirectoryLabel_, pcbDirectory);
  rows->addWidget(noReferenceNames, row++, 0, 1, 2);
  rows->addWidget(noValues, row++, 0, 1, 2);
  rows->addWidget(kicadProject, row++, 0, 1, 2);
  page->addLayout(rows);
  // The stretch below the grid pushes the button row to the bottom of the page.
  page->addStretch(1);

  auto* buttons = new QHBoxLayout;
  // The stretch before the buttons aligns them to the right.
  buttons->addStretch(1);
  buttons->addWidget(convert);
  buttons->addWidget(save);
  buttons->addWidget(openInKicad);
  page->addLayout(buttons);
}

void FileSelectionPage::ApplyTexts(const LanguageTable& texts) {
  // Each key's text is passed through FromWindows1252 to become the QString shown.
  const auto text = [&texts](std::string_view key) { return FromWindows1252(texts.Text(key)); };
  schematicLabel_->setText(text("tx01"));
  projectLabel_->setText(text("tx02"));
  directoryLabel_->setText(text("tx03"));
  perInstanceSymbols->setText(text("tx04"));
  pcbFileLabel_->setText(text("tx05"));
  pcbNameLabel_->setText(text("tx06"));
  pcbDirectoryLabel_->setText(text("tx07"));
  noReferenceNames->setText(text("tx08"));
  noValues->setText(text("tx09"));
  kicadProject->setText(text("tx17"));
  kicadProject->setToolTip(text("tx18"));
  convert->setText(text("b01"));
  save->setText(text("b02"));
  openInKicad->setText(text("b05"));
}

}  // namespace solvane::ui

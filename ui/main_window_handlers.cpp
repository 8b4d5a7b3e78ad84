// The main window's reactions: deriving the field texts, the run, the save,
// the language choice, the about window and dropped files.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>

#include "about_window.h"
#include "conversion_error.h"
#include "directory_edit.h"
#include "file_name_edit.h"
#include "file_names.h"
#include "file_selection_page.h"
#include "main_window.h"
#include "message_boxes.h"
#include "pcb_layers_page.h"
#include "preview_files.h"
#include "preview_page.h"
#include "save_stop.h"
#include "text_codec.h"
#include "text_view.h"
#include "windows1252.h"

namespace solvane::ui {
namespace {

constexpr int kExitSignalBase = 128;  // + the signal that stopped the program

// A field's text as the system's file name, whatever characters it holds, and back.
std::filesystem::path FieldPath(const QString& text) { return std::filesystem::path(QFile::encodeName(text).toStdString()); }
QString FieldText(const std::filesystem::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

QString WithoutExt(const QString& name) { return FieldText(NameWithoutExtension(FieldPath(name))); }

}  // namespace

void TF_princ::FilenameEdit1Change() {
  // The views no longer hold this input's result: nothing to save until
  // "Converter" has run on it.
  fileSelection_->save->setEnabled(false);
  const QString fileName = fileSelection_->schematicFile->text();
  if (fileName.isEmpty()) return;
  ClearList(views_[0]);  // Memo1, the schematic
  ClearList(views_[1]);  // Memo2, the library
  const DerivedNames derived = NamesFromInput(FieldPath(fileName), ".pro");
  fileSelection_->projectName->setText(FieldText(derived.name));
  fileSelection_->projectDirectory->setText(FieldText(derived.directory));
  fileSelection_->convert->setEnabled(true);
}

void TF_princ::FilenameEdit1Exit() {
  if (fileSelection_->projectName->text().isEmpty()) {
    fileSelection_->projectName->setText(
        FieldText(NamesFromInput(FieldPath(fileSelection_->schematicFile->text()), ".pro").name));
  }
  projectBaseName_ = WithoutExt(fileSelection_->projectName->text());
}

// projectBaseName follows every change of the project name, as pcbBaseName
// follows the PCB name: what the user typed is what "Salvar" uses.
void TF_princ::Edit1Change() { projectBaseName_ = WithoutExt(fileSelection_->projectName->text()); }

void TF_princ::FilenameEdit4Change() {
  fileSelection_->save->setEnabled(false);
  const QString fileName = fileSelection_->pcbFile->text();
  if (fileName.isEmpty()) return;
  lastDerivedPcbFile_ = fileName;
  ClearList(views_[2]);  // memo3, the board
  const DerivedNames derived = NamesFromInput(FieldPath(fileName), ".brd");
  fileSelection_->pcbName->setText(FieldText(derived.name));
  fileSelection_->pcbDirectory->setText(FieldText(derived.directory));
  fileSelection_->convert->setEnabled(true);
}

// Leaving the field derives again only when its file name changed since the
// last derivation: tabbing through it must not throw away a converted board,
// the edits in it, or a PCB name the user typed.
void TF_princ::FilenameEdit4Exit() {
  if (fileSelection_->pcbFile->text() != lastDerivedPcbFile_) FilenameEdit4Change();
}

void TF_princ::Edit2Change() { pcbBaseName_ = WithoutExt(fileSelection_->pcbName->text()); }

void TF_princ::TakeInputs() {
  ConversionInputs& inputs = conversion_->state().inputs;
  inputs.schematicFile = FieldPath(fileSelection_->schematicFile->text());
  inputs.projectName = FieldPath(fileSelection_->projectName->text());
  inputs.projectDirectory = FieldPath(fileSelection_->projectDirectory->text());
  inputs.perInstanceSymbols = fileSelection_->perInstanceSymbols->isChecked();
  inputs.pcbFile = FieldPath(fileSelection_->pcbFile->text());
  inputs.pcbName = FieldPath(fileSelection_->pcbName->text());
  inputs.pcbDirectory = FieldPath(fileSelection_->pcbDirectory->text());
  inputs.noReferenceNames = fileSelection_->noReferenceNames->isChecked();
  inputs.noValues = fileSelection_->noValues->isChecked();
  inputs.writeKicadProject = fileSelection_->kicadProject->isChecked();
  inputs.boardPaper = settings_->boardPaper();
  layersPage_->ReadInto(conversion_->layers());
}

void TF_princ::B_convClick() {
  TakeInputs();
  try {
    conversion_->B_convClick();
  } catch (const std::exception& error) {
    // The views show what was written up to the error, for reading; a run
    // that stopped has nothing whole to save.
    ShowAllLists();
    ShowPreview();
    fileSelection_->save->setEnabled(false);
    host_.ShowWarnings();
    ShowError(error);
    return;
  }
  ShowAllLists();
  ShowPreview();
  fileSelection_->save->setEnabled(conversion_->saveEnabled());
  pages_->setCurrentWidget(statisticsPage_);
  host_.ShowWarnings();  // the run's warnings, once its results are on show
}

void TF_princ::Button2Click() {
  TakeInputs();
  // The views the user changed go back to the core, which checks them before
  // anything is written.
  std::vector<EditedView> edits;
  for (const View& view : views_) {
    if (view.view->isModified()) {
      edits.push_back({view.file, view.view->Lines().join(QLatin1Char('\n')).toStdString()});
    }
  }
  const LanguageTable& texts = conversion_->texts();
  try {
    const SaveResult saved = conversion_->Button2Click(edits);
    if (!saved.createdFolders.empty()) boxes_.Information(this, CreatedFoldersText(saved));
    if (saved.schematicSaved) boxes_.Information(this, SchematicSavedText(texts));
    if (saved.pcbSaved) boxes_.Information(this, PcbSavedText(texts));
    if (saved.kicadProjectSaved) boxes_.Information(this, KicadProjectSavedText(texts));
    host_.ShowWarnings();  // what the KiCad project could not hold as it was
  } catch (const SaveInterrupted& stop) {
    // The system asked the program to stop while it saved: nothing was
    // written, and it stops now.
    QCoreApplication::exit(kExitSignalBase + stop.signal());
    return;
  } catch (const std::exception& error) {
    // Nothing was written: every field and view stays as it is.
    ShowError(error);
  }
  if (const int signal = SaveStopSignal(); signal != 0) QCoreApplication::exit(kExitSignalBase + signal);
}

void TF_princ::MM_sobreClick() {
  TF_sobre about(this);
  about.exec();
}

void TF_princ::idiomaclick(std::size_t entry) {
  layersPage_->ReadInto(conversion_->layers());  // the drop-down choices are saved with the language
  try {
    settings_->idiomaclick(entry);
  } catch (const std::exception& error) {
    RebuildLanguageMenu();  // the chosen entry keeps its mark; the texts stay
    ShowError(error);
    return;
  }
  ApplyTexts();
}

void TF_princ::ShowError(const std::exception& error) {
  if (const auto* conversionError = dynamic_cast<const ConversionError*>(&error)) {
    boxes_.Error(this, *conversionError);
  } else {
    boxes_.Error(this, error.what());
  }
}

void TF_princ::ClearList(const View& view) {
  (conversion_->state().*view.list).Clear();
  ShowList(view);
}

void TF_princ::ShowList(const View& view) {
  view.view->ShowLines(conversion_->state().*view.list);
}

void TF_princ::ShowAllLists() {
  for (const View& view : views_) ShowList(view);
  ShowList(statistics_);
}

// The drawings of what the run read. A board whose free items cannot be
// placed (the same fault that stops its .kicad_pcb) is left undrawn.
void TF_princ::ShowPreview() {
  preview::DisplayList board;
  try {
    board = BoardPreview(*conversion_);
  } catch (const ConversionError&) {
    board = {};
  }
  previewPage_->SetDrawings(SchematicPreview(*conversion_), std::move(board));
}

bool TF_princ::OpenDroppedFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray firstLine = file.readLine(64).trimmed();
  FileNameEdit* field = nullptr;
  if (firstLine.startsWith(";Tango-Schematic")) field = fileSelection_->schematicFile;
  if (firstLine.startsWith(";Tango-PCB")) field = fileSelection_->pcbFile;
  if (field == nullptr) return false;
  field->setText(path);
  if (field == fileSelection_->schematicFile) {
    FilenameEdit1Exit();
  } else {
    FilenameEdit4Exit();
  }
  pages_->setCurrentWidget(fileSelection_);
  return true;
}

void TF_princ::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TF_princ::dropEvent(QDropEvent* event) {
  bool opened = false;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) opened = OpenDroppedFile(url.toLocalFile()) || opened;
  }
  if (opened) event->acceptProposedAction();
}

}  // namespace solvane::ui

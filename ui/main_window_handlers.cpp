// The main window's reactions: deriving the field texts, the run, the save,
// the language choice, the about window and dropped files.
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include "about_window.h"
#include "conversion_error.h"
#include "conversion_worker.h"
#include "desktop_handler.h"
#include "directory_edit.h"
#include "file_name_edit.h"
#include "file_names.h"
#include "warning_text.h"
#include "file_selection_page.h"
#include "main_window.h"
#include "message_boxes.h"
#include "pcb_layers_page.h"
#include "preview_files.h"
#include "preview_page.h"
#include "save_stop.h"
#include "text_codec.h"
#include "text_file.h"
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

void MainWindow::SchematicFileChanged() {
  // The views no longer hold this input's result: nothing to save until
  // "Converter" has run on it.
  fileSelection_->save->setEnabled(false);
  const QString fileName = fileSelection_->schematicFile->text();
  if (fileName.isEmpty()) return;
  ClearList(views_[0]);  // the schematic
  ClearList(views_[1]);  // the library
  const DerivedNames derived = NamesFromInput(FieldPath(fileName), ".pro");
  fileSelection_->projectName->setText(FieldText(derived.name));
  fileSelection_->projectDirectory->setText(FieldText(derived.directory));
  fileSelection_->convert->setEnabled(true);
}

void MainWindow::SchematicFileLeft() {
  if (fileSelection_->projectName->text().isEmpty()) {
    fileSelection_->projectName->setText(
        FieldText(NamesFromInput(FieldPath(fileSelection_->schematicFile->text()), ".pro").name));
  }
  projectBaseName_ = WithoutExt(fileSelection_->projectName->text());
}

// projectBaseName follows every change of the project name, as pcbBaseName
// follows the PCB name: what the user typed is what "Salvar" uses.
void MainWindow::ProjectNameChanged() { projectBaseName_ = WithoutExt(fileSelection_->projectName->text()); }

void MainWindow::PcbFileChanged() {
  fileSelection_->save->setEnabled(false);
  const QString fileName = fileSelection_->pcbFile->text();
  if (fileName.isEmpty()) return;
  lastDerivedPcbFile_ = fileName;
  ClearList(views_[2]);  // the board
  const DerivedNames derived = NamesFromInput(FieldPath(fileName), ".brd");
  fileSelection_->pcbName->setText(FieldText(derived.name));
  fileSelection_->pcbDirectory->setText(FieldText(derived.directory));
  fileSelection_->convert->setEnabled(true);
}

// Leaving the field derives again only when its file name changed since the
// last derivation: tabbing through it must not throw away a converted board,
// the edits in it, or a PCB name the user typed.
void MainWindow::PcbFileLeft() {
  if (fileSelection_->pcbFile->text() != lastDerivedPcbFile_) PcbFileChanged();
}

void MainWindow::PcbNameChanged() { pcbBaseName_ = WithoutExt(fileSelection_->pcbName->text()); }

void MainWindow::TakeInputs() {
  ConversionInputs& inputs = conversion_->inputs();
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

// "Converter" runs off the interface thread, and so does the making of its
// views' text and drawings, whatever way the run ended.
void MainWindow::Convert() {
  if (running()) return;
  TakeInputs();
  // The run replaces the views and drawings: the old ones go first, so that
  // a large design is not held twice while the next one is made.
  for (const View& view : views_) view.view->ShowText(QString());
  statistics_->ShowText(QString());
  previewPage_->SetDrawings(PreviewCanvas::IndexedDrawing{}, PreviewCanvas::IndexedDrawing{});
  StartRun(
      [this]() {
        std::exception_ptr error;
        try {
          conversion_->Convert();
        } catch (...) {
          error = std::current_exception();
        }
        PrepareResults();
        if (error) std::rethrow_exception(error);
      },
      &MainWindow::ConvertFinished);
}

void MainWindow::ConvertFinished(std::exception_ptr error) {
  SetRunning(false);
  // The views show what was written, up to an error or "Cancelar" for
  // reading: a run that stopped has nothing whole to save.
  ShowPreparedResults();
  fileSelection_->save->setEnabled(!error && conversion_->saveEnabled());
  if (!error) pages_->setCurrentWidget(statisticsPage_);
  host_.ShowWarnings();  // the run's warnings, once its results are on show
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const RunCancelled&) {
      // Asked for: nothing to say.
    } catch (const std::exception& shown) {
      ShowError(shown);
    }
  }
  if (closeAfterRun_) close();
}

// A board whose free items cannot be placed (the same fault that stops its
// .kicad_pcb) is left undrawn.
void MainWindow::PrepareResults() {
  for (std::size_t i = 0; i < views_.size(); ++i) {
    preparedLines_[i] = TextView::PrepareLines(OutputList(conversion_->result(), views_[i].file));
  }
  preparedLines_.back() = TextView::PrepareLines(conversion_->result().report);
  schematicDrawing_ = PreviewCanvas::Indexed(SchematicPreview(*conversion_));
  try {
    boardDrawing_ = PreviewCanvas::Indexed(BoardPreview(*conversion_));
  } catch (const ConversionError&) {
    boardDrawing_ = {};
  }
}

void MainWindow::ShowPreparedResults() {
  for (std::size_t i = 0; i < views_.size(); ++i) views_[i].view->ShowPrepared(std::exchange(preparedLines_[i], {}));
  statistics_->ShowPrepared(std::exchange(preparedLines_.back(), {}));
  previewPage_->SetDrawings(std::exchange(schematicDrawing_, {}), std::exchange(boardDrawing_, {}));
}

void MainWindow::Save() {
  if (running()) return;
  TakeInputs();
  // The views the user changed go back to the core, which checks them before
  // anything is written.
  std::vector<EditedView> edits;
  for (const View& view : views_) {
    if (view.view->isModified()) {
      edits.push_back({view.file, view.view->Lines().join(QLatin1Char('\n')).toStdString()});
    }
  }
  StartRun([this, edits = std::move(edits)]() { saved_ = conversion_->Save(edits); }, &MainWindow::SaveFinished);
}

void MainWindow::SaveFinished(std::exception_ptr error) {
  SetRunning(false);
  const LanguageTable& texts = conversion_->texts();
  try {
    if (error) std::rethrow_exception(error);
    kicadProjectFile_.clear();
    for (const std::filesystem::path& file : saved_.writtenFiles) {
      if (saved_.kicadProjectSaved && file.extension() == ".kicad_pro") kicadProjectFile_ = file;
    }
    if (!saved_.createdFolders.empty()) {
      boxes_.Information(this, CreatedFoldersText(conversion_->texts(), saved_.createdFolders));
    }
    if (saved_.schematicSaved) boxes_.Information(this, SchematicSavedText(texts));
    if (saved_.pcbSaved) boxes_.Information(this, PcbSavedText(texts));
    if (saved_.kicadProjectSaved) boxes_.Information(this, KicadProjectSavedText(texts));
    host_.ShowWarnings();  // what the KiCad project could not hold as it was
  } catch (const SaveInterrupted& stop) {
    // The system asked the program to stop while it saved: nothing was
    // written, and it stops now.
    QCoreApplication::exit(kExitSignalBase + stop.signal());
    return;
  } catch (const RunCancelled&) {
    // "Cancelar": nothing was written, as asked.
  } catch (const std::exception& shown) {
    // Nothing was written: every field and view stays as it is.
    ShowError(shown);
  }
  ShowOpenInKicad();
  if (const int signal = SaveStopSignal(); signal != 0) {
    QCoreApplication::exit(kExitSignalBase + signal);
    return;
  }
  if (closeAfterRun_) close();
}

void MainWindow::StartRun(std::function<void()> job, void (MainWindow::*finish)(std::exception_ptr)) {
  host_.ResetRun();
  finish_ = finish;
  SetRunning(true);
  worker_->Start(std::move(job));
}

bool MainWindow::running() const { return worker_->running(); }

void MainWindow::Cancel() {
  if (!running()) return;
  host_.RequestCancel();
  cancelButton_->setEnabled(false);
}

// What the run reads or writes stays as it was for its length: the inputs,
// the layer mapping, the views, the language; the run's own progress and
// "Cancelar" take the place of nothing, beneath the pages.
void MainWindow::SetRunning(bool running) {
  for (QWidget* page : {static_cast<QWidget*>(fileSelection_), static_cast<QWidget*>(layersPage_), generatedPage_}) {
    page->setEnabled(!running);
  }
  languageMenu_->setEnabled(!running);
  ShowProgress();
  progress_->setVisible(running);
  cancelButton_->setVisible(running);
  cancelButton_->setEnabled(running);
  if (running) {
    progressTimer_->start();
  } else {
    progressTimer_->stop();
  }
}

void MainWindow::ShowProgress() {
  constexpr int kSteps = 1000;
  const GuiHost::Progress now = host_.progress();
  if (now.total == 0) {
    progress_->setRange(0, running() ? 0 : kSteps);  // busy, until the run knows its whole
    return;
  }
  progress_->setRange(0, kSteps);
  progress_->setValue(static_cast<int>(std::min(now.done, now.total) * kSteps / now.total));
}

void MainWindow::ShowOpenInKicad() {
  const LanguageTable& texts = conversion_->texts();
  QPushButton* open = fileSelection_->openInKicad;
  const bool handled = HasDesktopHandler(QString::fromLatin1(kKicadProjectType));
  open->setVisible(!kicadProjectFile_.empty());
  open->setEnabled(handled);
  open->setToolTip(handled ? QString() : FromWindows1252(texts.Text("tx19")));
}

void MainWindow::OpenInKicad() {
  if (kicadProjectFile_.empty()) return;
  const QUrl url = QUrl::fromLocalFile(FieldText(std::filesystem::absolute(kicadProjectFile_)));
  if (!QDesktopServices::openUrl(url)) {
    boxes_.Error(this, conversion_->texts().Text("msg18") + " " + PathText(kicadProjectFile_));
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!running()) {
    event->accept();
    return;
  }
  closeAfterRun_ = true;
  Cancel();
  event->ignore();
}

void MainWindow::ShowAbout() {
  AboutWindow about(this);
  about.exec();
}

void MainWindow::ChooseLanguage(std::size_t entry) {
  layersPage_->ReadInto(conversion_->layers());  // the drop-down choices are saved with the language
  try {
    settings_->ChooseLanguage(entry);
  } catch (const std::exception& error) {
    RebuildLanguageMenu();  // the chosen entry keeps its mark; the texts stay
    ShowError(error);
    return;
  }
  ApplyTexts();
}

void MainWindow::ShowError(const std::exception& error) {
  if (const auto* conversionError = dynamic_cast<const ConversionError*>(&error)) {
    boxes_.Error(this, *conversionError);
  } else {
    boxes_.Error(this, error.what());
  }
}

void MainWindow::ClearList(const View& view) {
  OutputList(conversion_->result(), view.file).Clear();
  ShowList(view);
}

void MainWindow::ShowList(const View& view) {
  view.view->ShowLines(OutputList(conversion_->result(), view.file));
}

bool MainWindow::OpenDroppedFile(const QString& path) {
  if (running()) return false;  // the fields stay as the run took them
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray firstLine = file.readLine(64).trimmed();
  FileNameEdit* field = nullptr;
  if (firstLine.startsWith(";Tango-Schematic")) field = fileSelection_->schematicFile;
  if (firstLine.startsWith(";Tango-PCB")) field = fileSelection_->pcbFile;
  if (field == nullptr) return false;
  field->setText(path);
  if (field == fileSelection_->schematicFile) {
    SchematicFileLeft();
  } else {
    PcbFileLeft();
  }
  pages_->setCurrentWidget(fileSelection_);
  return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  bool opened = false;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) opened = OpenDroppedFile(url.toLocalFile()) || opened;
  }
  if (opened) event->acceptProposedAction();
}

}  // namespace solvane::ui

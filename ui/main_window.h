#pragma once

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QString>

#include "conversion.h"
#include "gui_host.h"
#include "preview_canvas.h"
#include "settings.h"
#include "text_view.h"

class QAction;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTimer;
class QPushButton;

namespace solvane::ui {

class ConversionWorker;
class FileSelectionPage;
class MessageBoxes;
class PcbLayersPage;
class PreviewPage;

// MainWindow: the program's working window. It shows the controls and hands
// every decision to the core: the conversion object runs and saves, the
// settings object loads and switches languages. Its own work is deriving the
// field texts, enabling the buttons, and moving text between the core's
// Windows-1252 lists and the Unicode views.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static const QString kCaption;  // "Conversor para o Kicad v " and the program's version

  // `settingsPath` is the settings file (native path); `boxes` shows every
  // message and must outlive the window.
  MainWindow(std::filesystem::path settingsPath, MessageBoxes& boxes, QWidget* parent = nullptr);
  ~MainWindow() override;

  Conversion& conversion() { return *conversion_; }
  GuiHost& host() { return host_; }
  Settings& settings() { return *settings_; }
  // The project and PCB names without their extensions.
  const QString& projectBaseName() const { return projectBaseName_; }
  const QString& pcbBaseName() const { return pcbBaseName_; }

  // The handlers, public so that tests drive exactly what the controls do.
  void SchematicFileChanged();
  void SchematicFileLeft();
  void ProjectNameChanged();
  void PcbFileChanged();
  void PcbFileLeft();
  void PcbNameChanged();
  // "Converter" and "Salvar" start their run off the interface thread and
  // return; the window shows the result once the run is over.
  void Convert();
  void Save();
  // "Cancelar": the run stops at its next check; a save stopped so writes nothing.
  void Cancel();
  bool running() const;
  // "Abrir no KiCad": the project the last save wrote, with the system's handler.
  void OpenInKicad();
  void ShowAbout();
  void ChooseLanguage(std::size_t entry);

  // Fills the schematic or PCB field with a dropped Tango file, by its first line.
  bool OpenDroppedFile(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Closing during a run cancels it and closes once it is over.
  void closeEvent(QCloseEvent* event) override;

 private:
  // A view of one legacy file of the conversion's result.
  struct View {
    TextView* view;
    OutputFile file;
  };

  void BuildMenus();
  void BuildPages();
  void BuildShortcuts();
  void ApplyTexts();
  void RebuildLanguageMenu();
  void ShowList(const View& view);
  // The views, the report and the drawings of the run made ready (in the worker).
  void PrepareResults();
  void ShowPreparedResults();
  void ShowOpenInKicad();
  void ClearList(const View& view);
  void TakeInputs();
  void ShowError(const std::exception& error);
  void StartRun(std::function<void()> job, void (MainWindow::*finish)(std::exception_ptr));
  void SetRunning(bool running);
  void ShowProgress();
  void ConvertFinished(std::exception_ptr error);
  void SaveFinished(std::exception_ptr error);

  GuiHost host_;
  MessageBoxes& boxes_;
  std::unique_ptr<Conversion> conversion_;
  std::unique_ptr<Settings> settings_;

  QString projectBaseName_;
  QString pcbBaseName_;
  QString lastDerivedPcbFile_;

  QMenu* originMenu_ = nullptr;
  QAction* tangoEntry_ = nullptr;
  QAction* pcadEntry_ = nullptr;
  QAction* exitEntry_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* aboutEntry_ = nullptr;
  QAction* helpEntry_ = nullptr;

  QTabWidget* pages_ = nullptr;
  QTabWidget* filePages_ = nullptr;   // one page per generated file
  FileSelectionPage* fileSelection_ = nullptr;
  PcbLayersPage* layersPage_ = nullptr;
  QWidget* generatedPage_ = nullptr;  // the generated files
  QWidget* statisticsPage_ = nullptr; // the report
  PreviewPage* previewPage_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QProgressBar* progress_ = nullptr;  // shown while a run lasts
  QPushButton* cancelButton_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  ConversionWorker* worker_ = nullptr;
  void (MainWindow::*finish_)(std::exception_ptr) = nullptr;
  bool closeAfterRun_ = false;
  // What "Converter" makes ready off the interface thread for it to show.
  PreviewCanvas::IndexedDrawing schematicDrawing_;
  PreviewCanvas::IndexedDrawing boardDrawing_;
  std::array<TextView::PreparedLines, 7> preparedLines_;  // views_, then the report
  SaveResult saved_;
  std::filesystem::path kicadProjectFile_;  // the last save's .kicad_pro, or empty
  std::array<View, 6> views_{};       // .sch, .lib, .brd, .mod, .net, .cmp
  TextView* statistics_ = nullptr;    // the report
};

}  // namespace solvane::ui

/*
 * Builds the converter's main window: the menus, five tabbed pages (one of them holding six views
 * of generated files), a bar with progress, "Cancelar" and exit, and shortcuts. It then loads the
 * settings and sets every text from the language table. The order matters: host_ gets the window
 * and texts first; Settings is made from the conversion's texts and layers; the menus and pages
 * exist before Load and ApplyTexts fill them. Runs go through worker_, whose finished signal calls
 * the handler held in finish_, once. ApplyTexts rebuilds the language menu from Settings each time
 * it runs.
 */
#include "main_window.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "conversion_worker.h"
#include "file_name_edit.h"
#include "file_selection_page.h"
#include "message_boxes.h"
#include "pcb_layers_page.h"
#include "preview_page.h"
#include "program_version.h"
#include "text_codec.h"
#include "text_view.h"
#include "window_placement.h"

namespace solvane::ui {
namespace {

// The default size; the width grows to fit the tabs.
constexpr int kWidth = 703;
constexpr int kHeight = 522;

// Returns the same pointer, so a widget is made and named in one expression.
template <typename Object>
Object* Named(Object* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}

}  // namespace

const QString MainWindow::kCaption = QStringLiteral("Conversor para o Kicad v ") + QLatin1String(kVersion);

// With CustomizeWindowHint, only the hints listed here apply, so the window has no maximize
// button.
MainWindow::MainWindow(std::filesystem::path settingsPath, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      host_(boxes),
      boxes_(boxes),
      conversion_(std::make_unique<Conversion>(host_)) {
  setObjectName(QStringLiteral("mainWindow"));
  host_.SetWindow(this);
  host_.SetTexts(&conversion_->texts());
  // Made after conversion_, whose texts and layers it reads.
  settings_ = std::make_unique<Settings>(std::move(settingsPath), conversion_->texts(), conversion_->layers());

  // Shortcuts come last: they use exitEntry_ from the menus and the buttons on the file selection
  // page.
  BuildMenus();
  BuildPages();
  BuildShortcuts();
  setAcceptDrops(true);

  settings_->Load();
  // Runs after Load, so the texts set are those of the table as Load left it.
  ApplyTexts();
  setWindowTitle(kCaption);  // not in the language table; a language choice leaves it
  // 703 x 522, or wider where the five tabs need it: all of them show whole,
  // with no scroll arrows to hide one behind.
  SizeAndCentre(*this, std::max(kWidth, minimumSizeHint().width()), kHeight);
}

// A run still going when the window goes (the program asked to end) is
// stopped, and the window waits for it: it uses the window's conversion.
MainWindow::~MainWindow() {
  // Cancelling first makes a run that waits on a box in OnInterfaceThread give up, rather than
  // wait for an answer that will not come while the worker is deleted.
  host_.RequestCancel();
  delete worker_;
}

void MainWindow::BuildMenus() {
  // Menus and entries start without text; ApplyTexts names them.
  originMenu_ = Named(menuBar()->addMenu(QString()), "sourceMenu");
  tangoEntry_ = Named(originMenu_->addAction(QString()), "tangoEntry");
  tangoEntry_->setCheckable(true);
  tangoEntry_->setChecked(true);
  // The only source there is: choosing it again must not take the mark away.
  connect(tangoEntry_, &QAction::triggered, tangoEntry_, [this]() { tangoEntry_->setChecked(true); });
  pcadEntry_ = Named(originMenu_->addAction(QString()), "pcadEntry");
  // The second source entry stays disabled; Tango is the only usable source.
  pcadEntry_->setEnabled(false);
  originMenu_->addSeparator();
  exitEntry_ = Named(originMenu_->addAction(QString()), "exitEntry");
  connect(exitEntry_, &QAction::triggered, this, &QWidget::close);

  languageMenu_ = Named(menuBar()->addMenu(QString()), "languageMenu");

  helpMenu_ = Named(menuBar()->addMenu(QString()), "helpMenu");
  aboutEntry_ = Named(helpMenu_->addAction(QString()), "aboutEntry");
  connect(aboutEntry_, &QAction::triggered, this, &MainWindow::ShowAbout);
  helpEntry_ = Named(helpMenu_->addAction(QString()), "helpEntry");
  // The help entry is disabled as well.
  helpEntry_->setEnabled(false);
}

void MainWindow::BuildPages() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  pages_ = Named(new QTabWidget(central), "pages");
  // Every tab shows its whole text: the window is never narrower than them.
  pages_->setUsesScrollButtons(false);
  pages_->setElideMode(Qt::ElideNone);
  layout->addWidget(pages_, 1);
  // Beneath the pages, so that they stay at hand while the pages are
  // disabled for a run: its progress and "Cancelar", then "Sair".
  auto* bottom = new QHBoxLayout;
  progress_ = Named(new QProgressBar(central), "runProgress");
  cancelButton_ = Named(new QPushButton(central), "cancelButton");
  // Both stay hidden here, at construction.
  progress_->hide();
  cancelButton_->hide();
  bottom->addWidget(progress_, 1);
  bottom->addWidget(cancelButton_);
  // The stretch pushes the exit button to the right edge.
  bottom->addStretch();
  exitButton_ = Named(new QPushButton(central), "exitButton");
  bottom->addWidget(exitButton_);
  layout->addLayout(bottom);
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(cancelButton_, &QPushButton::clicked, this, &MainWindow::Cancel);
  setCentralWidget(central);

  worker_ = new ConversionWorker(this);
  // finish_ is set to null before its handler is called, so each run's handler runs once, and the
  // handler may set finish_ for another run.
  connect(worker_, &ConversionWorker::finished, this, [this](std::exception_ptr error) {
    (this->*std::exchange(finish_, nullptr))(error);
  });
  progressTimer_ = new QTimer(this);
  // Every 50 ms the window reads the host's atomic progress, which a worker thread may be
  // changing.
  progressTimer_->setInterval(50);
  connect(progressTimer_, &QTimer::timeout, this, &MainWindow::ShowProgress);

  fileSelection_ = Named(new FileSelectionPage(pages_), "fileSelectionPage");
  layersPage_ = Named(new PcbLayersPage(pages_), "layersPage");
  generatedPage_ = Named(new QWidget(pages_), "generatedFilesPage");
  statisticsPage_ = Named(new QWidget(pages_), "reportPage");
  previewPage_ = Named(new PreviewPage(pages_), "previewPage");
  // The tab order must match kPageKeys in ApplyTexts, which names the tabs by position.
  for (QWidget* page : {static_cast<QWidget*>(fileSelection_), static_cast<QWidget*>(layersPage_), generatedPage_,
                        statisticsPage_, static_cast<QWidget*>(previewPage_)}) {
    pages_->addTab(page, QString());
  }

  auto* generatedLayout = new QVBoxLayout(generatedPage_);
  filePages_ = Named(new QTabWidget(generatedPage_), "generatedFilePages");
  generatedLayout->addWidget(filePages_);
  struct ViewSpec {
    const char* page;
    const char* view;
    OutputFile file;
  };
  // This order fixes views_ and must match kFileKeys in ApplyTexts.
  static constexpr std::array<ViewSpec, 6> kViews = {{
      {"schematicPage", "schematicView", OutputFile::Schematic},
      {"libraryPage", "libraryView", OutputFile::Library},
      {"boardPage", "boardView", OutputFile::Board},
      {"footprintLibraryPage", "footprintLibraryView", OutputFile::Module},
      {"netlistPage", "netlistView", OutputFile::Netlist},
      {"linkFilePage", "linkFileView", OutputFile::Link},
  }};
  for (std::size_t i = 0; i < kViews.size(); ++i) {
    auto* page = Named(new QWidget(filePages_), kViews[i].page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* view = Named(new TextView(page), kViews[i].view);
    pageLayout->addWidget(view);
    filePages_->addTab(page, QString());
    views_[i] = {view, kViews[i].file};
  }

  auto* statisticsLayout = new QVBoxLayout(statisticsPage_);
  auto* report = Named(new TextView(statisticsPage_), "reportView");
  statisticsLayout->addWidget(report);
  statistics_ = report;

  pages_->setCurrentIndex(0);
  filePages_->setCurrentIndex(0);

  connect(fileSelection_->schematicFile, &QLineEdit::textChanged, this, &MainWindow::SchematicFileChanged);
  connect(fileSelection_->schematicFile, &FileNameEdit::left, this, &MainWindow::SchematicFileLeft);
  connect(fileSelection_->projectName, &QLineEdit::textChanged, this, &MainWindow::ProjectNameChanged);
  connect(fileSelection_->pcbFile, &QLineEdit::textChanged, this, &MainWindow::PcbFileChanged);
  connect(fileSelection_->pcbFile, &FileNameEdit::left, this, &MainWindow::PcbFileLeft);
  connect(fileSelection_->pcbName, &QLineEdit::textChanged, this, &MainWindow::PcbNameChanged);
  connect(fileSelection_->convert, &QPushButton::clicked, this, &MainWindow::Convert);
  connect(fileSelection_->save, &QPushButton::clicked, this, &MainWindow::Save);
  connect(fileSelection_->openInKicad, &QPushButton::clicked, this, &MainWindow::OpenInKicad);
}

void MainWindow::BuildShortcuts() {
  // What desktop users expect: F5 converts, Ctrl+S saves, Ctrl+Q quits; each
  // only when its button or entry could be used.
  connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this]() {
    // The shortcut fires whatever the button's state, so it checks that the button is enabled, for
    // example during a run.
    if (fileSelection_->convert->isEnabled()) Convert();
  });
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this]() {
    if (fileSelection_->save->isEnabled()) Save();
  });
  exitEntry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // With WindowShortcut, Ctrl+Q works anywhere in the window while the menu is closed.
  exitEntry_->setShortcutContext(Qt::WindowShortcut);
}

void MainWindow::ApplyTexts() {
  const LanguageTable& texts = conversion_->texts();
  // The table holds Windows-1252 bytes; each text is decoded into a QString.
  const auto text = [&texts](std::string_view key) { return FromWindows1252(texts.Text(key)); };
  RebuildLanguageMenu();
  languageMenu_->setTitle(text("conf"));
  originMenu_->setTitle(text("or00"));
  tangoEntry_->setText(text("or01"));
  pcadEntry_->setText(text("or02"));
  exitEntry_->setText(text("or99"));
  helpMenu_->setTitle(text("hlp00"));
  aboutEntry_->setText(text("hlp01"));
  helpEntry_->setText(text("hlp02"));
  exitButton_->setText(text("b03"));
  cancelButton_->setText(text("b04"));
  fileSelection_->ApplyTexts(texts);

  static constexpr std::array<const char*, 5> kPageKeys = {"ab01", "ab02", "ab03", "ab04", "ab11"};
  // There are five page keys for five tabs; a sixth tab would read past the array.
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabText(i, text(kPageKeys[static_cast<std::size_t>(i)]));
  static constexpr std::array<const char*, 6> kFileKeys = {"ab05", "ab06", "ab07", "ab08", "ab09", "ab10"};
  for (int i = 0; i < filePages_->count(); ++i) {
    filePages_->setTabText(i, text(kFileKeys[static_cast<std::size_t>(i)]));
  }
  layersPage_->ApplyTexts(texts, conversion_->layers());
  previewPage_->ApplyTexts(texts);
}

void MainWindow::RebuildLanguageMenu() {
  // The old entries may be the sender of the choice being handled: they go
  // out of the menu and out of the window now, and away later.
  for (QAction* old : languageMenu_->actions()) {
    // An entry is taken out of the menu and its parent at once, but deleted only later, because it
    // may be the sender of the signal being handled.
    languageMenu_->removeAction(old);
    old->setParent(nullptr);
    old->deleteLater();
  }
  const std::vector<LanguageMenuEntry>& entries = settings_->languageMenu();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LanguageMenuEntry& entry = entries[i];
    // The name is shown as it is: no "&" becomes an accelerator marker.
    QString caption = FromWindows1252(entry.language);
    // For example, "A&B" becomes "A&&B", which the menu shows as "A&B".
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = languageMenu_->addAction(caption);
    action->setObjectName(QString::fromStdString(entry.name));
    action->setCheckable(true);
    action->setChecked(entry.checked);
    action->setEnabled(entry.enabled);
    // The lambda captures the index rather than the entry, and reads Settings again when
    // triggered, so it sees the menu's state at that moment.
    connect(action, &QAction::triggered, this, [this, action, i]() {
      if (settings_->languageMenu().at(i).choosable) {
        ChooseLanguage(i);
      } else {
        // Triggering a checkable action has already toggled its mark, so the mark is put back to
        // what Settings says.
        action->setChecked(settings_->languageMenu().at(i).checked);  // an entry without an action
      }
    });
  }
}

}  // namespace solvane::ui

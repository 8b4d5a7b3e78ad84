// The main window as it opens: names, captions, menus and the starting state.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <string>

#include "golden.h"

#include "text_view.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

using WindowLayout = WindowTest;

TEST_F(WindowLayout, OpensWithItsCaptionSizeAndNoMaximiseBox) {
  MainWindow& window = Window();
  // With no settings file, the caption is in Portuguese followed by the build's version.
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Conversor para o Kicad v ") + QLatin1String(SOLVANE_VERSION));
  // 703 x 522, widened only as far as the five tabs need.
  EXPECT_EQ(window.size(), QSize(std::max(703, window.minimumSizeHint().width()), 522));
  // The window offers minimise and a system menu but no maximise box.
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowSystemMenuHint);
}

// A new user finds every tab: at the default size, in either shipped
// language, each shows its whole text, with no scroll arrows, and the window
// fits a 1366 x 768 screen.
TEST_F(WindowLayout, AllFiveTabsShowWholeAtTheDefaultSize) {
  // An empty language uses the shipped file unchanged, with Portuguese as current, and "English"
  // rewrites its padrao line.
  for (const char* language : {"", "English"}) {
    SCOPED_TRACE(language);
    // Dropping the window makes the next Window() build a new one that reads the rewritten
    // settings.
    window_.reset();
    std::string ini = ReadFile(solvane::testing::SourcePath("settings/solvane.ini"));
    const std::string current = "padrao=Portugu\xEAs";
    // The replacement assumes the shipped file contains the Portuguese padrao line exactly as
    // written here.
    if (*language != '\0') ini.replace(ini.find(current), current.size(), std::string("padrao=") + language);
    WriteFile(settingsPath_, ini);
    MainWindow& window = Window();
    window.show();
    // Waiting until the window is exposed lets the tab bar lay out at its real size before it is
    // measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The frame geometry includes the title bar and borders, so the whole window must fit the
    // screen.
    EXPECT_LE(window.frameGeometry().width(), 1366);
    EXPECT_LE(window.frameGeometry().height(), 768);
    QTabBar* bar = Find<QTabWidget>("pages")->tabBar();
    ASSERT_EQ(bar->count(), 5);
    for (int i = 0; i < bar->count(); ++i) {
      // A tab rectangle inside the bar means no tab is cut off at its edge.
      EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
      // Each tab must be at least as wide as its text in the bar's font, so no caption is elided.
      EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
          << bar->tabText(i).toStdString();
    }
    // A QTabBar shows its scroll arrows as QToolButton children, and none may be visible when
    // every tab fits.
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
  }
}

// With no settings file, every caption is the built-in Portuguese text, including the double space
// kept in definitionsLabel.
TEST_F(WindowLayout, EveryControlCarriesItsNameAndCaption) {
  struct Case {
    const char* name;
    const char* caption;
  };
  // Only the first and last layer labels, 0 and 32, are checked.
  const Case labels[] = {
      {"schematicFileLabel", "Arquivo de Esquema a ser importado"},
      {"projectNameLabel", "Nome para o Projeto"},
      {"projectDirectoryLabel", "Diretório de destino para o projeto"},
      {"pcbFileLabel", "Arquivo de PCB a ser importado"},
      {"pcbNameLabel", "Nome do arquivo de PCB"},
      {"pcbDirectoryLabel", "Diretório de destino para a PCB"},
      {"definitionsLabel", "Definições de equivalência de camadas  a converter:"},
      {"ignoredLayersLabel", "Ignorar Camadas:"},
      {"polygonLayersLabel", "Polígonos p/ ECO2"},
      {"layerLabel0", "Camada 0 para"},
      {"layerLabel32", "Camada 32 para"},
  };
  for (const Case& c : labels) {
    auto* label = Find<QLabel>(QString::fromUtf8(c.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.caption)) << c.name;
  }
  const Case buttons[] = {
      {"perInstanceSymbols", "Forçar um componente na lib para cada um encontrado no esquema"},
      {"noReferenceNames", "Não colocar nomes dos componentes na pcb"},
      {"noValues", "Não colocar valores dos componentes na pcb"},
      {"convertButton", "Converter"},
      {"saveButton", "Salvar"},
      {"exitButton", "Sair"},
      {"markAllIgnored", "Marcar todas"},
      {"markAllPolygons", "Marcar todas"},
  };
  for (const Case& c : buttons) {
    // QAbstractButton covers both the check boxes and the push buttons in one list.
    auto* button = Find<QAbstractButton>(QString::fromUtf8(c.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
  }
  // The six file fields start empty and the three options start unchecked.
  for (const char* name : {"schematicFile", "projectName", "projectDirectory", "pcbFile", "pcbName", "pcbDirectory"}) {
    auto* field = Find<QLineEdit>(QString::fromUtf8(name));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->text().isEmpty()) << name;
  }
  for (const char* name : {"perInstanceSymbols", "noReferenceNames", "noValues"}) {
    EXPECT_FALSE(Find<QCheckBox>(QString::fromUtf8(name))->isChecked()) << name;
  }
  // A combo box exists for the last layer, 32.
  EXPECT_NE(Find<QComboBox>(QStringLiteral("layerList32")), nullptr);
  EXPECT_NE(Find<QListWidget>(QStringLiteral("ignoredLayers")), nullptr);
  EXPECT_NE(Find<QListWidget>(QStringLiteral("polygonLayers")), nullptr);
}

TEST_F(WindowLayout, TabsAndViewsOpenOnTheirFirstPage) {
  auto* pages = Find<QTabWidget>(QStringLiteral("pages"));
  auto* files = Find<QTabWidget>(QStringLiteral("generatedFilePages"));
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(files->currentIndex(), 0);
  // Both lists give the required page order, so a moved tab fails on its index.
  const QStringList pageNames = {"fileSelectionPage", "layersPage", "generatedFilesPage", "reportPage", "previewPage"};
  const QStringList pageTexts = {QStringLiteral("Seleção de arquivos a converter"),
                                 QStringLiteral("Configurações para PCB"), QStringLiteral("Arquivos gerados"),
                                 QStringLiteral("Últimas Estatísticas"), QStringLiteral("Visualização")};
  // The count is asserted before the lists are indexed with it.
  ASSERT_EQ(pages->count(), pageNames.size());
  for (int i = 0; i < pages->count(); ++i) {
    EXPECT_EQ(pages->widget(i)->objectName(), pageNames[i]);
    EXPECT_EQ(pages->tabText(i), pageTexts[i]);
  }
  const QStringList views = {"schematicView", "libraryView", "boardView", "footprintLibraryView", "netlistView", "linkFileView"};
  const QStringList viewTexts = {QStringLiteral("Esquema Gerado"), QStringLiteral("Library Gerada"),
                                 QStringLiteral("PCB Gerada"),     QStringLiteral("Módulos Gerados"),
                                 QStringLiteral("Netlist"),        QStringLiteral("cmp")};
  const QStringList filePages = {"schematicPage", "libraryPage", "boardPage", "footprintLibraryPage", "netlistPage", "linkFilePage"};
  // Each generated-file tab is matched by index with its page name, caption and view.
  for (int i = 0; i < files->count(); ++i) {
    EXPECT_EQ(files->widget(i)->objectName(), filePages[i]);
    EXPECT_EQ(files->tabText(i), viewTexts[i]);
    auto* view = Find<TextView>(views[i]);
    ASSERT_NE(view, nullptr);
    // The views are editable, and an empty one reports a single empty line.
    EXPECT_FALSE(view->isReadOnly());
    EXPECT_EQ(view->Lines(), QStringList{QString()});
  }
  // The report view sits outside the generated-file tabs, so it is only checked for existence.
  EXPECT_NE(Find<TextView>(QStringLiteral("reportView")), nullptr);
}

TEST_F(WindowLayout, ConverterAndSalvarStartDisabled) {
  EXPECT_FALSE(Find<QPushButton>(QStringLiteral("convertButton"))->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(QStringLiteral("saveButton"))->isEnabled());
}

// Tango is the only marked source, and PCad and Ajuda start disabled.
TEST_F(WindowLayout, MenusShowTheirEntriesMarksAndDisabledOnes) {
  struct Case {
    const char* name;
    const char* caption;
    bool enabled;
    bool checked;
  };
  const Case entries[] = {
      {"tangoEntry", "do Tango", true, true}, {"pcadEntry", "do PCad", false, false},
      {"exitEntry", "Sair", true, false},     {"aboutEntry", "Sobre...", true, false},
      {"helpEntry", "Ajuda", false, false},
  };
  for (const Case& c : entries) {
    auto* action = Find<QAction>(QString::fromUtf8(c.name));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    EXPECT_EQ(action->isChecked(), c.checked) << c.name;
  }
  // Triggering the already checked Tango entry leaves it checked.
  Find<QAction>(QStringLiteral("tangoEntry"))->trigger();
  EXPECT_TRUE(Find<QAction>(QStringLiteral("tangoEntry"))->isChecked());

  EXPECT_EQ(Find<QMenu>(QStringLiteral("sourceMenu"))->title(), QStringLiteral("Origem"));
  EXPECT_EQ(Find<QMenu>(QStringLiteral("helpMenu"))->title(), QStringLiteral("Ajuda"));
  auto* languages = Find<QMenu>(QStringLiteral("languageMenu"));
  EXPECT_EQ(languages->title(), QStringLiteral("Idioma"));
  // No settings file: the single built-in entry, marked.
  ASSERT_EQ(languages->actions().size(), 1);
  EXPECT_EQ(languages->actions().front()->text(), QStringLiteral("Português"));
  EXPECT_TRUE(languages->actions().front()->isChecked());
  languages->actions().front()->trigger();  // does nothing
  EXPECT_TRUE(languages->actions().front()->isChecked());
  // Choosing the built-in language does not create a settings file.
  EXPECT_FALSE(std::filesystem::exists(settingsPath_));
}

// Both ways of exiting hide the window, and neither writes the settings file. The window is shown
// again in between so the second exit has a visible window to close.
TEST_F(WindowLayout, ExitButtonAndMenuCloseTheWindowWithoutWriting) {
  MainWindow& window = Window();
  window.show();
  Find<QPushButton>(QStringLiteral("exitButton"))->click();
  EXPECT_FALSE(window.isVisible());
  window.show();
  Find<QAction>(QStringLiteral("exitEntry"))->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(std::filesystem::exists(settingsPath_));
}

}  // namespace
}  // namespace solvane::ui::testing

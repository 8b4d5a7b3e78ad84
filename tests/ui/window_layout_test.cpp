// The main window as it opens: names, captions, menus and the starting state.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "text_view.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

using WindowLayout = WindowTest;

TEST_F(WindowLayout, OpensWithItsCaptionSizeAndNoMaximiseBox) {
  TF_princ& window = Window();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Conversor para o Kicad v ") + QLatin1String(SOLVANE_VERSION));
  EXPECT_EQ(window.size(), QSize(703, 522));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(WindowLayout, EveryControlCarriesItsNameAndCaption) {
  struct Case {
    const char* name;
    const char* caption;
  };
  const Case labels[] = {
      {"L_tango", "Arquivo de Esquema a ser importado"},
      {"L_projeto", "Nome para o Projeto"},
      {"L_diretorio", "Diretório de destino para o projeto"},
      {"L_pcb_ori", "Arquivo de PCB a ser importado"},
      {"L_pcb", "Nome do arquivo de PCB"},
      {"L_dir_pcb", "Diretório de destino para a PCB"},
      {"L_def_pcb", "Definições de equivalência de camadas  a converter:"},
      {"L_ignorar", "Ignorar Camadas:"},
      {"L_poligonos", "Polígonos p/ ECO2"},
      {"Label5", "Camada 0 para"},
      {"Label37", "Camada 32 para"},
  };
  for (const Case& c : labels) {
    auto* label = Find<QLabel>(QString::fromUtf8(c.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.caption)) << c.name;
  }
  const Case buttons[] = {
      {"CB_individuais", "Forçar um componente na lib para cada um encontrado no esquema"},
      {"CB_sem_nomes", "Não colocar nomes dos componentes na pcb"},
      {"CB_sem_valores", "Não colocar valores dos componentes na pcb"},
      {"B_conv", "Converter"},
      {"Button2", "Salvar"},
      {"Button1", "Sair"},
      {"B_ignorar", "Marcar todas"},
      {"B_poly", "Marcar todas"},
  };
  for (const Case& c : buttons) {
    auto* button = Find<QAbstractButton>(QString::fromUtf8(c.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
  }
  for (const char* name : {"FilenameEdit1", "Edit1", "DirectoryEdit1", "FilenameEdit4", "Edit2", "DirectoryEdit2"}) {
    auto* field = Find<QLineEdit>(QString::fromUtf8(name));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->text().isEmpty()) << name;
  }
  for (const char* name : {"CB_individuais", "CB_sem_nomes", "CB_sem_valores"}) {
    EXPECT_FALSE(Find<QCheckBox>(QString::fromUtf8(name))->isChecked()) << name;
  }
  EXPECT_NE(Find<QComboBox>(QStringLiteral("CB_layer32")), nullptr);
  EXPECT_NE(Find<QListWidget>(QStringLiteral("CLB_ignorar")), nullptr);
  EXPECT_NE(Find<QListWidget>(QStringLiteral("CLB_poly")), nullptr);
}

TEST_F(WindowLayout, TabsAndViewsOpenOnTheirFirstPage) {
  auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
  auto* files = Find<QTabWidget>(QStringLiteral("PageControl2"));
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(files->currentIndex(), 0);
  const QStringList pageNames = {"TabSheet3", "TabSheet4", "TabSheet8", "TabSheet1", "previewPage"};
  const QStringList pageTexts = {QStringLiteral("Seleção de arquivos a converter"),
                                 QStringLiteral("Configurações para PCB"), QStringLiteral("Arquivos gerados"),
                                 QStringLiteral("Últimas Estatísticas"), QStringLiteral("Visualização")};
  ASSERT_EQ(pages->count(), pageNames.size());
  for (int i = 0; i < pages->count(); ++i) {
    EXPECT_EQ(pages->widget(i)->objectName(), pageNames[i]);
    EXPECT_EQ(pages->tabText(i), pageTexts[i]);
  }
  const QStringList views = {"Memo1", "Memo2", "memo3", "memo4", "memo5", "memo6"};
  const QStringList viewTexts = {QStringLiteral("Esquema Gerado"), QStringLiteral("Library Gerada"),
                                 QStringLiteral("PCB Gerada"),     QStringLiteral("Módulos Gerados"),
                                 QStringLiteral("Netlist"),        QStringLiteral("cmp")};
  for (int i = 0; i < files->count(); ++i) {
    EXPECT_EQ(files->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(9 + i));
    EXPECT_EQ(files->tabText(i), viewTexts[i]);
    auto* view = Find<TextView>(views[i]);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isReadOnly());
    EXPECT_EQ(view->Lines(), QStringList{QString()});
  }
  EXPECT_NE(Find<TextView>(QStringLiteral("memo_estat")), nullptr);
}

TEST_F(WindowLayout, ConverterAndSalvarStartDisabled) {
  EXPECT_FALSE(Find<QPushButton>(QStringLiteral("B_conv"))->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Button2"))->isEnabled());
}

TEST_F(WindowLayout, MenusShowTheirEntriesMarksAndDisabledOnes) {
  struct Case {
    const char* name;
    const char* caption;
    bool enabled;
    bool checked;
  };
  const Case entries[] = {
      {"MM_tango", "do Tango", true, true}, {"mm_pcad", "do PCad", false, false},
      {"MM_sair", "Sair", true, false},     {"MM_sobre", "Sobre...", true, false},
      {"MM_Ajuda", "Ajuda", false, false},
  };
  for (const Case& c : entries) {
    auto* action = Find<QAction>(QString::fromUtf8(c.name));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    EXPECT_EQ(action->isChecked(), c.checked) << c.name;
  }
  Find<QAction>(QStringLiteral("MM_tango"))->trigger();
  EXPECT_TRUE(Find<QAction>(QStringLiteral("MM_tango"))->isChecked());

  EXPECT_EQ(Find<QMenu>(QStringLiteral("M_converter"))->title(), QStringLiteral("Origem"));
  EXPECT_EQ(Find<QMenu>(QStringLiteral("M_ajuda"))->title(), QStringLiteral("Ajuda"));
  auto* languages = Find<QMenu>(QStringLiteral("M_Idiomas"));
  EXPECT_EQ(languages->title(), QStringLiteral("Idioma"));
  // No settings file: the single built-in entry, marked.
  ASSERT_EQ(languages->actions().size(), 1);
  EXPECT_EQ(languages->actions().front()->text(), QStringLiteral("Português"));
  EXPECT_TRUE(languages->actions().front()->isChecked());
  languages->actions().front()->trigger();  // does nothing
  EXPECT_TRUE(languages->actions().front()->isChecked());
  EXPECT_FALSE(std::filesystem::exists(settingsPath_));
}

TEST_F(WindowLayout, ExitButtonAndMenuCloseTheWindowWithoutWriting) {
  TF_princ& window = Window();
  window.show();
  Find<QPushButton>(QStringLiteral("Button1"))->click();
  EXPECT_FALSE(window.isVisible());
  window.show();
  Find<QAction>(QStringLiteral("MM_sair"))->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(std::filesystem::exists(settingsPath_));
}

}  // namespace
}  // namespace solvane::ui::testing

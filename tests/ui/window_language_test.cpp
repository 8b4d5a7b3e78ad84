// Choosing a language from the menu: the settings file is rewritten and the
// whole window takes the new texts at once.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "about_window.h"
#include "golden.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

// Adds the shipped settings file and a caption lookup in the language menu to the common window
// fixture.
class WindowLanguage : public WindowTest {
 protected:
  // Each test calls this before first touching the window, so the shipped language list is in
  // place when the window is built.
  void UseShippedSettings() {
    WriteFile(settingsPath_, solvane::testing::ReadBytes(solvane::testing::SourcePath("settings/solvane.ini")));
  }
  // Looks up the entry by its exact displayed caption, and records a non-fatal failure with that
  // caption when no entry matches.
  QAction* LanguageEntry(const QString& caption) {
    for (QAction* action : Find<QMenu>("languageMenu")->actions()) {
      if (action->text() == caption) return action;
    }
    ADD_FAILURE() << "no language entry " << caption.toStdString();
    return nullptr;
  }
};

TEST_F(WindowLanguage, OffersTheLanguagesOfTheSettingsFile) {
  UseShippedSettings();
  const QList<QAction*> entries = Find<QMenu>("languageMenu")->actions();
  // Asserted rather than expected, so the indexing below never runs on a shorter list.
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("Português"));
  EXPECT_EQ(entries[1]->text(), QStringLiteral("English"));
  EXPECT_EQ(entries[0]->objectName(), QStringLiteral("languageEntry0"));
  EXPECT_EQ(entries[1]->objectName(), QStringLiteral("languageEntry1"));
  // The entry named by the file's current choice starts checked, and the other stays selectable.
  EXPECT_TRUE(entries[0]->isChecked());
  EXPECT_FALSE(entries[1]->isChecked());
  EXPECT_TRUE(entries[1]->isEnabled());
}

TEST_F(WindowLanguage, ChoosingEnglishRetitlesEverythingAndRewritesTheSettings) {
  UseShippedSettings();
  // A layer choice and a polygon selection are set first, to show which of them survive the
  // switch.
  Find<QComboBox>("layerList5")->setCurrentIndex(10);
  Find<QListWidget>("polygonLayers")->setCurrentRow(7);

  // The switch happens within the trigger, so every check below sees the new texts at once.
  LanguageEntry(QStringLiteral("English"))->trigger();

  struct Case {
    const char* name;
    const char* caption;
  };
  const Case buttons[] = {{"convertButton", "Convert"}, {"saveButton", "Save"}, {"exitButton", "Exit"}};
  for (const Case& c : buttons) EXPECT_EQ(Find<QPushButton>(c.name)->text(), QString::fromUtf8(c.caption)) << c.name;
  EXPECT_EQ(Find<QLabel>("schematicFileLabel")->text(), QStringLiteral("Schematic file to import"));
  EXPECT_EQ(Find<QMenu>("languageMenu")->title(), QStringLiteral("Language"));
  EXPECT_EQ(Find<QAction>("exitEntry")->text(), QStringLiteral("Exit"));
  // These only require that the Portuguese text is gone, not what replaces it.
  EXPECT_NE(Find<QTabWidget>("pages")->tabText(1), QStringLiteral("Configurações para PCB"));
  EXPECT_FALSE(Find<QLabel>("layerLabel0")->text().startsWith(QStringLiteral("Camada")));
  // The caption is compared with the same Portuguese text as before the switch.
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Conversor para o Kicad v ") + QLatin1String(SOLVANE_VERSION));

  // The layer choices come back as saved; the check lists start over.
  EXPECT_EQ(Find<QComboBox>("layerList5")->currentIndex(), 10);
  // Selections in the check lists are not kept across the switch, unlike the combo box index.
  EXPECT_TRUE(Find<QListWidget>("polygonLayers")->selectedItems().isEmpty());

  EXPECT_TRUE(LanguageEntry(QStringLiteral("English"))->isChecked());
  EXPECT_FALSE(LanguageEntry(QStringLiteral("Português"))->isChecked());

  const std::string written = ReadFile(settingsPath_);
  // The rewritten file records the chosen language under padrao. It keeps layerList5 as c05=10 and
  // the untouched layerList0 as c00=0.
  EXPECT_NE(written.find("padrao=English"), std::string::npos);
  EXPECT_NE(written.find("c05=10"), std::string::npos);
  EXPECT_NE(written.find("c00=0"), std::string::npos);
  // A successful write shows no message box.
  EXPECT_TRUE(boxes_.shown.empty());

  // Back to Portuguese: the built-in texts again.
  LanguageEntry(QStringLiteral("Português"))->trigger();
  EXPECT_EQ(Find<QPushButton>("convertButton")->text(), QStringLiteral("Converter"));
  // Switching back writes the Portuguese entry, compared as raw bytes.
  EXPECT_NE(ReadFile(settingsPath_).find("padrao=Portugu\xEAs"), std::string::npos);
}

TEST_F(WindowLanguage, ASettingsFileThatCannotBeWrittenKeepsTheTexts) {
  UseShippedSettings();
  Window();
  // The window is built before the directory goes, so the settings are read first and only the
  // later write fails.
  std::filesystem::remove_all(dir_);  // nowhere to write the file any more
  LanguageEntry(QStringLiteral("English"))->trigger();
  // Exactly one critical box is shown, naming the settings path in its text.
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_.shown[0].title, QStringLiteral("Solvane"));
  EXPECT_EQ(boxes_.shown[0].text,
            QStringLiteral("Unable to write to ") + QString::fromStdString(settingsPath_.string()) + QLatin1Char('.'));
  // The texts stay Portuguese even though the menu mark has already moved to English.
  EXPECT_EQ(Find<QPushButton>("convertButton")->text(), QStringLiteral("Converter"));
  EXPECT_TRUE(LanguageEntry(QStringLiteral("English"))->isChecked());
}

TEST_F(WindowLanguage, AboutWindowOpensModallyFromTheHelpMenu) {
  QString title;
  QSize size;
  QString version;
  // The trigger below blocks while the About window runs modally, so this zero-delay timer fires
  // inside its event loop. It records the title, size and version, then closes the window so the
  // trigger returns.
  QTimer::singleShot(0, [&]() {
    QWidget* modal = QApplication::activeModalWidget();
    // A failed assertion here returns only from the lambda, leaving the values empty for the
    // checks below.
    ASSERT_NE(modal, nullptr);
    title = modal->windowTitle();
    size = modal->size();
    // When the label is missing, the version stays empty and the last check fails.
    if (auto* label = modal->findChild<QLabel*>(QStringLiteral("versionLabel"))) version = label->text();
    modal->close();
  });
  Find<QAction>("aboutEntry")->trigger();
  EXPECT_EQ(title, QStringLiteral("Sobre Solvane/About Solvane/Sur Kicad..."));
  EXPECT_EQ(size, QSize(424, 462));
  // The same version as the caption, solvane --version and solvane-cli --version.
  EXPECT_EQ(version, QStringLiteral("Versão ") + QLatin1String(SOLVANE_VERSION));
}

}  // namespace
}  // namespace solvane::ui::testing

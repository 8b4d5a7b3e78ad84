// What desktop users expect beyond the buttons: dropped files and shortcuts.
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "golden.h"
#include "scratch_folder.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

using WindowDesktop = WindowTest;

// Both .any files share an extension, so only their first line tells them apart: the ";Tango-PCB"
// header lands in pcbFile and the ";Tango-Schematic" header in schematicFile, while the .txt file
// has neither.
TEST_F(WindowDesktop, ADroppedFileGoesToTheFieldItsFirstLineNames) {
  WriteFile(dir_ / "board.any", ";Tango-PCB\r\nBoard 0 0 10 10\r\n");
  WriteFile(dir_ / "sheet.any", ";Tango-Schematic\r\nSize 0 0 10 10\r\n");
  WriteFile(dir_ / "notes.txt", "hello\r\n");
  // Builds the absolute path that each field is expected to echo back exactly, with the same
  // separators the filesystem path gives.
  const auto path = [this](const char* name) { return QString::fromStdString((dir_ / name).string()); };

  EXPECT_TRUE(Window().OpenDroppedFile(path("board.any")));
  EXPECT_EQ(Text("pcbFile"), path("board.any"));
  EXPECT_EQ(Text("pcbName"), QStringLiteral("board.brd"));
  EXPECT_TRUE(Window().OpenDroppedFile(path("sheet.any")));
  EXPECT_EQ(Text("schematicFile"), path("sheet.any"));
  // The base name comes from the dropped schematic without its extension, so "sheet.any" gives
  // "sheet".
  EXPECT_EQ(Window().projectBaseName(), QStringLiteral("sheet"));

  // Refused drops report false, both for a file with no known header and for one that does not
  // exist.
  EXPECT_FALSE(Window().OpenDroppedFile(path("notes.txt")));
  EXPECT_FALSE(Window().OpenDroppedFile(path("missing.s01")));
  // A refused drop leaves the last accepted schematic in place.
  EXPECT_EQ(Text("schematicFile"), path("sheet.any"));
}

TEST_F(WindowDesktop, ShortcutsConvertSaveAndQuitWhenTheirButtonsCould) {
  const QString previous = QDir::currentPath();
  // The relative example path set below is resolved against this scratch directory, and the
  // previous directory is restored at the end.
  QDir::setCurrent(QString::fromStdString(solvane::testing::ScratchWorkingDir()));
  MainWindow& window = Window();
  window.show();
  window.activateWindow();
  // Key clicks only reach the window's shortcuts once it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  // With nothing converted yet, Ctrl+S must not write the schematic.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);  // nothing converted: no save
  EXPECT_FALSE(std::filesystem::exists(dir_ / "amplifier.sch"));

  SetField("schematicFile", QStringLiteral("examples/amplifier/amplifier.s01"));
  SetField("projectDirectory", QString::fromStdString(dir_.string()) + QLatin1Char('/'));
  // F5 starts the same conversion as "Converter", and WaitForRun lets it finish before the save
  // button is checked.
  QTest::keyClick(&window, Qt::Key_F5);
  WaitForRun();
  EXPECT_TRUE(Find<QPushButton>("saveButton")->isEnabled());
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  WaitForRun();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "amplifier.sch"));

  // Ctrl+Q hides the window just as "Sair" does.
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible());
  QDir::setCurrent(previous);
}

}  // namespace
}  // namespace solvane::ui::testing

// The file-selection fields: what choosing and leaving them derives, and
// when "Converter" and "Salvar" can be pressed.
#include <QPushButton>

#include "text_view.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

using WindowFields = WindowTest;

// Each case traces the derivation: the text after the last dot is dropped, so "amp.rev.s01" gives
// "amp.rev" and "amp.rev.pro". A name with no dot is kept whole, and the directory keeps its
// trailing separator in either style. A bare "amp.s01" yields an empty directory.
TEST_F(WindowFields, ChoosingASchematicDerivesTheProjectNameAndDirectory) {
  struct Case {
    const char* file;
    const char* projectName;
    const char* directory;
    const char* baseName;
  };
  const Case cases[] = {
      {"C:\\proj\\amp.s01", "amp.pro", "C:\\proj\\", "amp"},
      {"C:\\proj\\amp.rev.s01", "amp.rev.pro", "C:\\proj\\", "amp.rev"},
      {"C:\\proj\\amp", "amp.pro", "C:\\proj\\", "amp"},
      {"/home/ana/Diretório/amp.s02", "amp.pro", "/home/ana/Diretório/", "amp"},
      {"amp.s01", "amp.pro", "", "amp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetField("schematicFile", QString::fromUtf8(c.file));
    EXPECT_EQ(Text("projectName"), QString::fromUtf8(c.projectName));
    EXPECT_EQ(Text("projectDirectory"), QString::fromUtf8(c.directory));
    // The base name is checked only after leaving the field, which is when it is read from the
    // schematic.
    Leave("schematicFile");
    EXPECT_EQ(Window().projectBaseName(), QString::fromUtf8(c.baseName));
  }
}

// With no schematic, nothing precedes the ".pro" suffix and the base name is empty.
TEST_F(WindowFields, LeavingAnEmptySchematicFieldGivesADotProName) {
  Leave("schematicFile");
  EXPECT_EQ(Text("projectName"), QStringLiteral(".pro"));
  EXPECT_EQ(Window().projectBaseName(), QString());
}

// A name typed over the derived one outlives a plain leave of the schematic field, but choosing a
// new schematic overwrites it.
TEST_F(WindowFields, ATypedProjectNameSurvivesLeavingUntilTheNextSchematic) {
  SetField("schematicFile", "C:\\proj\\amp.s01");
  SetField("projectName", "board7");
  EXPECT_EQ(Window().projectBaseName(), QStringLiteral("board7"));  // follows every change
  Leave("schematicFile");
  EXPECT_EQ(Text("projectName"), QStringLiteral("board7"));
  EXPECT_EQ(Window().projectBaseName(), QStringLiteral("board7"));
  // The new file replaces "board7" with "other.pro", and the base name follows.
  SetField("schematicFile", "C:\\proj\\other.s01");
  EXPECT_EQ(Text("projectName"), QStringLiteral("other.pro"));
  EXPECT_EQ(Window().projectBaseName(), QStringLiteral("other"));
}

// The PCB fields follow the same rule as the schematic ones, with ".brd" in place of ".pro", so
// "amp.v2.pcb" gives "amp.v2.brd".
TEST_F(WindowFields, ChoosingAPcbDerivesTheBoardNameAndDirectory) {
  struct Case {
    const char* file;
    const char* pcbName;
    const char* directory;
    const char* baseName;
  };
  const Case cases[] = {
      {"C:\\proj\\amp.pcb", "amp.brd", "C:\\proj\\", "amp"},
      {"C:\\proj\\amp", "amp.brd", "C:\\proj\\", "amp"},
      {"/tmp/x/amp.v2.pcb", "amp.v2.brd", "/tmp/x/", "amp.v2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetField("pcbFile", QString::fromUtf8(c.file));
    EXPECT_EQ(Text("pcbName"), QString::fromUtf8(c.pcbName));
    EXPECT_EQ(Text("pcbDirectory"), QString::fromUtf8(c.directory));
    EXPECT_EQ(Window().pcbBaseName(), QString::fromUtf8(c.baseName));
  }
  // Emptying the board name empties the base name as well.
  SetField("pcbName", "");
  EXPECT_EQ(Window().pcbBaseName(), QString());
}

// Leaving the PCB field unchanged must not overwrite the board name or directory that the user
// typed.
TEST_F(WindowFields, LeavingAnUnchangedPcbFieldKeepsWhatTheUserTyped) {
  SetField("pcbFile", "C:\\proj\\amp.pcb");
  SetField("pcbName", "board2");
  SetField("pcbDirectory", "/out/");
  EXPECT_EQ(Window().pcbBaseName(), QStringLiteral("board2"));
  Leave("pcbFile");
  EXPECT_EQ(Text("pcbName"), QStringLiteral("board2"));
  EXPECT_EQ(Text("pcbDirectory"), QStringLiteral("/out/"));

  // A changed file name derives again when the field is left.
  Find<QLineEdit>("pcbFile")->blockSignals(true);
  // With signals blocked, the new path is set without the derivation that choosing a file runs, so
  // only the leave below can derive from it.
  SetField("pcbFile", "C:\\other\\top.pcb");
  // Signals are restored before leaving so the leave is seen, and it derives because the text now
  // differs.
  Find<QLineEdit>("pcbFile")->blockSignals(false);
  Leave("pcbFile");
  EXPECT_EQ(Text("pcbName"), QStringLiteral("top.brd"));
  EXPECT_EQ(Text("pcbDirectory"), QStringLiteral("C:\\other\\"));
  EXPECT_EQ(Window().pcbBaseName(), QStringLiteral("top"));
}

// The schematic clears the schematic and library views, the PCB clears the board view, and neither
// touches the footprint library view. A cleared view reads back as a single empty line.
TEST_F(WindowFields, ChoosingFilesClearsOnlyTheirOwnViews) {
  Window();
  for (const char* name : {"schematicView", "libraryView", "boardView", "footprintLibraryView"}) Find<TextView>(name)->ShowText("old text");
  SetField("schematicFile", "C:\\proj\\amp.s01");
  EXPECT_EQ(ViewLines("schematicView"), QStringList{""});
  EXPECT_EQ(ViewLines("libraryView"), QStringList{""});
  EXPECT_EQ(ViewLines("boardView"), QStringList{"old text"});
  SetField("pcbFile", "C:\\proj\\amp.pcb");
  EXPECT_EQ(ViewLines("boardView"), QStringList{""});
  EXPECT_EQ(ViewLines("footprintLibraryView"), QStringList{"old text"});
}

TEST_F(WindowFields, ConverterIsEnabledByAChosenFileAndStaysEnabled) {
  struct Case {
    const char* field;
  };
  for (const Case& c : {Case{"schematicFile"}, Case{"pcbFile"}}) {
    SCOPED_TRACE(c.field);
    // A fresh window for each field keeps the first case's enabled button from carrying over into
    // the second.
    window_.reset();
    auto* convert = Find<QPushButton>("convertButton");
    EXPECT_FALSE(convert->isEnabled());
    SetField("projectName", "typed.pro");  // a name alone does not enable it
    EXPECT_FALSE(convert->isEnabled());
    SetField(c.field, "C:\\proj\\amp.x");
    EXPECT_TRUE(convert->isEnabled());
    // Clearing the field again does not disable "Converter" once it has been enabled.
    SetField(c.field, "");
    EXPECT_TRUE(convert->isEnabled());
    // "Salvar" stays off because nothing has been converted.
    EXPECT_FALSE(Find<QPushButton>("saveButton")->isEnabled());
  }
}

}  // namespace
}  // namespace solvane::ui::testing

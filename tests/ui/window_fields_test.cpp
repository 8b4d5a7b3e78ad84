// The file-selection fields: what choosing and leaving them derives, and
// when "Converter" and "Salvar" can be pressed.
#include <QPushButton>

#include "text_view.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

using WindowFields = WindowTest;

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
    SetField("FilenameEdit1", QString::fromUtf8(c.file));
    EXPECT_EQ(Text("Edit1"), QString::fromUtf8(c.projectName));
    EXPECT_EQ(Text("DirectoryEdit1"), QString::fromUtf8(c.directory));
    Leave("FilenameEdit1");
    EXPECT_EQ(Window().projectBaseName(), QString::fromUtf8(c.baseName));
  }
}

TEST_F(WindowFields, LeavingAnEmptySchematicFieldGivesADotProName) {
  Leave("FilenameEdit1");
  EXPECT_EQ(Text("Edit1"), QStringLiteral(".pro"));
  EXPECT_EQ(Window().projectBaseName(), QString());
}

TEST_F(WindowFields, ATypedProjectNameSurvivesLeavingUntilTheNextSchematic) {
  SetField("FilenameEdit1", "C:\\proj\\amp.s01");
  SetField("Edit1", "board7");
  EXPECT_EQ(Window().projectBaseName(), QStringLiteral("board7"));  // follows every change
  Leave("FilenameEdit1");
  EXPECT_EQ(Text("Edit1"), QStringLiteral("board7"));
  EXPECT_EQ(Window().projectBaseName(), QStringLiteral("board7"));
  SetField("FilenameEdit1", "C:\\proj\\other.s01");
  EXPECT_EQ(Text("Edit1"), QStringLiteral("other.pro"));
  EXPECT_EQ(Window().projectBaseName(), QStringLiteral("other"));
}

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
    SetField("FilenameEdit4", QString::fromUtf8(c.file));
    EXPECT_EQ(Text("Edit2"), QString::fromUtf8(c.pcbName));
    EXPECT_EQ(Text("DirectoryEdit2"), QString::fromUtf8(c.directory));
    EXPECT_EQ(Window().pcbBaseName(), QString::fromUtf8(c.baseName));
  }
  SetField("Edit2", "");
  EXPECT_EQ(Window().pcbBaseName(), QString());
}

TEST_F(WindowFields, LeavingAnUnchangedPcbFieldKeepsWhatTheUserTyped) {
  SetField("FilenameEdit4", "C:\\proj\\amp.pcb");
  SetField("Edit2", "board2");
  SetField("DirectoryEdit2", "/out/");
  EXPECT_EQ(Window().pcbBaseName(), QStringLiteral("board2"));
  Leave("FilenameEdit4");
  EXPECT_EQ(Text("Edit2"), QStringLiteral("board2"));
  EXPECT_EQ(Text("DirectoryEdit2"), QStringLiteral("/out/"));

  // A changed file name derives again when the field is left.
  Find<QLineEdit>("FilenameEdit4")->blockSignals(true);
  SetField("FilenameEdit4", "C:\\other\\top.pcb");
  Find<QLineEdit>("FilenameEdit4")->blockSignals(false);
  Leave("FilenameEdit4");
  EXPECT_EQ(Text("Edit2"), QStringLiteral("top.brd"));
  EXPECT_EQ(Text("DirectoryEdit2"), QStringLiteral("C:\\other\\"));
  EXPECT_EQ(Window().pcbBaseName(), QStringLiteral("top"));
}

TEST_F(WindowFields, ChoosingFilesClearsOnlyTheirOwnViews) {
  Window();
  for (const char* name : {"Memo1", "Memo2", "memo3", "memo4"}) Find<TextView>(name)->ShowText("old text");
  SetField("FilenameEdit1", "C:\\proj\\amp.s01");
  EXPECT_EQ(ViewLines("Memo1"), QStringList{""});
  EXPECT_EQ(ViewLines("Memo2"), QStringList{""});
  EXPECT_EQ(ViewLines("memo3"), QStringList{"old text"});
  SetField("FilenameEdit4", "C:\\proj\\amp.pcb");
  EXPECT_EQ(ViewLines("memo3"), QStringList{""});
  EXPECT_EQ(ViewLines("memo4"), QStringList{"old text"});
}

TEST_F(WindowFields, ConverterIsEnabledByAChosenFileAndStaysEnabled) {
  struct Case {
    const char* field;
  };
  for (const Case& c : {Case{"FilenameEdit1"}, Case{"FilenameEdit4"}}) {
    SCOPED_TRACE(c.field);
    window_.reset();
    auto* convert = Find<QPushButton>("B_conv");
    EXPECT_FALSE(convert->isEnabled());
    SetField("Edit1", "typed.pro");  // a name alone does not enable it
    EXPECT_FALSE(convert->isEnabled());
    SetField(c.field, "C:\\proj\\amp.x");
    EXPECT_TRUE(convert->isEnabled());
    SetField(c.field, "");
    EXPECT_TRUE(convert->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Button2")->isEnabled());
  }
}

}  // namespace
}  // namespace solvane::ui::testing

// Whole user flows through the window: choose files, convert, look at the
// views, edit, save, and the boxes shown on the way.
#include <unistd.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include "conversion.h"
#include "fake_host.h"
#include "golden.h"
#include "scratch_folder.h"
#include "preview_canvas.h"
#include "text_codec.h"
#include "text_view.h"
#include "window_test_support.h"

namespace solvane::ui::testing {
namespace {

namespace fs = std::filesystem;
using solvane::testing::SplitCrLfLines;

const QString kAmplifier = QStringLiteral("examples/amplifier/amplifier.s01");
const QString kPreamp = QStringLiteral("examples/preamp/preamp.pcb");
const QString kFlatboard = QStringLiteral("examples/flatboard/flatboard.pcb");
// What converting preamp.pcb warns of: its test point with component number
// 0, and its Text and Arc records; in Portuguese, the interface's language.
const QString kPreampWarning = QStringLiteral(
    "Ilhas sem componente: 1\r\n(mantidas como itens livres no .kicad_pcb)\r\n"
    "Textos não convertidos: 1\r\nArcos não convertidos: 1");

// The fixture drives a window through its named fields and buttons. Clicks wait for the run to
// end, and the shown boxes are recorded in boxes_ instead of being displayed. dir_ is the folder
// used for outputs and scratch inputs.
class WindowConversion : public ExamplesWindowTest {
 protected:
  // Creates the folder first, so a sub path used as a destination exists. It ends in '/' so that
  // file names can be appended to build the paths expected in box texts.
  QString Dir(const std::string& sub = {}) {
    fs::path path = dir_ / sub;
    fs::create_directories(path);
    return QString::fromStdString(path.string()) + QLatin1Char('/');
  }
  // Leaving the file field can fill in other fields; the any-script test shows it sets the
  // destination to the input's folder. The destination is therefore set only after Leave, so it
  // points into dir_.
  void ChooseSchematic(const QString& file) {
    SetField("schematicFile", file);
    Leave("schematicFile");
    SetField("projectDirectory", Dir());
  }
  void ChoosePcb(const QString& file) {
    SetField("pcbFile", file);
    Leave("pcbFile");
    SetField("pcbDirectory", Dir());
  }
  // A failed ASSERT here ends only this helper and not the calling test. The run is awaited, so
  // views and boxes are final before the test checks them.
  void Click(const char* button) {
    auto* b = Find<QPushButton>(QString::fromUtf8(button));
    ASSERT_TRUE(b->isEnabled()) << button;
    b->click();
    WaitForRun();
  }
  // The expected file's lines, as a view shows them.
  static QStringList Expected(const std::string& relative) {
    QStringList lines;
    for (const std::string& line : SplitCrLfLines(solvane::testing::ReadBytes(solvane::testing::SourcePath(relative)))) {
      lines << FromWindows1252(line);
    }
    return lines;
  }
};

// A schematic alone converts without any box. The board view is left as one empty line and the
// pages switch to the report.
TEST_F(WindowConversion, ConvertsASchematicShowsItAndSavesIt) {
  ChooseSchematic(kAmplifier);
  Click("convertButton");
  EXPECT_TRUE(boxes_.shown.empty());

  EXPECT_EQ(ViewLines("schematicView"), Expected("examples/amplifier/expected/amplifier.sch"));
  EXPECT_EQ(ViewLines("libraryView"), Expected("examples/amplifier/expected/amplifier.lib"));
  EXPECT_EQ(ViewLines("boardView"), QStringList{""});  // no PCB chosen
  const QStringList report = ViewLines("reportView");
  EXPECT_EQ(report, LinesOf(Window().conversion().result().report));
  EXPECT_GT(report.size(), 20);
  EXPECT_EQ(Find<QTabWidget>("pages")->currentWidget()->objectName(), QStringLiteral("reportPage"));
  EXPECT_TRUE(Find<QPushButton>("saveButton")->isEnabled());

  // Saving writes the .sch and .lib byte for byte as the expected files, plus the .pro. Two boxes
  // follow, and the first is an information box with only OK.
  Click("saveButton");
  for (const char* name : {"amplifier.sch", "amplifier.lib"}) {
    EXPECT_EQ(ReadFile(dir_ / name),
              solvane::testing::ReadBytes(solvane::testing::SourcePath(std::string("examples/amplifier/expected/") + name)))
        << name;
  }
  EXPECT_TRUE(fs::exists(dir_ / "amplifier.pro"));
  EXPECT_TRUE(fs::exists(dir_ / "amplifier.kicad_sch")) << "the KiCad project's box is ticked by default";
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].icon, QMessageBox::Information);
  EXPECT_EQ(boxes_.shown[0].title, QStringLiteral("Information"));
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Arquivos Gerados! Esquema\r\nEfetue os ajustes necessários!"));
  EXPECT_EQ(boxes_.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(WindowConversion, SavesTheViewsAsTheUserEditedThem) {
  ChooseSchematic(kAmplifier);
  Click("convertButton");
  auto* schematic = Find<TextView>("schematicView");
  schematic->SetCursorPosition(1, 0);
  schematic->InsertText(QStringLiteral("Coração € "));
  auto* library = Find<TextView>("libraryView");
  library->SelectAll();
  library->InsertText(QStringLiteral("only line"));

  Click("saveButton");
  const std::vector<std::string> saved = SplitCrLfLines(ReadFile(dir_ / "amplifier.sch"));
  ASSERT_GT(saved.size(), 2u);
  EXPECT_EQ(saved[1].substr(0, 10), std::string("Cora\xE7\xE3o \x80 "));
  EXPECT_EQ(ReadFile(dir_ / "amplifier.lib"), "only line\r\n");

  // A second save without further edits writes the same.
  Click("saveButton");
  EXPECT_EQ(ReadFile(dir_ / "amplifier.lib"), "only line\r\n");
}

// U+0416 has no Windows-1252 byte. The test expects one critical box naming the code point, and
// none of the three files written, including those from views that are fine.
TEST_F(WindowConversion, AnEditWithoutAWindows1252CharacterStopsTheSaveBeforeAnyFile) {
  ChooseSchematic(kAmplifier);
  Click("convertButton");
  auto* library = Find<TextView>("libraryView");
  library->SetCursorPosition(2, 0);
  library->InsertText(QStringLiteral("\u0416"));
  Click("saveButton");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_.shown[0].title, QStringLiteral("Solvane"));
  EXPECT_TRUE(boxes_.shown[0].text.contains(QStringLiteral("U+0416"))) << boxes_.shown[0].text.toStdString();
  for (const char* name : {"amplifier.pro", "amplifier.sch", "amplifier.lib"}) EXPECT_FALSE(fs::exists(dir_ / name));
}

TEST_F(WindowConversion, AnEmptiedViewIsSavedAsOneEmptyLine) {
  ChooseSchematic(kAmplifier);
  Click("convertButton");
  auto* schematic = Find<TextView>("schematicView");
  schematic->SelectAll();
  schematic->DeleteSelection();
  EXPECT_EQ(ViewLines("schematicView"), QStringList{""});
  Click("saveButton");
  // A view holding one empty line is saved as a single CRLF.
  EXPECT_EQ(ReadFile(dir_ / "amplifier.sch"), "\r\n");
}

// The views hold the result of the files converted last: another input file,
// chosen or typed, leaves nothing to save until "Converter" runs on it.
TEST_F(WindowConversion, AnotherInputFileDisablesSalvarUntilConverted) {
  auto* save = Find<QPushButton>("saveButton");
  for (const char* field : {"schematicFile", "pcbFile"}) {
    SCOPED_TRACE(field);
    ChooseSchematic(kAmplifier);
    ChoosePcb(kPreamp);
    Click("convertButton");
    ASSERT_TRUE(save->isEnabled());
    // Only the field's text changes here, with no Leave, and the test expects that alone to
    // disable saving.
    SetField(QString::fromUtf8(field), QStringLiteral("examples/preamp/other"));
    EXPECT_FALSE(save->isEnabled());
  }
  ChooseSchematic(kAmplifier);
  ChoosePcb(kPreamp);
  Click("convertButton");
  EXPECT_TRUE(save->isEnabled());
}

// An output that would replace an input: nothing is written, the box names
// both, and every field stays as it is.
TEST_F(WindowConversion, AnOutputThatWouldReplaceAnInputIsRefused) {
  // The input is named export.sch in the destination folder, so the schematic output would have
  // the same path as the input.
  const std::string tango = solvane::testing::ReadBytes(solvane::testing::SourcePath("examples/amplifier/amplifier.s01"));
  WriteFile(dir_ / "export.sch", tango);
  const QString input = QString::fromStdString((dir_ / "export.sch").string());
  ChooseSchematic(input);
  Click("convertButton");
  ASSERT_TRUE(boxes_.shown.empty());
  Click("saveButton");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].icon, QMessageBox::Critical);
  // The box names the output path, built from Dir(), and the input path exactly as typed.
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Nothing was saved: ") + Dir() + QStringLiteral("export.sch would overwrite the input ") +
                                      input + QLatin1Char('.'));
  EXPECT_EQ(ReadFile(dir_ / "export.sch"), tango);
  EXPECT_FALSE(fs::exists(dir_ / "export.pro"));
  // The fields keep their values, the derived project name included, and Salvar stays enabled.
  EXPECT_EQ(Text("schematicFile"), input);
  EXPECT_EQ(Text("projectName"), QStringLiteral("export.pro"));
  EXPECT_TRUE(Find<QPushButton>("saveButton")->isEnabled());
}

// A destination typed without its final separator still names the folder.
TEST_F(WindowConversion, ADestinationWithoutAFinalSeparatorIsTheFolder) {
  ChooseSchematic(kAmplifier);
  ChoosePcb(kPreamp);
  const QString out = QString::fromStdString((dir_ / "out").string());
  fs::create_directories(dir_ / "out");
  SetField("projectDirectory", out);
  SetField("pcbDirectory", out);
  Click("convertButton");
  Click("saveButton");
  for (const char* name : {"amplifier.pro", "amplifier.sch", "amplifier.lib", "preamp.brd", "preamp.cmp"}) {
    EXPECT_TRUE(fs::exists(dir_ / "out" / name)) << name;
  }
  // Plain concatenation of the folder and a file name would have produced this path.
  EXPECT_FALSE(fs::exists(dir_ / "outamplifier.sch"));
}

// Folders named in any script are opened and written as the user typed them.
TEST_F(WindowConversion, OpensAndSavesInFoldersNamedInAnyScript) {
  // The folder names are given as UTF-8 bytes. The path is built from them and given to the fields
  // as QString text.
  for (const char* folder : {"\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0",
                             "\xE4\xB8\xAD\xE6\x96\x87", "caf\xC3\xA9 \xF0\x9F\x94\x8C"}) {
    SCOPED_TRACE(folder);
    const fs::path in = dir_ / folder;
    fs::create_directories(in);
    fs::copy_file(solvane::testing::SourcePath("examples/preamp/preamp.s01"), in / "preamp.s01");
    fs::copy_file(solvane::testing::SourcePath("examples/preamp/preamp.pcb"), in / "preamp.pcb");
    boxes_.shown.clear();
    SetField("schematicFile", QString::fromStdString((in / "preamp.s01").string()));
    Leave("schematicFile");
    SetField("pcbFile", QString::fromStdString((in / "preamp.pcb").string()));
    Leave("pcbFile");
    // Leaving the schematic field sets the project destination to the input's folder with a final
    // '/'.
    EXPECT_EQ(Text("projectDirectory"), QString::fromStdString(in.string()) + QLatin1Char('/'));
    Click("convertButton");
    Click("saveButton");
    // No critical box may appear while converting or saving, whichever folder name is used.
    for (const ShownBox& box : boxes_.shown) {
      EXPECT_NE(box.icon, QMessageBox::Critical) << box.text.toStdString();
    }
    for (const char* name : {"preamp.pro", "preamp.sch", "preamp.lib", "preamp.brd", "preamp.kicad_pcb"}) {
      EXPECT_TRUE(fs::exists(in / name)) << name;
    }
  }
}

TEST_F(WindowConversion, ConvertsAPcbWithAHighlightedIgnoredLayer) {
  ChoosePcb(kPreamp);
  SetField("schematicFile", QStringLiteral("examples/preamp/preamp.s01"));
  SetField("projectName", QString());  // no schematic run; the name only fills the board's comment
  Click("convertButton");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, kPreampWarning);
  boxes_.shown.clear();
  const QStringList plain = ViewLines("boardView");
  EXPECT_EQ(ViewLines("footprintLibraryView"), LinesOf(Window().conversion().result().board.files.modules));

  // Only the current row is set and the check state is left alone. The test expects a highlighted
  // row to be ignored, and the board to come out shorter.
  Find<QListWidget>("ignoredLayers")->setCurrentRow(0);  // highlighted, not ticked
  Click("convertButton");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, kPreampWarning);
  boxes_.shown.clear();
  const QStringList ignored = ViewLines("boardView");
  EXPECT_NE(ignored, plain);
  EXPECT_LT(ignored.size(), plain.size());

  // The same conversion straight through the core gives the same board.
  solvane::testing::FakeHost host;
  Conversion direct(host);
  direct.inputs() = Window().conversion().inputs();
  direct.layers().ignoredLayer = 0;
  direct.Convert();
  EXPECT_EQ(ignored, LinesOf(direct.result().board.files.board));

  Click("saveButton");
  for (const char* name : {"preamp.brd", "preamp.mod", "preamp.net", "preamp.cmp"}) {
    EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  }
  // The saved board has as many CRLF lines as the board view shows.
  EXPECT_EQ(SplitCrLfLines(ReadFile(dir_ / "preamp.brd")).size(), static_cast<std::size_t>(ignored.size()));
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Arquivos Gerados! Pcb\r\nEfetue os ajustes necessários!"));
}

TEST_F(WindowConversion, TheKicadProjectIsSavedOnlyWhileItsBoxIsTicked) {
  auto* box = Find<QCheckBox>("kicadProject");
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->text(), FromWindows1252("Gravar tamb\xE9m projeto para KiCad 6+ (.kicad_pro)"));
  EXPECT_TRUE(box->toolTip().contains(FromWindows1252("edi\xE7\xF5" "es nas vistas de texto n\xE3o entram")))
      << box->toolTip().toStdString();
  // A board alone: the project takes the board's name.
  ChoosePcb(kPreamp);
  Click("convertButton");
  Click("saveButton");
  const char* const project[] = {"preamp.kicad_pro", "preamp.kicad_pcb", "fp-lib-table", "preamp.pretty/R1.kicad_mod"};
  for (const char* name : project) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_FALSE(fs::exists(dir_ / "preamp.kicad_sch")) << "no schematic was converted";
  ASSERT_FALSE(boxes_.shown.empty());
  EXPECT_EQ(boxes_.shown.back().text,
            QStringLiteral("Arquivos Gerados! KiCad 6+ (.kicad_pro)\r\nEfetue os ajustes necessários!"));

  // The files are removed and the box unticked before saving again, so any of them found
  // afterwards could only come from this save.
  for (const char* name : project) fs::remove(dir_ / name);
  box->setChecked(false);
  Click("saveButton");
  EXPECT_TRUE(fs::exists(dir_ / "preamp.brd"));
  for (const char* name : project) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
}

TEST_F(WindowConversion, LeavingTheUnchangedPcbFieldKeepsTheConvertedBoard) {
  ChoosePcb(kPreamp);
  Click("convertButton");
  const QStringList board = ViewLines("boardView");
  ASSERT_GT(board.size(), 5);
  // Leaving the PCB field without changing its text must not reset the board view.
  Leave("pcbFile");
  EXPECT_EQ(ViewLines("boardView"), board);
}

TEST_F(WindowConversion, AnErrorShowsItsBoxAndTheViewsKeepWhatWasWritten) {
  // A schematic file that does not exist gives one critical box with the open error. The schematic
  // view then holds whatever the result has, and saving stays disabled.
  ChooseSchematic(QString::fromStdString((dir_ / "missing.s01").string()));
  Click("convertButton");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  const ShownBox& box = boxes_.shown[0];
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.title, QStringLiteral("Solvane"));
  EXPECT_TRUE(box.text.startsWith(QStringLiteral("Cannot open file"))) << box.text.toStdString();
  EXPECT_TRUE(box.text.endsWith(QStringLiteral("directory."))) << box.text.toStdString();
  EXPECT_FALSE(Find<QPushButton>("saveButton")->isEnabled());  // the schematic part failed
  EXPECT_EQ(ViewLines("schematicView"), LinesOf(Window().conversion().result().schematic.files.schematic));

  // An error in the PCB part: the schematic views are complete, but the run
  // stopped, so there is nothing whole to save.
  boxes_.shown.clear();
  ChooseSchematic(kAmplifier);
  // The PCB field is set without Leave or a destination. Its missing file stops the run after the
  // schematic part is complete.
  SetField("pcbFile", QString::fromStdString((dir_ / "missing.pcb").string()));
  Click("convertButton");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].text.startsWith(QStringLiteral("Cannot open file")));
  EXPECT_FALSE(Find<QPushButton>("saveButton")->isEnabled());
  EXPECT_EQ(ViewLines("schematicView"), Expected("examples/amplifier/expected/amplifier.sch"));
}

TEST_F(WindowConversion, InputBoxesAskAndWarnThroughTheWindow) {
  // The two files differ only in their first line, so the header alone decides which box is shown.
  WriteFile(dir_ / "v120.s01", ";Tango-Schematic V1.20\r\nSize 0 0 1000 1000\r\n");
  WriteFile(dir_ / "other.s01", ";Tango-Other\r\n");
  struct Case {
    const char* file;
    QMessageBox::Icon icon;
    const char* title;
    const char* textStart;
  };
  const Case cases[] = {
      {"v120.s01", QMessageBox::Warning, "Warning", "Atenção: arquivo identificado como originado na versão 1.20,"},
      {"other.s01", QMessageBox::Critical, "Solvane", "Atenção: arquivo em formato desconhecido"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    boxes_.shown.clear();
    ChooseSchematic(QString::fromStdString((dir_ / c.file).string()));
    Click("convertButton");
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].icon, c.icon);
    EXPECT_EQ(boxes_.shown[0].title, QString::fromUtf8(c.title));
    EXPECT_TRUE(boxes_.shown[0].text.startsWith(QString::fromUtf8(c.textStart))) << boxes_.shown[0].text.toStdString();
  }
  // The case run last is the unknown format, so its failed run is what leaves saving disabled.
  EXPECT_FALSE(Find<QPushButton>("saveButton")->isEnabled()) << "an unrecognised file is a failed run";
}

// Pads and drawing lines of no component: the run goes through, and once its
// views are filled a warning box says what the legacy files left out and
// where it went, without waiting for its OK, in the interface's language.
TEST_F(WindowConversion, FreePadsAreReportedOnceTheViewsAreFilled) {
  ChoosePcb(kFlatboard);
  const QString counts = QStringLiteral("Ilhas sem componente: 8\r\nLinhas de desenho sem componente: 3\r\n");
  const QString records = QStringLiteral("\r\nTextos não convertidos: 1\r\nArcos não convertidos: 1");
  struct Case {
    bool kicadPcb;
    QString text;
  } const cases[] = {
      {true, counts + QStringLiteral("(mantidas como itens livres no .kicad_pcb)") + records},
      {false, counts + QStringLiteral("(não convertidas)") + records},
  };
  // The box text depends on the project box: with it ticked the free items are said to be kept,
  // without it they are said not to be converted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kicadPcb);
    boxes_.shown.clear();
    Find<QCheckBox>("kicadProject")->setChecked(c.kicadPcb);
    QStringList boardWhenShown;
    QWidget* pageWhenShown = nullptr;
    // The callback runs at the moment the box is recorded. It captures the board view and the
    // current page, to show that the views are already filled when the box appears.
    boxes_.whenShown = [&]() {
      boardWhenShown = ViewLines("boardView");
      pageWhenShown = Find<QTabWidget>("pages")->currentWidget();
    };
    Click("convertButton");
    // The callback is cleared because it captures this case's locals by reference.
    boxes_.whenShown = nullptr;
    ASSERT_EQ(boxes_.shown.size(), 1u);
    const ShownBox& box = boxes_.shown[0];
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.title, QStringLiteral("Atenção"));
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_FALSE(box.waits);
    EXPECT_EQ(boardWhenShown, LinesOf(Window().conversion().result().board.files.board));
    EXPECT_EQ(pageWhenShown, Find<QWidget>("reportPage"));
    EXPECT_TRUE(Find<QPushButton>("saveButton")->isEnabled());
  }
}

// The box of a warning as the window really shows it: not modal, still open
// when "Converter" has returned.
TEST_F(WindowConversion, AWarningBoxDoesNotHoldUpTheWindow) {
  // Show is the path for a box that waits, so any call to it fails the test. A warning box has to
  // come up without it, as a child of the window.
  class ModalBoxesRefused : public MessageBoxes {
   protected:
    QMessageBox::StandardButton Show(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                     const QString&, QMessageBox::StandardButtons) override {
      ADD_FAILURE() << "a box that waits: " << text.toStdString();
      return QMessageBox::Ok;
    }
  } boxes;
  MainWindow window(settingsPath_.string(), boxes);
  window.findChild<QLineEdit*>(QStringLiteral("pcbFile"))->setText(kFlatboard);
  window.PcbFileLeft();
  window.findChild<QLineEdit*>(QStringLiteral("pcbDirectory"))->setText(Dir());
  window.Convert();
  // The run is allowed up to two minutes to finish before the window's boxes are inspected.
  EXPECT_TRUE(QTest::qWaitFor([&window]() { return !window.running(); }, 120000));
  const QList<QMessageBox*> shown = window.findChildren<QMessageBox*>();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0]->isVisible());
  EXPECT_FALSE(shown[0]->isModal());
  EXPECT_EQ(shown[0]->icon(), QMessageBox::Warning);
  // In the interface's language, Portuguese by default.
  EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("Atenção"));
  // The real box's text uses '\n' line breaks, whereas the recorded box texts in the other tests
  // use CRLF.
  EXPECT_TRUE(shown[0]->text().startsWith(QStringLiteral("Ilhas sem componente: 8\nLinhas de desenho sem componente: 3")))
      << shown[0]->text().toStdString();
  shown[0]->close();
}

TEST_F(WindowConversion, BothNamesEmptyStillClearsEnablesSaveAndReports) {
  ChooseSchematic(kAmplifier);
  Click("convertButton");
  // With the project name cleared and no board name, the second run converts nothing. It must
  // still clear all six views, fill the report and enable saving.
  SetField("projectName", QString());
  Click("convertButton");
  EXPECT_TRUE(boxes_.shown.empty());
  for (const char* view : {"schematicView", "libraryView", "boardView", "footprintLibraryView", "netlistView", "linkFileView"}) {
    EXPECT_EQ(ViewLines(view), QStringList{""}) << view;
  }
  EXPECT_GT(ViewLines("reportView").size(), 20);
  EXPECT_TRUE(Find<QPushButton>("saveButton")->isEnabled());
}

TEST_F(WindowConversion, ASaveThatCannotCreateAFileWritesNothing) {
  ChooseSchematic(kAmplifier);
  ChoosePcb(kPreamp);
  WriteFile(dir_ / "a-file", "not a folder\r\n");
  // The board destination is a path under a regular file, so creating the board file fails.
  SetField("pcbDirectory", Dir() + QStringLiteral("a-file/"));
  Click("convertButton");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, kPreampWarning);
  boxes_.shown.clear();
  // The failure at the board file must also leave the schematic files unwritten, and the box names
  // the path with the system's reason.
  Click("saveButton");
  for (const char* name : {"amplifier.pro", "amplifier.sch", "amplifier.lib"}) EXPECT_FALSE(fs::exists(dir_ / name));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes_.shown[0].title, QStringLiteral("Solvane"));
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Cannot create file ") + Dir() +
                                      QStringLiteral("a-file/preamp.brd: Not a directory."));
}

// A destination folder typed in that does not exist is made by "Salvar",
// which says so before its confirmations, in the interface's language.
TEST_F(WindowConversion, AMissingDestinationFolderIsMadeAndSaid) {
  ChooseSchematic(kAmplifier);
  // Two folder levels that do not exist. The first box lists each level created, outermost first,
  // separated by CRLF.
  SetField("projectDirectory", Dir() + QStringLiteral("new/project/"));
  Click("convertButton");
  boxes_.shown.clear();
  Click("saveButton");
  EXPECT_TRUE(fs::exists(dir_ / "new" / "project" / "amplifier.sch"));
  ASSERT_GE(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].icon, QMessageBox::Information);
  EXPECT_EQ(boxes_.shown[0].text, QStringLiteral("Pasta criada: ") + Dir() + QStringLiteral("new\r\n") +
                                      QStringLiteral("Pasta criada: ") + Dir() + QStringLiteral("new/project"));
}

TEST_F(WindowConversion, ASaveIntoAReadOnlyDirectoryLeavesTheFilesThereIntact) {
  // Permission bits do not stop root, so the test cannot run in that case.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  ChooseSchematic(kAmplifier);
  Click("convertButton");
  WriteFile(dir_ / "amplifier.pro", "old project\r\n");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  Click("saveButton");
  // Write permission is restored before any ASSERT, so a failing assertion cannot leave the folder
  // unwritable.
  fs::permissions(dir_, fs::perms::owner_all);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(boxes_.shown[0].text.startsWith(QStringLiteral("Cannot create file "))) << boxes_.shown[0].text.toStdString();
  // The existing .pro is left as it was, and the .sch is not created.
  EXPECT_EQ(ReadFile(dir_ / "amplifier.pro"), "old project\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "amplifier.sch"));
}

// "Converter" fills the preview tab with both drawings, and again on the
// next run; the board's layers are listed, every one ticked.
TEST_F(WindowConversion, TheConversionIsDrawnInThePreviewTab) {
  ChooseSchematic(QStringLiteral("examples/preamp/preamp.s01"));
  ChoosePcb(kPreamp);
  Click("convertButton");
  auto* schematic = Find<PreviewCanvas>("previewSchematic");
  auto* board = Find<PreviewCanvas>("previewBoard");
  // A missing layer counts as zero items, so the checks below fail cleanly instead of
  // dereferencing a null pointer.
  const auto count = [](const preview::DisplayList& list, std::string_view layer) {
    const preview::Layer* found = list.Find(layer);
    return found == nullptr ? std::size_t{0} : found->items.size();
  };
  EXPECT_GT(count(schematic->drawing(), "symbol"), 0u);
  EXPECT_GT(count(schematic->drawing(), "wire"), 0u);
  EXPECT_GT(count(board->drawing(), "F.Cu"), 0u);
  EXPECT_GT(count(board->drawing(), "B.Cu"), 0u);
  auto* layers = Find<QListWidget>("previewLayers");
  // The layer list has one entry per layer of the board drawing, in the same order, and every
  // entry starts ticked.
  ASSERT_EQ(static_cast<std::size_t>(layers->count()), board->drawing().layers.size());
  for (int i = 0; i < layers->count(); ++i) EXPECT_EQ(layers->item(i)->checkState(), Qt::Checked);
  EXPECT_EQ(layers->item(0)->text(), QString::fromStdString(board->drawing().layers.front().name));

  // A run with the schematic alone leaves the board drawing empty.
  SetField("pcbFile", QString());
  Leave("pcbFile");
  SetField("pcbName", QString());
  Click("convertButton");
  EXPECT_GT(count(schematic->drawing(), "symbol"), 0u);
  EXPECT_TRUE(board->drawing().layers.empty());
  EXPECT_EQ(layers->count(), 0);
}

}  // namespace
}  // namespace solvane::ui::testing

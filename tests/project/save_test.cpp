/*
 * Tests the save of the legacy files. The fixture makes a project folder and a PCB folder in a
 * fresh temporary directory and fills every output list, and its Save helper runs the same
 * sequence as "Salvar": PlanLegacyFiles stages the files into a SavePlan and sets the saved flags,
 * Commit replaces them through an AtomicFileSet, and the plan's written list is copied into the
 * result. The tests cover the order and contents of the files, files skipped by an empty name, how
 * paths are joined, failures that stop the save, and edited views that are checked and taken in
 * before anything is written.
 */
#include "save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "conversion_error.h"
#include "fake_host.h"
#include "golden.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Both folders are kept as strings that end in "/", so expected paths are built by plain
    // concatenation.
    project_ = (dir_ / "proj").string() + "/";
    pcb_ = (dir_ / "pcb").string() + "/";
    fs::create_directories(project_);
    fs::create_directories(pcb_);
    ConversionInputs& in = inputs_;
    in.projectName = "amp.pro";
    in.projectDirectory = project_;
    in.pcbName = "board.brd";
    in.pcbDirectory = pcb_;
    result_.schematic.files.schematic.Assign({"sch 1", "sch 2"});
    result_.schematic.files.library.Assign({"lib"});
    result_.board.files.board.Assign({"brd"});
    result_.board.files.modules.Assign({"mod"});
    result_.board.files.netlist.Assign({"net"});
    result_.board.files.link.Assign({"cmp"});
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The legacy files as "Salvar" writes them: staged, then all replaced.
  SaveResult Save() {
    SavePlan plan;
    SaveResult saved;
    PlanLegacyFiles(inputs_, host_, result_, plan, saved);
    AtomicFileSet files;
    // When a file cannot be created, Commit throws ConversionError, so writtenFiles is filled only
    // after a save that succeeded.
    plan.Commit(files, host_);
    saved.writtenFiles = plan.WrittenFiles();
    return saved;
  }

  FakeHost host_;
  ConversionInputs inputs_;
  ConversionResult result_;
  fs::path dir_;
  std::string project_;
  std::string pcb_;
};

TEST_F(SaveTest, WritesEveryFileInOrderFromTheListsAsTheyStand) {
  const SaveResult result = Save();
  // The project folder gets the .pro, .sch and .lib, in that order, and the PCB folder then gets
  // the .brd, .mod, .net and .cmp, which makes seven files.
  EXPECT_EQ(result.writtenFiles,
            (std::vector<fs::path>{project_ + "amp.pro", project_ + "amp.sch", project_ + "amp.lib",
                                      pcb_ + "board.brd", pcb_ + "board.mod", pcb_ + "board.net",
                                      pcb_ + "board.cmp"}));
  EXPECT_TRUE(result.schematicSaved);
  EXPECT_TRUE(result.pcbSaved);
  // Every line, the last one included, ends in CRLF, so the two lines "sch 1" and "sch 2" become
  // 14 bytes.
  EXPECT_EQ(ReadBytes(project_ + "amp.sch"), "sch 1\r\nsch 2\r\n");
  EXPECT_EQ(ReadBytes(pcb_ + "board.cmp"), "cmp\r\n");
  // The .pro file does not come from any list, so only its first seven bytes are checked.
  EXPECT_EQ(ReadBytes(project_ + "amp.pro").substr(0, 7), "update=");
}

TEST_F(SaveTest, EmptyNamesSkipTheirFilesWithoutAMessage) {
  inputs_.projectName.clear();
  // With the project name empty, the three project files are dropped and 7 - 3 = 4 files remain;
  // no file is named from an empty base name.
  SaveResult result = Save();
  EXPECT_FALSE(result.schematicSaved);
  EXPECT_TRUE(result.pcbSaved);
  EXPECT_EQ(result.writtenFiles.size(), 4u);
  EXPECT_FALSE(fs::exists(project_ + ".pro"));

  inputs_.projectName = "amp.pro";
  inputs_.pcbName.clear();
  // With the PCB name empty, the four board files are dropped and 7 - 4 = 3 files remain.
  result = Save();
  EXPECT_TRUE(result.schematicSaved);
  EXPECT_FALSE(result.pcbSaved);
  EXPECT_EQ(result.writtenFiles.size(), 3u);
}

// A directory names a folder: a separator goes after one typed without it.
TEST_F(SaveTest, PathsJoinTheFolderTheBaseNameAndTheExtension) {
  struct Case {
    const char* directory;
    const char* name;
    OutputFile file;
    const char* path;
  };
  // Only the last extension is replaced, so "amp.rev.pro" gives "amp.rev.lib". A trailing
  // backslash counts as a separator, an empty directory leaves the bare file name, and an empty
  // name leaves the extension alone.
  const Case cases[] = {
      {"/home/me/out", "amp.pro", OutputFile::Schematic, "/home/me/out/amp.sch"},
      {"/home/me/out/", "amp.rev.pro", OutputFile::Library, "/home/me/out/amp.rev.lib"},
      {"C:\\out\\", "amp.pro", OutputFile::Schematic, "C:\\out\\amp.sch"},
      {"", "amp.pro", OutputFile::Schematic, "amp.sch"},
      {"/pcb/", "", OutputFile::Netlist, "/pcb/.net"},
      {"/pcb", "board.brd", OutputFile::Link, "/pcb/board.cmp"},
  };
  for (const Case& c : cases) {
    ConversionInputs in;
    // Both groups get the same directory and name, so any OutputFile in a case resolves from them.
    in.projectDirectory = in.pcbDirectory = c.directory;
    in.projectName = in.pcbName = c.name;
    // native() is compared so that the text must match exactly, not merely name an equivalent
    // path.
    EXPECT_EQ(OutputPath(in, c.file).native(), c.path) << c.directory << " + " << c.name;
  }
}

TEST_F(SaveTest, AFileThatCannotBeCreatedStopsTheSaveWithItsReason) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    std::string failing;
  };
  const Case cases[] = {
      {"missing project directory", [&] { fs::remove_all(project_); },
       project_ + "amp.pro: No such file or directory"},
      {"a directory where the library goes", [&] { fs::create_directory(project_ + "amp.lib"); },
       project_ + "amp.lib: Is a directory"},
      {"missing PCB directory", [&] { fs::remove_all(pcb_); }, pcb_ + "board.brd: No such file or directory"},
      {"a directory where the netlist goes", [&] { fs::create_directory(pcb_ + "board.net"); },
       pcb_ + "board.net: Is a directory"},
  };
  for (const Case& c : cases) {
    // Each case starts from empty folders, because the case before it may have removed a folder or
    // put a directory in a file's place.
    fs::remove_all(dir_);
    fs::create_directories(project_);
    fs::create_directories(pcb_);
    c.breakIt();
    try {
      Save();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.message(), "Cannot create file " + c.failing) << c.name;
    }
    // After a failure only directories may remain, including one made by breakIt: no output and no
    // staged temporary.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      EXPECT_TRUE(entry.is_directory()) << c.name << ": nothing written, no temporary file left: " << entry.path();
    }
  }
}

TEST_F(SaveTest, AFailedSaveLeavesEveryPreviousVersionIntact) {
  // The first save writes the previous versions. Then a directory takes the netlist's place, so
  // the second save fails at the .net file.
  Save();
  result_.schematic.files.schematic.Assign({"new schematic"});
  result_.board.files.modules.Assign({"new modules"});
  result_.board.files.link.Assign({"new link"});
  fs::remove(pcb_ + "board.net");
  fs::create_directory(pcb_ + "board.net");
  EXPECT_THROW(Save(), ConversionError);
  // The schematic and modules files come before the failing netlist and the link file comes after
  // it, yet all three keep their earlier bytes: nothing is replaced while the files are being
  // staged.
  EXPECT_EQ(ReadBytes(project_ + "amp.sch"), "sch 1\r\nsch 2\r\n");
  EXPECT_EQ(ReadBytes(pcb_ + "board.mod"), "mod\r\n");
  EXPECT_EQ(ReadBytes(pcb_ + "board.cmp"), "cmp\r\n");
}

TEST_F(SaveTest, EditedViewsAreCheckedThenTaken) {
  const EditedView edits[] = {
      {OutputFile::Schematic, "caf\xC3\xA9\nsecond line\n"},
      {OutputFile::Link, "\xE2\x82\xAC"},
  };
  TakeEditedViews(result_, inputs_, edits);
  // A view is split at "\n", so a trailing newline leaves a final empty line. The UTF-8 text
  // becomes the single Windows-1252 bytes that the expected lists show.
  EXPECT_EQ(result_.schematic.files.schematic.lines(), (std::vector<std::string>{"caf\xE9", "second line", ""}));
  EXPECT_EQ(result_.board.files.link.lines(), (std::vector<std::string>{"\x80"}));
  EXPECT_EQ(result_.schematic.files.library.lines(), (std::vector<std::string>{"lib"})) << "not edited, not touched";
}

TEST_F(SaveTest, ACharacterWithoutAByteStopsTheSaveBeforeAnyFile) {
  const EditedView edits[] = {
      {OutputFile::Schematic, "fine \xC3\xA9"},
      {OutputFile::Netlist, "one\ntwo\nthree \xE4\xB8\xAD here"},
  };
  try {
    TakeEditedViews(result_, inputs_, edits);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    // The error gives the 1-based line, the file and the code point, and lineText repeats the line
    // with the character replaced by "?".
    EXPECT_EQ(error.message(), "Nothing was saved: line 3 of " + pcb_ +
                                   "board.net holds the character U+4E2D, which Windows-1252 cannot encode");
    EXPECT_EQ(error.file(), pcb_ + "board.net");
    EXPECT_EQ(error.line(), 3);
    EXPECT_EQ(error.lineText(), "three ? here");
  }
  // The schematic edit comes first in the list and can be encoded, yet it is not taken: every view
  // is checked before any list changes.
  EXPECT_EQ(result_.schematic.files.schematic.lines(), (std::vector<std::string>{"sch 1", "sch 2"})) << "no list changed";
}

TEST_F(SaveTest, EditsOfFilesThatAreNotSavedAreIgnored) {
  inputs_.pcbName.clear();
  // With the PCB name empty, the board view is neither checked nor taken, so text that cannot be
  // encoded raises nothing.
  const EditedView edits[] = {{OutputFile::Board, "\xE4\xB8\xAD"}};
  EXPECT_NO_THROW(TakeEditedViews(result_, inputs_, edits));
  EXPECT_EQ(result_.board.files.board.lines(), (std::vector<std::string>{"brd"}));
}

TEST(SaveConfirmation, NamesTheGroup) {
  LanguageTable texts;
  // The default texts differ only in the group name, and each is two lines joined by CRLF.
  EXPECT_EQ(SchematicSavedText(texts), "Arquivos Gerados! Esquema\r\nEfetue os ajustes necess\xE1rios!");
  EXPECT_EQ(PcbSavedText(texts), "Arquivos Gerados! Pcb\r\nEfetue os ajustes necess\xE1rios!");
}

}  // namespace
}  // namespace solvane

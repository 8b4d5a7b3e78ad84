// "Salvar" with the KiCad 6 project: which files it holds and where they go,
// for a schematic, a board or both, and all or nothing with the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion.h"
#include "conversion_error.h"
#include "fake_host.h"
#include "golden.h"
#include "kicad_project.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;
using testing::SourcePath;

struct Inputs {
  bool schematic;
  bool board;
  bool alsoKicadPcb;
};

void Prepare(Conversion& conversion, const fs::path& dir, const Inputs& inputs) {
  ConversionInputs& in = conversion.state().inputs;
  if (inputs.schematic) {
    in.schematicFile = SourcePath("examples/preamp/preamp.s01");
    in.projectName = "preamp.pro";
    in.projectDirectory = dir / "project";
    fs::create_directory(in.projectDirectory);
  }
  if (inputs.board) {
    in.pcbFile = SourcePath("examples/preamp/preamp.pcb");
    in.pcbName = "board.brd";
    in.pcbDirectory = dir / "pcb";
    fs::create_directory(in.pcbDirectory);
  }
  in.writeKicadPcb = inputs.alsoKicadPcb;
  in.writeKicadProject = true;
}

std::vector<std::string> FilesUnder(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), dir).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KicadProjectSave, HoldsTheFilesOfWhatWasConvertedUnderOneName) {
  struct Case {
    const char* name;
    Inputs inputs;
    std::vector<std::string> files;  // under the temporary folder, sorted
  } const cases[] = {
      {"schematic and board: the project's name and folder",
       {true, true, true},
       {"pcb/board.brd", "pcb/board.cmp", "pcb/board.mod", "pcb/board.net", "project/fp-lib-table",
        "project/preamp.kicad_pcb", "project/preamp.kicad_pro", "project/preamp.kicad_sch",
        "project/preamp.kicad_sym", "project/preamp.lib", "project/preamp.pretty/C1.kicad_mod",
        "project/preamp.pretty/FP1.kicad_mod", "project/preamp.pretty/H1.kicad_mod",
        "project/preamp.pretty/R1.kicad_mod", "project/preamp.pretty/U1.kicad_mod", "project/preamp.pro",
        "project/preamp.sch", "project/sym-lib-table"}},
      {"a board alone: the board's name and folder",
       {false, true, false},
       {"pcb/board.brd", "pcb/board.cmp", "pcb/board.kicad_pcb", "pcb/board.kicad_pro", "pcb/board.mod",
        "pcb/board.net", "pcb/board.pretty/C1.kicad_mod", "pcb/board.pretty/FP1.kicad_mod",
        "pcb/board.pretty/H1.kicad_mod", "pcb/board.pretty/R1.kicad_mod", "pcb/board.pretty/U1.kicad_mod",
        "pcb/fp-lib-table"}},
      {"a schematic alone: no board, no footprints",
       {true, false, false},
       {"project/preamp.kicad_pro", "project/preamp.kicad_sch", "project/preamp.kicad_sym", "project/preamp.lib",
        "project/preamp.pro", "project/preamp.sch", "project/sym-lib-table"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("kicad-project-save");
    FakeHost host;
    Conversion conversion(host);
    Prepare(conversion, dir, c.inputs);
    conversion.Convert();
    const SaveResult saved = conversion.Save();
    EXPECT_TRUE(saved.kicadProjectSaved);
    EXPECT_FALSE(saved.kicadPcbSaved) << "the project's board takes the place of the board-only one";
    EXPECT_EQ(FilesUnder(dir), c.files);
    std::vector<std::string> listed;
    for (const fs::path& file : saved.writtenFiles) listed.push_back(fs::relative(file, dir).string());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, c.files) << "the result lists every file written";
  }
}

TEST(KicadProjectSave, AFailureLeavesNoFileAndNoFootprintFolder) {
  const fs::path dir = MakeTempDir("kicad-project-fails");
  FakeHost host;
  Conversion conversion(host);
  Prepare(conversion, dir, {true, true, false});
  // The footprint table's place is taken by a folder: that file cannot be made.
  fs::create_directory(dir / "project" / "fp-lib-table");
  conversion.Convert();
  try {
    conversion.Save();
    FAIL() << "the save went through";
  } catch (const ConversionError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file " + (dir / "project" / "fp-lib-table").string() + ": Is a directory");
  }
  EXPECT_EQ(FilesUnder(dir), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir / "project" / "preamp.pretty")) << "the folder made for the save is gone";
}

TEST(KicadProjectSave, EditsOfTheViewsDoNotReachTheProject) {
  const fs::path dir = MakeTempDir("kicad-project-edits");
  FakeHost host;
  Conversion conversion(host);
  Prepare(conversion, dir, {true, true, false});
  conversion.Convert();
  conversion.Save();
  const std::string schematic = ReadBytes(dir / "project" / "preamp.kicad_sch");
  const std::string board = ReadBytes(dir / "project" / "preamp.kicad_pcb");
  const EditedView edits[] = {{OutputFile::Schematic, "edited"}, {OutputFile::Board, "edited"}};
  conversion.Save(edits);
  EXPECT_EQ(ReadBytes(dir / "project" / "preamp.sch"), "edited\r\n");
  EXPECT_EQ(ReadBytes(dir / "project" / "preamp.kicad_sch"), schematic);
  EXPECT_EQ(ReadBytes(dir / "project" / "preamp.kicad_pcb"), board);
}

}  // namespace
}  // namespace solvane

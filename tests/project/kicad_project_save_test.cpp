// "Salvar" with the KiCad 6 project: which files it holds and where they go,
// for a schematic, a board or both, and all or nothing with the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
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

// Which sources to convert, and whether the board-only kicad_pcb is asked for as well.
struct Inputs {
  bool schematic;
  bool board;
  bool alsoKicadPcb;
};

// The schematic goes to dir/project as preamp.pro and the board to dir/pcb as board.brd, and this
// creates both folders. The KiCad project is always asked for.
void Prepare(Conversion& conversion, const fs::path& dir, const Inputs& inputs) {
  ConversionInputs& in = conversion.inputs();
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
    // Only regular files are listed, relative to dir and sorted, so a folder (even an empty one)
    // never appears.
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), dir).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a host is told of the progress: {'b', N} for BeginProgress(N), {'+', N}
// for Advance(N).
using ProgressEvent = std::pair<char, std::uint64_t>;

// Records every BeginProgress and Advance call in order. All other host calls behave as in
// FakeHost.
class ProgressHost : public FakeHost {
 public:
  void BeginProgress(std::uint64_t total) override { events.emplace_back('b', total); }
  void Advance(std::uint64_t units) override { events.emplace_back('+', units); }
  std::vector<ProgressEvent> events;
};

// Building the project moves the progress by its steps before the files are
// staged (which start a progress of their own, one a file).
TEST(KicadProjectSave, BuildingTheProjectReportsItsSteps) {
  struct Case {
    const char* name;
    Inputs inputs;
    std::vector<ProgressEvent> steps;
  } const cases[] = {
      {"schematic and board", {true, true, false}, {{'b', 4}, {'+', 1}, {'+', 1}, {'+', 1}, {'+', 1}}},
      {"a board alone", {false, true, false}, {{'b', 2}, {'+', 1}, {'+', 1}}},
      {"a schematic alone", {true, false, false}, {{'b', 2}, {'+', 1}, {'+', 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("kicad-project-steps");
    ProgressHost host;
    Conversion conversion(host);
    Prepare(conversion, dir, c.inputs);
    conversion.Convert();
    // Events from Convert are dropped, so only those of Save are compared.
    host.events.clear();
    const SaveResult saved = conversion.Save();
    // The steps must be followed by at least one more event. That event is the staging's
    // BeginProgress, whose total equals the number of files written; for example, "schematic and
    // board" gives {'b',4}, four {'+',1}, then {'b',N}.
    ASSERT_GT(host.events.size(), c.steps.size());
    EXPECT_EQ(std::vector<ProgressEvent>(host.events.begin(), host.events.begin() + c.steps.size()), c.steps);
    EXPECT_EQ(host.events[c.steps.size()], ProgressEvent('b', saved.writtenFiles.size()));
    fs::remove_all(dir);
  }
}

// With both sources, every KiCad file takes the project's name and folder, and the legacy board
// files stay in pcb/. No board.kicad_pcb is written even though it is asked for.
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
    // Each written path, made relative to dir and sorted, must equal the list on disk, so the
    // result lists every file written and nothing else.
    for (const fs::path& file : saved.writtenFiles) listed.push_back(fs::relative(file, dir).string());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, c.files) << "the result lists every file written";
  }
}

// A folder named fp-lib-table makes that file impossible to create. The save must then leave no
// file at all, not even a legacy one, and remove the footprint folder it made.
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
  // FilesUnder ignores folders, so the project and pcb folders and the fp-lib-table folder may
  // remain while no file does.
  EXPECT_EQ(FilesUnder(dir), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir / "project" / "preamp.pretty")) << "the folder made for the save is gone";
}

// The first save gives the reference KiCad files. The second save gets edits to both views: the
// legacy .sch receives the edit with CRLF appended, while the KiCad files stay unchanged.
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

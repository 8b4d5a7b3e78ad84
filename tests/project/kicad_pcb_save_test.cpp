// "Salvar" with the current-format board: written after the legacy PCB files
// when asked for, from the conversion's records, and never otherwise.
#include <gtest/gtest.h>

#include <filesystem>

#include "conversion.h"
#include "fake_host.h"
#include "golden.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;
using testing::SourcePath;

// The current-format board is written only when writeKicadPcb is set and the PCB name is not
// empty. An empty name writes nothing, even when the board is asked for.
TEST(KicadPcbSave, WrittenNextToTheLegacyBoardOnlyWhenAskedFor) {
  struct Case {
    const char* name;
    bool writeKicadPcb;
    const char* pcbName;
    bool written;
  } const cases[] = {
      {"asked for", true, "preamp.brd", true},
      {"not asked for", false, "preamp.brd", false},
      {"asked for, no PCB name", true, "", false},
  };
  for (const Case& c : cases) {
    const fs::path dir = MakeTempDir("kicad-pcb-save");
    FakeHost host;
    Conversion conversion(host);
    ConversionInputs& in = conversion.inputs();
    in.pcbFile = SourcePath("examples/preamp/preamp.pcb").string();
    in.pcbName = c.pcbName;
    in.pcbDirectory = dir.string() + "/";
    in.writeKicadPcb = c.writeKicadPcb;
    conversion.Convert();
    const SaveResult saved = conversion.Save();

    // The checked path must also be the one KicadPcbPath returns for these inputs.
    const fs::path board = dir / "preamp.kicad_pcb";
    EXPECT_EQ(saved.kicadPcbSaved, c.written) << c.name;
    EXPECT_EQ(fs::exists(board), c.written) << c.name;
    if (!c.written) continue;
    ASSERT_FALSE(saved.writtenFiles.empty());
    // The current-format board must be the last entry in writtenFiles.
    EXPECT_EQ(saved.writtenFiles.back(), board.string()) << "after the legacy files";
    EXPECT_EQ(KicadPcbPath(in), board.string());
    // The example's expected board was made with the same conversion.
    EXPECT_EQ(ReadBytes(board), ReadBytes(SourcePath("examples/preamp/expected/preamp.kicad_pcb"))) << c.name;
  }
}

// The legacy board gets the edited view text with CRLF appended. The kicad_pcb must still match
// the expected file, so it is built from the conversion's records and not from the view.
TEST(KicadPcbSave, EditsOfTheLegacyBoardDoNotReachTheCurrentFormat) {
  const fs::path dir = MakeTempDir("kicad-pcb-edits");
  FakeHost host;
  Conversion conversion(host);
  ConversionInputs& in = conversion.inputs();
  in.pcbFile = SourcePath("examples/preamp/preamp.pcb").string();
  in.pcbName = "preamp.brd";
  in.pcbDirectory = dir.string() + "/";
  in.writeKicadPcb = true;
  conversion.Convert();
  const EditedView edit{OutputFile::Board, "edited"};
  conversion.Save({&edit, 1});
  EXPECT_EQ(ReadBytes(dir / "preamp.brd"), "edited\r\n");
  EXPECT_EQ(ReadBytes(dir / "preamp.kicad_pcb"),
            ReadBytes(SourcePath("examples/preamp/expected/preamp.kicad_pcb")));
}

}  // namespace
}  // namespace solvane

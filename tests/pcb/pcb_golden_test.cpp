// Whole-file conversion of examples/preamp/preamp.pcb, saved and compared
// byte for byte with the hand-checked files in examples/preamp/expected/.
#include <gtest/gtest.h>

#include <filesystem>

#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

TEST(PcbGolden, PreampConvertsToTheExpectedFiles) {
  PcbConversion conversion;
  ConversionInputs& inputs = conversion.state.inputs;
  inputs.pcbFile = SourcePath("examples/preamp/preamp.pcb").string();
  inputs.schematicFile = "examples/preamp/preamp.s01";
  inputs.projectName = "preamp.pro";
  inputs.pcbName = "preamp.brd";
  const fs::path out = MakeTempDir("pcb-golden");
  inputs.pcbDirectory = out.string() + "/";

  conversion.converter.b_conv_pcbClick();
  ASSERT_TRUE(conversion.converter.B_salvar_pcbClick());

  const fs::path expected = SourcePath("examples/preamp/expected");
  for (const char* name : {"preamp.brd", "preamp.mod", "preamp.net", "preamp.cmp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(expected / name));
    const std::string expectedBytes = ReadBytes(expected / name);
    const std::string actualBytes = ReadBytes(out / name);
    EXPECT_TRUE(SameLines(SplitCrLfLines(expectedBytes), SplitCrLfLines(actualBytes)));
    EXPECT_EQ(expectedBytes, actualBytes);
  }
  EXPECT_TRUE(conversion.host.messages.empty());

  const Statistics& stats = conversion.state.stats;
  EXPECT_EQ(stats.pcbLineCount, 30);
  EXPECT_EQ(stats.pcbComponentCount, 4);
  EXPECT_EQ(stats.trackCount, 2);
  EXPECT_EQ(stats.viaCount, 2);
  EXPECT_EQ(stats.pcbPolygonCount, 1);
  EXPECT_EQ(stats.moduleLineCount, 3);
  EXPECT_EQ(stats.netlistComponentCount, 4);
}

TEST(PcbSave, JoinsDirectoryBaseNameAndExtensionAsTheyStand) {
  PcbConversion conversion;
  conversion.ConvertRecords("");
  const fs::path dir = MakeTempDir("pcb-save");
  conversion.state.inputs.pcbName = "amp.brd";
  conversion.state.inputs.pcbDirectory = (dir / "out").string();  // no trailing separator
  ASSERT_TRUE(conversion.converter.B_salvar_pcbClick());
  for (const char* name : {"outamp.brd", "outamp.mod", "outamp.net", "outamp.cmp"}) {
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
  EXPECT_EQ(ReadBytes(dir / "outamp.cmp"),
            "Cmp-Mod V01 Genere par Cvpcb 16-sep le 24/11/2005-03:40:47\r\n\r\nEndListe\r\n");
}

TEST(PcbSave, WritesNothingWithoutPcbName) {
  PcbConversion conversion;
  conversion.ConvertRecords("");
  const fs::path dir = MakeTempDir("pcb-save-none");
  conversion.state.inputs.pcbName = "";
  conversion.state.inputs.pcbDirectory = dir.string() + "/";
  EXPECT_FALSE(conversion.converter.B_salvar_pcbClick());
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace solvane::testing

// Whole-file conversion of examples/preamp/preamp.pcb, saved and compared
// byte for byte with the hand-checked files in examples/preamp/expected/.
#include <gtest/gtest.h>

#include <filesystem>

#include "pcb_conversion_fixture.h"
#include "atomic_file_set.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// Converts the whole preamp example from its file, not from raw records, then requires each of the
// four saved files to equal its expected file byte for byte.
TEST(PcbGolden, PreampConvertsToTheExpectedFiles) {
  PcbConversion conversion;
  ConversionInputs& inputs = conversion.inputs;
  inputs.pcbFile = SourcePath("examples/preamp/preamp.pcb").string();
  inputs.schematicFile = "examples/preamp/preamp.s01";
  inputs.projectName = "preamp.pro";
  inputs.pcbName = "preamp.brd";
  const fs::path out = MakeTempDir("pcb-golden");
  inputs.pcbDirectory = out.string() + "/";

  conversion.Convert();
  // The four line lists are written to disk first so the comparison reads the saved bytes, line
  // endings included.
  SaveLines((out / "preamp.brd").string(), conversion.result.files.board);
  SaveLines((out / "preamp.mod").string(), conversion.result.files.modules);
  SaveLines((out / "preamp.net").string(), conversion.result.files.netlist);
  SaveLines((out / "preamp.cmp").string(), conversion.result.files.link);

  const fs::path expected = SourcePath("examples/preamp/expected");
  for (const char* name : {"preamp.brd", "preamp.mod", "preamp.net", "preamp.cmp"}) {
    // SCOPED_TRACE tags every failure in this iteration with the file name.
    SCOPED_TRACE(name);
    // A missing expected file ends the whole test here, since ASSERT returns from the test body,
    // not only from this loop iteration.
    ASSERT_TRUE(fs::exists(expected / name));
    const std::string expectedBytes = ReadBytes(expected / name);
    const std::string actualBytes = ReadBytes(out / name);
    // SameLines gives a line-level view of a mismatch; the EXPECT_EQ below is the strict
    // byte-for-byte check.
    EXPECT_TRUE(SameLines(SplitCrLfLines(expectedBytes), SplitCrLfLines(actualBytes)));
    EXPECT_EQ(expectedBytes, actualBytes);
  }
  // Nothing reaches the host as a message; the single warning below joins the free pad part and
  // the text and arc part with a semicolon.
  EXPECT_TRUE(conversion.host.messages.empty());
  // Its test point, component number 0, has no place in the legacy files,
  // and its Text and Arc records none anywhere.
  EXPECT_EQ(conversion.host.warnings,
            std::vector<std::string>{"1 pad belongs to no component: not converted; 1 text and 1 arc not converted"});

  const pcb::BoardCounts& counts = conversion.result.records.counts;
  EXPECT_EQ(counts.fileLines, 30);
  EXPECT_EQ(counts.components, 4);
  EXPECT_EQ(counts.tracks, 2);
  EXPECT_EQ(counts.vias, 2);
  EXPECT_EQ(counts.polygons, 1);
  EXPECT_EQ(counts.moduleLines, 3);
  EXPECT_EQ(conversion.result.records.modules().size(), 4u);  // the netlist's components
}

// An empty scan still writes the link file's fixed frame: a header line, an empty line and
// EndListe, each ended by CR LF.
TEST(PcbGolden, AnEmptyScanLeavesOnlyTheFrames) {
  PcbConversion conversion;
  conversion.ConvertRecords("");
  EXPECT_EQ(conversion.result.files.link.ToCrLfText(),
            "Cmp-Mod V01 Genere par Cvpcb 16-sep le 24/11/2005-03:40:47\r\n\r\nEndListe\r\n");
}

}  // namespace
}  // namespace solvane::testing

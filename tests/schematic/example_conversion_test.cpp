// Whole conversions of the hand-made examples in examples/, compared byte for
// byte with the expected files checked in beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "schematic_run.h"
#include "atomic_file_set.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// The schematic converter writes the .sch and the .lib; the expected folder
// may hold the other files of a whole run (such as the project file) too.
::testing::AssertionResult SameBytes(const fs::path& expected, const fs::path& actual) {
  if (!fs::exists(expected)) return ::testing::AssertionFailure() << "missing " << expected;
  const std::string expectedBytes = ReadBytes(expected);
  const std::string actualBytes = ReadBytes(actual);
  if (expectedBytes == actualBytes) return ::testing::AssertionSuccess();
  const auto lines = SameLines(SplitCrLfLines(expectedBytes), SplitCrLfLines(actualBytes));
  return ::testing::AssertionFailure() << (lines ? "bytes differ" : lines.message());
}

// Converts examples/<name>/<name>.s01 as the command line does from the
// a folder holding examples/ (a scratch folder linking to the repository's):
// the path as given, the project named after the schematic,
// the version question answered No. Saves <name>.sch and <name>.lib in `outputDir`.
struct ExampleCounts {
  SchematicCounters counters;
  std::size_t symbolCount = 0;
};
ExampleCounts ConvertExample(const std::string& name, const fs::path& outputDir) {
  SchematicRun run;
  run.inputs.schematicFile = "examples/" + name + "/" + name + ".s01";
  run.inputs.projectName = name + ".pro";
  {
    InScratchFolder root;
    run.ConvertInput();
  }
  SaveLines((outputDir / (name + ".sch")).string(), run.result.files.schematic);
  SaveLines((outputDir / (name + ".lib")).string(), run.result.files.library);
  return {run.result.records.counters, run.result.records.symbols.size()};
}

TEST(SchematicExample, AmplifierConvertsToItsExpectedFiles) {
  const fs::path out = MakeTempDir("example-amplifier");
  const ExampleCounts example = ConvertExample("amplifier", out);
  const SchematicCounters& counts = example.counters;
  for (const char* file : {"amplifier.sch", "amplifier.lib"}) {
    EXPECT_TRUE(SameBytes(SourcePath("examples/amplifier/expected") / file, out / file)) << file;
  }

  EXPECT_EQ(counts.lineCount, 82);  // every line of the file ends with CR LF
  EXPECT_EQ(counts.componentCount, 6);
  EXPECT_EQ(example.symbolCount, 4u);
  EXPECT_EQ(counts.pinCount, 10);
  EXPECT_EQ(counts.symbolLineCount, 7);
  EXPECT_EQ(counts.symbolPolygonCount, 2);
  EXPECT_EQ(counts.arcCount, 1);
  EXPECT_EQ(counts.rectangleCount, 1);
  EXPECT_EQ(counts.wireCount, 2);
  EXPECT_EQ(counts.busCount, 1);
  EXPECT_EQ(counts.junctionCount, 1);
  EXPECT_EQ(counts.noteTextCount, 2);
  EXPECT_EQ(counts.labelCount, 1);
}

}  // namespace
}  // namespace solvane::testing

// solvane-cli --preview: the SVG drawings of both halves, saved with the
// other outputs, compared with the golden drawings of the examples.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

ProcessResult RunCli(const std::vector<std::string>& arguments) {
  return RunProcess(SOLVANE_CLI_PATH, arguments, ScratchWorkingDir(), CliEnvironment({}));
}

// Every example with --preview: its own outputs stay those of expected/, and
// the drawings are tests/data/preview/<example>/.
TEST(CliPreview, ExamplesDrawTheirGoldenSvgs) {
  for (const char* example : {"amplifier", "filter", "flatboard", "preamp"}) {
    const fs::path folder = SourcePath("examples") / example;
    const auto out = MakeTempDir(std::string("cli-preview-") + example);
    const auto drawings = MakeTempDir(std::string("cli-preview-svg-") + example);
    auto arguments = ReadArguments(folder / "arguments");
    arguments.insert(arguments.end(), {"--output-dir", out.string(), "--quiet", "--preview", drawings.string()});
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << example << "\n" << result.err;
    EXPECT_TRUE(SameDirectory(folder / "expected", out)) << example;
    EXPECT_TRUE(SameDirectory(TestDataPath("preview") / example, drawings)) << example;
  }
}

// Without --kicad-pcb the board items are still kept for the drawing: the
// tracks of the example are in the board SVG.
TEST(CliPreview, BoardDrawingKeepsTracksWithoutKicadPcb) {
  const auto out = MakeTempDir("cli-preview-tracks");
  const auto result = RunCli({"--pcb", "examples/preamp/preamp.pcb", "--output-dir", out.string(), "--quiet",
                              "--preview", out.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(out / "preamp-board.svg"), ReadBytes(TestDataPath("preview/preamp/preamp-board.svg")));
  EXPECT_FALSE(fs::exists(out / "preamp.kicad_pcb"));
}

// A drawing that would replace an input is refused like any output, and
// nothing at all is written.
TEST(CliPreview, DrawingOverAnInputIsRefused) {
  const auto out = MakeTempDir("cli-preview-input");
  // The board's drawing is <pcb name>-board.svg: a PCB file of that name is the input.
  const fs::path input = out / "x-board.svg";
  fs::copy_file(SourcePath("examples/preamp/preamp.pcb"), input);
  const auto result = RunCli({"--pcb", input.string(), "--pcb-name", "x.brd", "--output-dir", out.string(),
                              "--preview", out.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("would overwrite the input"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(out / "x.brd"));
}

}  // namespace
}  // namespace solvane::testing

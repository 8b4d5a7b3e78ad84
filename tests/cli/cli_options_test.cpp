/*
 * Checks ParseCommandLine from both sides. A single call that sets every option, mixing separate
 * values with the --name=value form, must leave error empty and fill each CliOptions field. A
 * table of bad command lines must each produce its exact error text.
 */
#include "cli_options.h"

#include <gtest/gtest.h>

namespace solvane::cli {
namespace {

TEST(CliOptions, ReadsEveryOption) {
  // --pcb=b.pcb uses the joined form while the others pass their value as the next argument, and
  // --layer is given twice so that both pairs must be kept.
  const auto parsed = ParseCommandLine(
      {"--schematic", "a.s01", "--pcb=b.pcb", "--output-dir", "out", "--pcb-dir", "pcbout",
       "--project-name", "p.pro", "--pcb-name", "q.brd", "--per-instance", "--answer-v120", "yes",
       "--no-ref-names", "--no-values", "--layer", "3=27", "--layer", "32=-1", "--ignore-layer", "5",
       "--polygon-layer", "0", "--settings", "s.ini", "--language", "English", "--stats", "-", "--quiet"});
  ASSERT_EQ(parsed.error, "");
  const CliOptions& o = parsed.options;
  EXPECT_EQ(o.schematicFile, "a.s01");
  EXPECT_EQ(o.pcbFile, "b.pcb");
  EXPECT_EQ(o.outputDir, "out");
  EXPECT_EQ(o.pcbDir, "pcbout");
  EXPECT_EQ(o.projectName, "p.pro");
  EXPECT_EQ(o.pcbName, "q.brd");
  EXPECT_TRUE(o.perInstance);
  EXPECT_EQ(o.answerV120, true);
  EXPECT_TRUE(o.noReferenceNames);
  EXPECT_TRUE(o.noValues);
  // The pairs come back in command-line order; 32=-1 is accepted, so both the top layer number and
  // the lowest target are inside the allowed ranges.
  EXPECT_EQ(o.layers, (std::vector<std::pair<int, int>>{{3, 27}, {32, -1}}));
  EXPECT_EQ(o.ignoreLayer, 5);
  // Zero is accepted, the lower end of the 0 to 32 layer range.
  EXPECT_EQ(o.polygonLayer, 0);
  EXPECT_EQ(o.settingsFile, "s.ini");
  EXPECT_EQ(o.language, "English");
  EXPECT_EQ(o.statsFile, "-");
  EXPECT_TRUE(o.quiet);
}

TEST(CliOptions, RejectsBadCommandLines) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  for (const Case& c : {
           // An empty argument list is refused because neither input file is given.
           Case{{}, "nothing to convert: give --schematic FILE, --pcb FILE or both"},
           Case{{"--schematic"}, "--schematic needs a value"},
           Case{{"--schematic", "a", "--bogus"}, "unknown option --bogus"},
           Case{{"--schematic", "a", "--answer-v120", "maybe"}, "--answer-v120 takes yes or no"},
           Case{{"--pcb", "a", "--layer", "33=1"}, "--layer takes N=K with N from 0 to 32 and K from -1 to 27"},
           Case{{"--pcb", "a", "--layer", "3=28"}, "--layer takes N=K with N from 0 to 32 and K from -1 to 27"},
           Case{{"--pcb", "a", "--layer", "3"}, "--layer takes N=K with N from 0 to 32 and K from -1 to 27"},
           Case{{"--pcb", "a", "--ignore-layer", "x"}, "--ignore-layer needs a layer number from 0 to 32"},
           Case{{"--pcb", "a", "--polygon-layer", "-1"}, "--polygon-layer needs a layer number from 0 to 32"},
       }) {
    // Only the error text is compared; the options of a refused command line are never looked at.
    EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
  }
}

}  // namespace
}  // namespace solvane::cli

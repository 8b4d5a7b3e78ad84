/*
 * Runs the built solvane-cli as a child process and checks its exit code, what it prints and the
 * files it writes. The checks cover help text, usage errors, the example folders against their
 * expected outputs, warnings about board items, the choice of page size, failed conversions, the
 * version question, the project's timestamp and non-ASCII paths. Every run goes through RunCli, so
 * it gets the environment CliEnvironment builds unless a test passes changes. Each test works in a
 * temporary folder of its own and removes it at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "golden.h"
#include "process.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// solvane-cli from the source tree in CliEnvironment() (fixed clock, C
// locale), changed by `environmentChanges`.
ProcessResult RunCli(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environmentChanges = {}) {
  // The working directory is the source tree, so relative inputs such as
  // examples/flatboard/flatboard.pcb resolve there.
  return RunProcess(SOLVANE_CLI_PATH, arguments, SOLVANE_SOURCE_DIR, CliEnvironment(environmentChanges));
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // Binary mode keeps the \r\n line ends of the Tango text byte for byte.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Cli, HelpDocumentsEveryOption) {
  const auto result = RunCli({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* option :
       {"--schematic", "--pcb", "--output-dir", "--pcb-dir", "--project-name", "--pcb-name",
        "--per-instance", "--answer-v120", "--no-ref-names", "--no-values", "--layer",
        "--ignore-layer", "--polygon-layer", "--kicad-pcb", "--kicad-project", "--settings", "--language", "--stats",
        "--preview", "--quiet",
        "SOURCE_DATE_EPOCH"}) {
    // This is a substring search: each option only has to appear somewhere in the help printed on
    // stdout.
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

TEST(Cli, BadUsageExitsWithTwo) {
  const auto result = RunCli({"--schematic"});
  // Exit code 2 marks a command-line error, kept apart from the 1 that the failed conversions
  // below expect.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("--schematic needs a value"), std::string::npos);
}

// Every example folder holds the arguments of its conversion ("arguments", one
// per line, paths relative to the source tree) and the files it converts to.
TEST(Cli, ExamplesConvertToTheirExpectedFiles) {
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(SourcePath("examples"))) {
    const fs::path argumentsFile = entry.path() / "arguments";
    // Folders without an arguments file are skipped and not counted, so the final check fails only
    // when no folder qualified.
    if (!fs::exists(argumentsFile)) continue;
    ++examples;
    const auto out = MakeTempDir("cli-example-" + entry.path().filename().string());
    auto arguments = ReadArguments(argumentsFile);
    // The temporary output folder and --quiet are added after the example's own arguments, so no
    // run writes into the source tree.
    arguments.insert(arguments.end(), {"--output-dir", out.string(), "--quiet"});
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << entry.path() << "\n" << result.err;
    // The whole written folder is compared with the example's expected folder.
    EXPECT_TRUE(SameDirectory(entry.path() / "expected", out)) << entry.path();
    fs::remove_all(out);
  }
  // Without this check, a tree with no runnable example would pass vacuously.
  EXPECT_GT(examples, 0) << "no example with an arguments file";
}

// Pads and drawing lines of no component, and Text and Arc records: the
// files are written, the exit code is 0, and stderr says what the legacy
// files left out and where it went, and what no file converts.
TEST(Cli, FreePadsAndLinesAreReportedOnStderr) {
  // This is the prefix the cases share; each case appends the part that depends on whether the
  // board file is written.
  const std::string warning = "solvane-cli: warning: 8 pads and 3 drawing lines belong to no component: ";
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string err;
    // files counts every entry in the output folder, and --kicad-pcb adds one file to the four
    // that are written otherwise.
    std::size_t files;
  } const cases[] = {
      {"with the .kicad_pcb", {"--kicad-pcb"},
       warning + "kept as free pads and graphic lines in the .kicad_pcb; 1 text and 1 arc not converted\n", 5},
      {"legacy files only", {}, warning + "not converted; 1 text and 1 arc not converted\n", 4},
      {"quiet", {"--kicad-pcb", "--quiet"}, "", 5},
  };
  for (const Case& c : cases) {
    const auto out = MakeTempDir("cli-free-pads");
    std::vector<std::string> arguments = {"--pcb", "examples/flatboard/flatboard.pcb", "--output-dir", out.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << c.name;
    // The whole of stderr is compared, so with --quiet even the warnings must be absent.
    EXPECT_EQ(result.err, c.err) << c.name;
    // std::distance over a directory_iterator counts the entries the run left in out.
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(out), fs::directory_iterator())), c.files)
        << c.name;
    fs::remove_all(out);
  }
}

// The settings file may choose the .kicad_pcb's page; without it the board's
// size does. Items beyond KiCad's range are said on stderr.
TEST(Cli, TheBoardPageComesFromTheSettingsOrTheBoardsSize) {
  const auto dir = MakeTempDir("cli-board-page");
  // This settings file picks the A2 paper for the board.
  WriteFile(dir / "a2.ini", "[KiCad]\r\npapel_pcb=A2\r\n");
  // The TR track's ends at x 70000 and 72000 lie far outside the 4000 by 3000 outline; this is the
  // case that gives the range warning and the A0 page.
  WriteFile(dir / "far.pcb", ";Tango-PCB\r\nBoard 0 0 4000 3000\r\nTR 25 0 70000 1000 72000 1000 0 0 0\r\n");
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* paper;
    std::string err;
  } const cases[] = {
      // The filter's board has a Text record, which nothing converts.
      {"the board's size", {"--pcb", "examples/filter/filter.pcb"}, "(paper \"A4\")",
       "solvane-cli: warning: 1 text not converted\n"},
      {"the settings' paper", {"--pcb", "examples/filter/filter.pcb", "--settings", (dir / "a2.ini").string()},
       "(paper \"A2\")", "solvane-cli: warning: 1 text not converted\n"},
      {"a track beyond the range", {"--pcb", (dir / "far.pcb").string()}, "(paper \"A0\")",
       "solvane-cli: warning: 1 board item lies beyond KiCad's coordinate range (1.5 m from the origin): the "
       ".kicad_pcb moves the board to fit\n"},
  };
  for (const Case& c : cases) {
    const auto out = MakeTempDir("cli-board-page-out");
    std::vector<std::string> arguments = c.options;
    // --pcb-name b.brd names the outputs, so the board file read below is b.kicad_pcb.
    arguments.insert(arguments.end(), {"--kicad-pcb", "--output-dir", out.string(), "--pcb-name", "b.brd"});
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << c.name << "\n" << result.err;
    EXPECT_EQ(result.err, c.err) << c.name;
    // Only the paper line is searched for; the rest of the board file is not compared.
    EXPECT_NE(ReadBytes(out / "b.kicad_pcb").find(c.paper), std::string::npos) << c.name;
    fs::remove_all(out);
  }
  fs::remove_all(dir);
}

TEST(Cli, ConversionErrorNamesFileAndLineAndWritesNothing) {
  const auto dir = MakeTempDir("cli-error");
  WriteFile(dir / "bad.s01", ";Tango-Schematic\r\nSize 0 0 1000 1000\r\nWire 10 20 30 1E3\r\n");
  const auto out = dir / "out";
  fs::create_directory(out);
  const auto result = RunCli({"--schematic", (dir / "bad.s01").string(), "--output-dir", out.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("'1E3' is not a valid integer value"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("bad.s01:3"), std::string::npos) << result.err;
  // Exit code 1 and a folder that stays empty show that a failed conversion writes none of its
  // files.
  EXPECT_TRUE(fs::is_empty(out));
  fs::remove_all(dir);
}

TEST(Cli, MissingInputFileIsAConversionError) {
  const auto dir = MakeTempDir("cli-missing");
  // No --output-dir is given, so the outputs would go beside the input; the empty dir shows that
  // nothing was created there.
  const auto result = RunCli({"--schematic", (dir / "none.s01").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("none.s01"), std::string::npos) << result.err;
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

// An unrecognised header is a failed run: the earlier good outputs stay.
TEST(Cli, UnrecognisedSchematicHeaderFailsAndKeepsEarlierOutputs) {
  const auto dir = MakeTempDir("cli-unknown");
  WriteFile(dir / "odd.s01", ";Tango-Schematic\r\nSize 0 0 1000 1000\r\nWire 1 2 3 4\r\n");
  // Without --output-dir the good odd.sch and odd.lib land beside the input, where they are kept
  // for comparison after the failed run.
  ASSERT_EQ(RunCli({"--schematic", (dir / "odd.s01").string()}).exitCode, 0);
  const std::string schematic = ReadBytes(dir / "odd.sch");
  const std::string library = ReadBytes(dir / "odd.lib");
  // The header is lowercase this time, which this run is expected not to recognise.
  WriteFile(dir / "odd.s01", ";tango-schematic\r\nWire 1 2 3 4\r\n");
  const auto result = RunCli({"--schematic", (dir / "odd.s01").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("arquivo em formato desconhecido"), std::string::npos) << result.err;
  EXPECT_EQ(ReadBytes(dir / "odd.sch"), schematic);
  EXPECT_EQ(ReadBytes(dir / "odd.lib"), library);
  fs::remove_all(dir);
}

TEST(Cli, Version120QuestionIsAnsweredFromTheCommandLine) {
  const auto dir = MakeTempDir("cli-v120");
  // The V1.20 header raises the question; without --answer-v120 the run goes on with No and says
  // so on stderr.
  WriteFile(dir / "v.s01", ";Tango-Schematic V1.20\r\nSize 0 0 1000 1000\r\n");
  auto result = RunCli({"--schematic", (dir / "v.s01").string()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("answered No"), std::string::npos) << result.err;
  result = RunCli({"--schematic", (dir / "v.s01").string(), "--answer-v120", "yes"});
  EXPECT_EQ(result.exitCode, 0);
  // An answer given on the command line leaves stderr empty.
  EXPECT_EQ(result.err, "");
  fs::remove_all(dir);
}

// Without SOURCE_DATE_EPOCH the project is dated by the system clock, in the
// time zone TZ names. The zones are POSIX rules with fixed offsets (no
// daylight saving, no time zone database): UTC+14 and UTC-3:30.
TEST(Cli, WithoutSourceDateEpochTheProjectIsDatedByTheLocalClock) {
  const auto dir = MakeTempDir("cli-clock");
  WriteFile(dir / "c.s01", ";Tango-Schematic\r\nSize 0 0 1000 1000\r\n");
  struct Zone {
    const char* tz;
    std::time_t offset;  // seconds east of UTC
  };
  // The offsets are the POSIX TZ values with their sign flipped, because <+14>-14 means 14 hours
  // east; the half-hour zone also tests the minutes.
  for (const Zone& zone : {Zone{"TZ=<+14>-14", 14 * 3600}, Zone{"TZ=<-0330>+03:30", -(3 * 3600 + 30 * 60)}}) {
    SCOPED_TRACE(zone.tz);
    const auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const std::time_t before = now();
    // The bare SOURCE_DATE_EPOCH entry is what makes this run go without the fixed date, so the
    // time comes from the system clock in zone.tz.
    const auto result = RunCli({"--schematic", (dir / "c.s01").string()}, {"SOURCE_DATE_EPOCH", zone.tz});
    const std::time_t after = now();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string project = ReadBytes(dir / "c.pro");
    std::tm local{};
    // The project begins with update=DD/MM/YYYY-hh:mm:ss, and all six fields must be read.
    ASSERT_EQ(std::sscanf(project.c_str(), "update=%d/%d/%d-%d:%d:%d", &local.tm_mday, &local.tm_mon,
                          &local.tm_year, &local.tm_hour, &local.tm_min, &local.tm_sec),
              6)
        << project.substr(0, project.find('\r'));
    // std::tm counts months from 0 and years from 1900, so the parsed calendar values are shifted
    // before timegm.
    local.tm_mon -= 1;
    local.tm_year -= 1900;
    // timegm reads the fields as UTC, and subtracting the offset turns the local wall time into
    // the instant; for example, 10:00 at UTC+14 is 20:00 UTC on the previous day.
    const std::time_t written = timegm(&local) - zone.offset;  // the instant the local time names
    // Both bounds are inclusive because the clock readings and the written time are whole seconds.
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
  }
}

TEST(Cli, NonAsciiPathsAreOpenedAndWrittenAsWindows1252) {
  const auto dir = MakeTempDir("cli-caf\xC3\xA9");  // UTF-8 on disk: "café"
  WriteFile(dir / "a.s01", ";Tango-Schematic\r\nSize 0 0 1000 1000\r\n");
  // The path is passed as UTF-8 under a UTF-8 locale and must still be opened.
  const auto result = RunCli({"--schematic", (dir / "a.s01").string()}, {"LC_ALL=C.UTF-8"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::string schematic = ReadBytes(dir / "a.sch");
  // The schematic records the path with é as the single Windows-1252 byte instead of its two UTF-8
  // bytes.
  EXPECT_NE(schematic.find("cli-caf\xE9"), std::string::npos) << schematic;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace solvane::testing

/*
 * Tests Conversion, which runs a conversion against a host and saves its output files. Convert
 * throws ConversionError when the run fails; after that saving stays off and the last report stays
 * on show. On success Convert enables saving and leaves a 65-line report. Save writes the files of
 * each half that was converted, and an edited view replaces the text of its file. ErrorBoxText
 * adds a full stop to an error message, depending on its last character.
 */
#include "conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "conversion_error.h"
#include "fake_host.h"
#include "golden.h"
#include "statistics_report.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;
using testing::SourcePath;

TEST(Conversion, NothingChosenStillGivesACompleteReportAndEnablesSaving) {
  FakeHost host;
  Conversion conversion(host);
  // Saving is off until a run succeeds.
  EXPECT_FALSE(conversion.saveEnabled());
  conversion.Convert();
  EXPECT_TRUE(conversion.saveEnabled());
  ASSERT_EQ(conversion.result().report.size(), 65u);
  // With no schematic, the file holds one empty line, so the line count reads 1.
  EXPECT_EQ(conversion.result().report[15], "   Quantidade de linhas do arquivo: 1");

  const SaveResult saved = conversion.Save();
  // Nothing was named, so Save writes no files and reports neither half as saved.
  EXPECT_TRUE(saved.writtenFiles.empty());
  EXPECT_FALSE(saved.schematicSaved);
  EXPECT_FALSE(saved.pcbSaved);
}

TEST(Conversion, AnUnreadableSchematicStopsTheRunBeforeSavingIsEnabled) {
  FakeHost host;
  Conversion conversion(host);
  conversion.inputs().schematicFile = "/nonexistent/amp.s01";
  conversion.inputs().projectName = "amp.pro";
  conversion.inputs().pcbName = "amp.brd";
  // Unlike RunConversion, which returns its error, Convert throws it to its caller.
  EXPECT_THROW(conversion.Convert(), ConversionError);
  EXPECT_FALSE(conversion.saveEnabled());
  // The report is still the initial one-line list because no run has built one.
  EXPECT_EQ(conversion.result().report.size(), 1u) << "no report";
}

// A failed run turns saving off again, whatever the run before it made, and
// the report on show stays the last one built.
TEST(Conversion, AFailedRunAfterAGoodOneDisablesSavingAndKeepsTheLastReport) {
  FakeHost host;
  Conversion conversion(host);
  conversion.Convert();
  ASSERT_TRUE(conversion.saveEnabled());
  const std::vector<std::string> report = conversion.result().report.lines();
  conversion.inputs().schematicFile = "/nonexistent/amp.s01";
  conversion.inputs().projectName = "amp.pro";
  EXPECT_THROW(conversion.Convert(), ConversionError);
  EXPECT_FALSE(conversion.saveEnabled());
  // The failed run hands back the report from the good run, line for line.
  EXPECT_EQ(conversion.result().report.lines(), report);
}

TEST(Conversion, ConvertsAndSavesTheExamplesWithTheUsersEdits) {
  const fs::path dir = MakeTempDir("conversion-examples");
  FakeHost host;
  host.answers = {false};
  Conversion conversion(host);
  ConversionInputs& in = conversion.inputs();
  in.schematicFile = SourcePath("examples/amplifier/amplifier.s01").string();
  in.projectName = "amplifier.pro";
  in.projectDirectory = dir.string() + "/";
  in.pcbFile = SourcePath("examples/preamp/preamp.pcb").string();
  in.pcbName = "preamp.brd";
  in.pcbDirectory = dir.string() + "/";

  conversion.Convert();
  const ConversionResult& result = conversion.result();
  ASSERT_EQ(result.report.size(), 65u);
  EXPECT_GT(result.schematic.files.schematic.size(), 1u);
  EXPECT_GT(result.board.files.board.size(), 1u);
  EXPECT_EQ(result.report[15],
            "   Quantidade de linhas do arquivo: " + std::to_string(result.schematic.files.schematic.size()));

  // The edit is UTF-8, and the saved library holds the single byte 0xE9 followed by CR LF, so Save
  // converts edits back to single-byte text with CRLF line ends.
  const EditedView edits[] = {{OutputFile::Library, "EDITED \xC3\xA9"}};
  const SaveResult saved = conversion.Save(edits);
  EXPECT_TRUE(saved.schematicSaved);
  EXPECT_TRUE(saved.pcbSaved);
  // Both halves saved give seven files in the temporary directory.
  EXPECT_EQ(saved.writtenFiles.size(), 7u);
  EXPECT_EQ(ReadBytes(dir / "amplifier.lib"), "EDITED \xE9\r\n");
  // Files without edits are saved exactly as ToCrLfText renders the result's lines.
  EXPECT_EQ(ReadBytes(dir / "amplifier.sch"), result.schematic.files.schematic.ToCrLfText());
  EXPECT_EQ(ReadBytes(dir / "preamp.net"), result.board.files.netlist.ToCrLfText());
  fs::remove_all(dir);
}

// A full stop is added after a letter, including the byte 0xE9, but not after ")" or "." An empty
// message stays empty.
TEST(Conversion, ErrorBoxTextAppendsAFullStopAfterLaterCharacters) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Cannot create file /out/amp.sch", "Cannot create file /out/amp.sch."},
      {"List index out of bounds (33)", "List index out of bounds (33)"},
      {"Already ends.", "Already ends."},
      {"Ends in a letter \xE9", "Ends in a letter \xE9."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace solvane

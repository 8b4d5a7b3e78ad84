// Whole .kicad_sch and .kicad_sym files: a small Tango schematic converted
// and written, compared byte for byte with golden files, and written the
// same way whatever the host's clock says.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "conversion.h"
#include "fake_host.h"
#include "golden.h"
#include "scratch_folder.h"
#include "kicad_schematic_writer.h"
#include "kicad_symbol_writer.h"
#include "language_table.h"
#include "schematic_converter.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFixture = "kicad_schematic_small";

struct KicadFiles {
  std::string schematic;
  std::string library;
};

KicadFiles ConvertFixture(const LocalDateTime& now) {
  FakeHost host;
  host.now = now;
  ConversionInputs inputs;
  Extent extent;
  std::int32_t descCounter = 1;
  LanguageTable texts;
  SchematicConverter converter{texts};
  inputs.schematicFile = std::string("tests/data/") + kFixture + "/input/fixture.s01";
  inputs.projectName = "fixture.pro";
  SchematicResult result;
  {
    InScratchFolder root;
    result = converter.Convert({host, inputs, extent, descCounter});
  }
  kicad::KicadSchematicOptions options;
  options.libraryName = "fixture";
  options.title = "fixture";
  options.footprints = {{"U7", "fixture:SO-8"}};
  return {kicad::WriteKicadSchematic(result.records, options),
          kicad::WriteKicadSymbolLibrary(result.records.symbols)};
}

::testing::AssertionResult SameAsGolden(const std::string& file, const std::string& actual) {
  const fs::path dir = MakeTempDir("kicad-schematic");
  std::ofstream(dir / file, std::ios::binary) << actual;
  return FilesMatchExpected(TestDataPath(std::string(kFixture) + "/expected"), dir);
}

TEST(KicadSchematicGolden, FixtureWritesItsExpectedFiles) {
  const KicadFiles files = ConvertFixture({2026, 12, 7, 14, 30, 15, 250});
  EXPECT_TRUE(SameAsGolden("fixture.kicad_sch", files.schematic));
  EXPECT_TRUE(SameAsGolden("fixture.kicad_sym", files.library));
}

// The clock reaches the files only through the records: the sheet's date,
// which the title block gives.
TEST(KicadSchematicGolden, OutputDependsOnTheRecordsAndOptionsOnly) {
  const KicadFiles first = ConvertFixture({2026, 12, 7, 14, 30, 15, 250});
  const KicadFiles second = ConvertFixture({1999, 1, 2, 3, 4, 5, 6});
  std::string expected = first.schematic;
  const std::string date = "    (date \"2026-12-07\")\n";
  ASSERT_NE(expected.find(date), std::string::npos);
  expected.replace(expected.find(date), date.size(), "    (date \"1999-01-02\")\n");
  EXPECT_EQ(second.schematic, expected);
  EXPECT_EQ(first.library, second.library);
}

}  // namespace
}  // namespace solvane::testing

// Paths are the system's own file names: solvane-cli opens and writes folders
// named in any script, whatever the locale, and the outputs differ from those
// of an ASCII folder only in the lines that carry the path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// The locales a user or a job may run under; "none" sets no locale variable.
const std::vector<std::pair<const char*, std::vector<std::string>>> kLocales = {
    {"LC_ALL=C", {"LC_ALL=C"}},
    {"LC_ALL=C.UTF-8", {"LC_ALL=C.UTF-8"}},
    {"none", {}},
};

const char* const kFolders[] = {
    "\xD0\x9A\xD0\xB8\xD1\x80\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0",  // Кириллица
    "\xE4\xB8\xAD\xE6\x96\x87\xE8\xB7\xAF\xE5\xBE\x84",                          // 中文路径
    "plug \xF0\x9F\x94\x8C",                                                      // plug 🔌
    "with spaces",
    "caf\xC3\xA9",  // café: its é has a Windows-1252 byte
};

ProcessResult RunClean(const std::vector<std::string>& locale, const std::vector<std::string>& arguments,
                       const fs::path& cli = SOLVANE_CLI_PATH) {
  std::vector<std::string> command = {"-i", "SOURCE_DATE_EPOCH=1796653815", "TZ=UTC"};
  command.insert(command.end(), locale.begin(), locale.end());
  command.push_back(cli.string());
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess("/usr/bin/env", command, ScratchWorkingDir());
}

// Converts the example pair copied into `folder`, into `folder`/out.
ProcessResult ConvertIn(const fs::path& folder, const std::vector<std::string>& locale) {
  fs::create_directories(folder / "out");
  fs::copy_file(SourcePath("examples/preamp/preamp.s01"), folder / "preamp.s01", fs::copy_options::overwrite_existing);
  fs::copy_file(SourcePath("examples/preamp/preamp.pcb"), folder / "preamp.pcb", fs::copy_options::overwrite_existing);
  return RunClean(locale, {"--schematic", (folder / "preamp.s01").string(), "--pcb", (folder / "preamp.pcb").string(),
                           "--output-dir", (folder / "out").string(), "--kicad-pcb", "--stats",
                           (folder / "out" / "report.txt").string(), "--quiet"});
}

// Every file of `expectedDir` has a twin in `actualDir` with the same lines,
// but for lines that carry `expectedFolder` (the path written into a file).
::testing::AssertionResult SameButThePath(const fs::path& expectedDir, const fs::path& actualDir,
                                          const std::string& expectedFolder) {
  for (const auto& entry : fs::directory_iterator(expectedDir)) {
    const fs::path twin = actualDir / entry.path().filename();
    if (!fs::exists(twin)) return ::testing::AssertionFailure() << "missing " << twin;
    const auto expected = SplitCrLfLines(ReadBytes(entry.path()));
    const auto actual = SplitCrLfLines(ReadBytes(twin));
    if (expected.size() != actual.size()) return ::testing::AssertionFailure() << twin << ": line count differs";
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (expected[i] != actual[i] && expected[i].find(expectedFolder) == std::string::npos) {
        return ::testing::AssertionFailure() << twin << " line " << i + 1 << ": " << actual[i];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Paths, FoldersInAnyScriptConvertUnderEveryLocale) {
  const fs::path dir = MakeTempDir("paths");
  const fs::path ascii = dir / "ascii";
  const ProcessResult reference = ConvertIn(ascii, {"LC_ALL=C"});
  ASSERT_EQ(reference.exitCode, 0) << reference.err;
  for (const auto& [localeName, locale] : kLocales) {
    for (const char* folder : kFolders) {
      SCOPED_TRACE(std::string(localeName) + ", " + folder);
      const fs::path here = dir / localeName / folder;
      const ProcessResult result = ConvertIn(here, locale);
      ASSERT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.err, "");
      EXPECT_TRUE(SameButThePath(ascii / "out", here / "out", ascii.string()));
    }
  }
  // Comment3 names the schematic: what Windows-1252 can hold stays, the rest
  // becomes "?".
  const std::string cafe = ReadBytes(dir / "none" / "caf\xC3\xA9" / "out" / "preamp.sch");
  EXPECT_NE(cafe.find("/none/caf\xE9/preamp.s01\""), std::string::npos);
  const std::string cyrillic = ReadBytes(dir / "none" / kFolders[0] / "out" / "preamp.sch");
  EXPECT_NE(cyrillic.find("/none/" + std::string(9, '?') + "/preamp.s01\""), std::string::npos);
  fs::remove_all(dir);
}

// A message names the path as the locale can print it: UTF-8 under a UTF-8
// locale, Windows-1252 bytes (with "?" where there is none) otherwise.
TEST(Paths, MessagesPrintThePathInTheLocalesEncoding) {
  const fs::path dir = MakeTempDir("paths-messages");
  const fs::path missing = dir / "caf\xC3\xA9" / "none.s01";
  const ProcessResult utf8 = RunClean({"LC_ALL=C.UTF-8"}, {"--schematic", missing.string()});
  EXPECT_EQ(utf8.exitCode, 1);
  EXPECT_NE(utf8.err.find(missing.string()), std::string::npos) << utf8.err;
  const ProcessResult plain = RunClean({"LC_ALL=C"}, {"--schematic", missing.string()});
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_NE(plain.err.find((dir / "caf\xE9" / "none.s01").string()), std::string::npos) << plain.err;
  fs::remove_all(dir);
}

// Copied with its settings into a folder with a Cyrillic name, the program
// still finds them and offers their languages.
TEST(Paths, SettingsBesideTheProgramInACyrillicFolder) {
  const fs::path dir = MakeTempDir("paths-settings");
  const fs::path home = dir / kFolders[0];
  fs::create_directories(home);
  fs::copy_file(SOLVANE_CLI_PATH, home / "solvane-cli");
  fs::copy_file(SourcePath("settings/solvane.ini"), home / "solvane.ini");
  fs::copy_file(SourcePath("examples/preamp/preamp.s01"), dir / "preamp.s01");
  const ProcessResult result =
      RunClean({"LC_ALL=C"}, {"--schematic", (dir / "preamp.s01").string(), "--language", "English", "--stats", "-"},
               home / "solvane-cli");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("KiCad project file:"), std::string::npos) << result.out;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace solvane::testing

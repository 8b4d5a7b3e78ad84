// Replays the inputs kept in tests/data/fuzz-regressions/<target>/ the way the
// fuzz target of that name (fuzz/<target>.cpp) runs them, so what once crashed
// or tripped a sanitizer stays fixed in the normal build and under ASan/UBSan.
// Each input must end normally or with a ConversionError.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "conversion.h"
#include "conversion_error.h"
#include "fake_host.h"
#include "golden.h"
#include "profile_file.h"
#include "settings.h"
#include "statistics_report.h"
#include "tango_lexer.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;
using testing::TestDataPath;

// Writes the bytes unchanged in binary mode. The stream is a temporary, so the file is flushed and
// closed at the end of this statement, before anything reads it.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void ReplayLexer(const std::string& bytes, const fs::path&) {
  // The copy ends in a zero byte, even for an empty input, and is passed to the lexer as a C
  // string. `buffer` lives until the function returns, which covers every lexer call below.
  std::string buffer = bytes + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  std::size_t tokens = 0;
  while (lexer.Kind() != TangoTokenKind::tkEnd) {
    // Each token must start before the run position, so every pass consumes at least one byte.
    // With the count bound below, a lexer that stops moving fails the test instead of hanging it.
    ASSERT_LT(lexer.TokenStart(), lexer.RunPosition()) << "every token takes a byte";
    // An input can hold at most one token per byte. For example, a 5-byte input may give 5 tokens
    // before tkEnd, and a sixth fails.
    ASSERT_LE(++tokens, bytes.size());
    if (lexer.Kind() == TangoTokenKind::tkNumber || lexer.Kind() == TangoTokenKind::tkFloat) {
      // Reading a numeric token's value may raise a ConversionError, which is allowed. Any other
      // exception escapes and fails the test.
      try {
        lexer.TokenValue();
      } catch (const ConversionError&) {
      }
      // Called so the line lookup runs on every numeric token under the sanitizers. Its result is
      // not checked.
      lexer.CurrentLine();
    }
    lexer.Next();
  }
}

// The input goes into a file whose extension picks the reader, and a full Convert and Save is run
// into dir/out.
void ReplayConversion(const std::string& bytes, const fs::path& dir, bool pcb) {
  const fs::path input = dir / (pcb ? "input.pcb" : "input.s01");
  WriteFile(input, bytes);
  fs::create_directories(dir / "out");
  FakeHost host;
  // The host's answer and the option flags all come from the input's length, so a kept input
  // replays with the same choices every time. For a board, a 6-byte input answers true and drops
  // both reference names and values; a 7-byte input does neither.
  host.answers = {bytes.size() % 2 == 0};
  Conversion conversion(host);
  ConversionInputs& in = conversion.inputs();
  // The trailing "/" gives the output folder the separator-ended form the directory inputs take.
  const std::string out = (dir / "out").string() + "/";
  if (pcb) {
    in.pcbFile = input.string();
    in.pcbName = "fuzz.brd";
    in.pcbDirectory = out;
    in.noReferenceNames = bytes.size() % 2 == 0;
    in.noValues = bytes.size() % 3 == 0;
  } else {
    in.schematicFile = input.string();
    in.projectName = "fuzz.pro";
    in.projectDirectory = out;
    in.perInstanceSymbols = bytes.size() % 3 == 0;
  }
  // A ConversionError from Convert or from Save must carry a message. Any other exception fails
  // the test.
  try {
    conversion.Convert();
    conversion.Save();
  } catch (const ConversionError& error) {
    EXPECT_FALSE(error.message().empty());
  }
}

void ReplaySettingsReader(const std::string& bytes, const fs::path&) {
  ProfileFile file("unused.ini", bytes);
  // The bytes a parse gives back must parse again to the same bytes.
  const std::string before = file.Bytes();
  EXPECT_EQ(ProfileFile("unused.ini", before).Bytes(), before);
  LayerMapping layers;
  ReadLayerMapping(file, layers);
  // After the layer mapping is read, a written integer must read back from the reparsed text as
  // 27, whatever the input held.
  file.WriteInteger(kLayerSection, "c32", 27);
  EXPECT_EQ(ProfileFile("unused.ini", file.Bytes()).ReadInteger(kLayerSection, "c32"), 27);
}

// Loads the input as solvane.ini, builds a report with default inputs in the loaded language, then
// chooses a menu entry.
void ReplayLanguageLoad(const std::string& bytes, const fs::path& dir) {
  const fs::path path = dir / "solvane.ini";
  WriteFile(path, bytes);
  LanguageTable texts;
  LayerMapping layers;
  Settings settings(path.string(), texts, layers);
  settings.Load();
  FakeHost host;
  const ConversionInputs inputs;
  ConversionResult result;
  try {
    BuildReport(host, inputs, texts, result);
  } catch (const ConversionError& error) {
    EXPECT_FALSE(error.message().empty());
  }
  if (!settings.languageMenu().empty()) {
    try {
      // The index is the input length modulo the menu size, so it is always in range. For example,
      // 10 bytes with a 3-entry menu choose entry 1. The emptiness check above keeps the modulo
      // from dividing by zero.
      settings.ChooseLanguage(bytes.size() % settings.languageMenu().size());
    } catch (const ConversionError& error) {
      EXPECT_FALSE(error.message().empty());
    }
  }
}

TEST(FuzzRegressions, EveryKeptInputEndsNormallyOrWithAConversionError) {
  // Each key is a folder name under fuzz-regressions, and each maps to a replay that takes the
  // input bytes and a scratch folder.
  const std::map<std::string, std::function<void(const std::string&, const fs::path&)>> targets = {
      {"lexer_fuzz", ReplayLexer},
      {"schematic_fuzz", [](const std::string& b, const fs::path& d) { ReplayConversion(b, d, false); }},
      {"pcb_fuzz", [](const std::string& b, const fs::path& d) { ReplayConversion(b, d, true); }},
      {"settings_fuzz", ReplaySettingsReader},
      {"language_fuzz", ReplayLanguageLoad},
  };
  const fs::path root = TestDataPath("fuzz-regressions");
  ASSERT_TRUE(fs::is_directory(root));
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const auto target = targets.find(folder.path().filename().string());
    // A folder with no replay fails the whole test, so every new target folder needs an entry in
    // `targets`.
    ASSERT_NE(target, targets.end()) << "no replay for " << folder.path();
    for (const auto& input : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(input.path().string());
      // Each input gets a fresh scratch folder, so one replay's files cannot affect the next. An
      // ASSERT failing in a replay only returns from that helper, so the folder is still removed.
      const fs::path scratch = MakeTempDir("fuzz-replay");
      target->second(ReadBytes(input.path()), scratch);
      fs::remove_all(scratch);
    }
  }
}

}  // namespace
}  // namespace solvane

// The settings file when it cannot be read, cannot be written, holds garbage
// or is very large. Reading never fails (what cannot be read counts as
// missing); a save that cannot be completed raises "Unable to write to <path>"
// and leaves the file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "conversion_error.h"
#include "file_size_limit.h"
#include "golden.h"
#include "profile_file.h"
#include "settings.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::MakeTempDir;
using testing::ReadBytes;

const std::string kPortugueseName(kPortuguese);

class SettingsFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path_ = (dir_ / "solvane.ini").string();
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  void WriteIni(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

  void ExpectPortugueseDefaults() {
    for (const LanguageEntry& entry : LanguageEntries()) {
      EXPECT_EQ(texts_.Text(entry.key), entry.portugueseDefault) << entry.key;
    }
    EXPECT_EQ(layers_.layer, LayerMapping::DefaultLayers());
  }

  fs::path dir_;
  std::string path_;
  LanguageTable texts_;
  LayerMapping layers_;
};

TEST_F(SettingsFaultsTest, WhatCannotBeReadCountsAsMissing) {
  struct Case {
    const char* name;
    std::function<void()> makeIt;
  };
  const Case cases[] = {
      {"a directory in the file's place", [&] { fs::create_directory(path_); }},
      // A FIFO without a writer would block a reader forever.
      {"a FIFO in the file's place", [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); }},
      {"a file without read permission",
       [&] {
         WriteIni("[Linguagem]\r\npadrao=English\r\n[English]\r\nb01=Convert\r\n");
         fs::permissions(path_, fs::perms::none);
       }},
      {"a dangling symbolic link", [&] { fs::create_symlink(dir_ / "gone.ini", path_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path_);
    c.makeIt();
    texts_.SetText("b01", "stale");
    Settings settings(path_, texts_, layers_);
    settings.Load();
    if (std::string(c.name).find("permission") != std::string::npos && ::access(path_.c_str(), R_OK) == 0) {
      // This user reads despite the file modes: the file is simply read.
      EXPECT_EQ(texts_.Text("b01"), "Convert");
      continue;
    }
    EXPECT_EQ(settings.currentLanguage(), kPortugueseName);
    ExpectPortugueseDefaults();
  }
}

TEST_F(SettingsFaultsTest, AFailedSaveRaisesUnableToWriteAndKeepsTheFile) {
  const std::string previous = "[Linguagem]\r\npadrao=English\r\n[Camadas]\r\nc03=9\r\n" +
                               std::string(200000, ';') + "\r\n";
  struct Case {
    const char* name;
    std::function<std::string()> breakIt;  // returns the path the save uses
    std::optional<rlim_t> fileSizeLimit;
    bool needsModesEnforced = false;
  };
  const Case cases[] = {
      {"its directory below a regular file",
       [&] { return (fs::path(path_) / "solvane.ini").string(); }, std::nullopt, false},
      {"a read-only file",
       [&] {
         fs::permissions(path_, fs::perms::owner_read);
         return path_;
       },
       std::nullopt, true},
      {"a read-only directory",
       [&] {
         fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
         return path_;
       },
       std::nullopt, true},
      {"disk full midway", [&] { return path_; }, 65536, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(path_);
    WriteIni(previous);
    const std::string target = c.breakIt();
    if (c.needsModesEnforced && ::access(target.c_str(), W_OK) == 0) {
      std::cout << "[ NOTE     ] " << c.name << ": not checked, this user writes despite the file modes\n";
      continue;
    }
    layers_.layer[3] = 4;
    const Settings settings(target, texts_, layers_);
    std::optional<std::string> error;
    if (c.fileSizeLimit) {
      const testing::LimitedRun run =
          testing::RunWithFileSizeLimit(*c.fileSizeLimit, [&] { settings.Save("Deutsch"); });
      ASSERT_TRUE(run.finished) << "the save crashed or threw something else";
      error = run.error;
    } else {
      try {
        settings.Save("Deutsch");
      } catch (const ConversionError& e) {
        error = e.message();
      }
    }
    ASSERT_TRUE(error.has_value()) << "no error";
    EXPECT_EQ(*error, "Unable to write to " + target);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(path_), previous) << "the file as it was";
    for (const auto& entry : fs::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename(), "solvane.ini") << "left behind: " << entry.path();
    }
  }
}

// Noise, NUL bytes and bytes 128-255 read as whatever sections and keys they
// happen to form; the texts they do not name keep their defaults, and a save
// keeps the noise while it sets its own keys.
TEST_F(SettingsFaultsTest, GarbageReadsAsDefaultsAndSurvivesASave) {
  std::mt19937 random(5);
  std::string noise;
  for (int i = 0; i < 65536; ++i) noise += static_cast<char>(random() & 0xFF);
  noise += "\r\n[Idiomas\r\n=\r\n[]\r\n\"\r\nk\0ey=1\r\nc05=0x\r\n"s;
  WriteIni(noise);
  Settings settings(path_, texts_, layers_);
  settings.Load();
  EXPECT_EQ(settings.currentLanguage(), kPortugueseName);
  ExpectPortugueseDefaults();

  layers_.layer[5] = 11;
  settings.Save("English");
  const std::string saved = ReadBytes(path_);
  const ProfileFile file = ProfileFile::Load(path_);
  EXPECT_EQ(file.ReadString(kLanguageSection, kCurrentLanguageKey), "English");
  EXPECT_EQ(file.ReadInteger(kLayerSection, "c05"), 11);
  EXPECT_GE(saved.size(), noise.size()) << "nothing of the old file is dropped";
}

// 10 MB of keys: a long list of offered languages, most of them without a
// section, and a large section after them. The language menu holds what fits
// the key-name area and enables exactly the languages with a section of keys.
TEST_F(SettingsFaultsTest, TenMegabytesOfKeysLoadAndTheMenuStopsAtTheNameArea) {
  std::string bytes = "[Linguagem]\r\npadrao=L10007\r\n[Idiomas]\r\n";
  std::size_t languages = 0;
  // Names of six characters, each taking seven bytes of the area.
  for (std::size_t used = 1; used + 7 <= ProfileFile::kKeyNameArea; used += 7) {
    bytes.append("L").append(std::to_string(10000 + languages++)).append("=\r\n");
  }
  for (int i = 0; i < 5000; ++i) bytes.append("Extra").append(std::to_string(i)).append("=\r\n");
  bytes += "[L10007]\r\nb01=Sete\r\n[L10009]\r\n; no key\r\n[l10011]\r\nx=1\r\n[Filler]\r\n";
  for (int i = 0; bytes.size() < 10u << 20; ++i) bytes.append("key").append(std::to_string(i)).append("=value\r\n");
  WriteIni(bytes);

  Settings settings(path_, texts_, layers_);
  settings.Load();
  ASSERT_EQ(settings.languageMenu().size(), languages);
  for (const LanguageMenuEntry& entry : settings.languageMenu()) {
    const bool hasKeys = entry.language == "L10007" || entry.language == "L10011";
    EXPECT_EQ(entry.enabled, hasKeys) << entry.language;
  }
  EXPECT_EQ(settings.currentLanguage(), "L10007");
  EXPECT_EQ(texts_.Text("b01"), "Sete");
}

// The menu's one-pass question agrees with KeyNames, section by section.
TEST(ProfileFileSections, SectionsWithKeysAgreeWithKeyNames) {
  const std::string longName(ProfileFile::kKeyNameArea - 2, 'k');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"keys and comments", "[A]\r\n;c=1\r\nk=1\r\n[B]\r\n;only a comment\r\n[C]\r\nnot a key\r\n"},
      {"names differing in case, accented", "[\xC9t\xE9]\r\nk=1\r\n[\xE9T\xC9]\r\nk=2\r\n"},
      {"only the first of two sections counts", "[D]\r\n\r\n[E]\r\nk=1\r\n[d]\r\nk=1\r\n"},
      {"a key name that fills the area", "[F]\r\n" + longName + "=1\r\n[G]\r\n" + longName + "x=1\r\n"},
      {"empty names", "[]\r\nk=1\r\n[H]\r\n=1\r\n"},
      {"header without a closing bracket", "[I\r\nk=1\r\n  [ J ]  \r\nk=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProfileFile file("x.ini", c.bytes);
    const auto withKeys = file.SectionsWithKeys();
    for (const char* section : {"A", "B", "C", "\xC9T\xC9", "D", "E", "F", "G", "", "H", "I", "J", "Z"}) {
      EXPECT_EQ(withKeys.contains(FoldedProfileName(section)), !file.KeyNames(section).empty()) << section;
    }
  }
}

}  // namespace
}  // namespace solvane

#include "settings_location.h"

#include <gtest/gtest.h>

#include <fstream>

#include "golden.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::ReadBytes;

class SettingsLocationTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = MakeTempDir("settings-location"); }
  void TearDown() override { fs::remove_all(root_); }
  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path root_;
};

TEST_F(SettingsLocationTest, BesideAWritableExecutableDirectory) {
  const fs::path bin = root_ / "build" / "cli";
  fs::create_directories(bin);
  EXPECT_EQ(LocateSettingsFile(bin, {(root_ / "config").string(), (root_ / "home").string()}),
            bin / "solvane.ini");
  EXPECT_FALSE(fs::exists(root_ / "config"));
}

TEST_F(SettingsLocationTest, PerUserFileSeededFromTheInstalledCopy) {
  // An executable directory that cannot be written (here: one that is not there).
  const fs::path bin = root_ / "prefix" / "bin";
  Write(root_ / "prefix" / "share" / "solvane" / "solvane.ini", "[Idiomas]\r\nEnglish=1\r\n");

  const fs::path located = LocateSettingsFile(bin, {(root_ / "config").string(), ""});
  EXPECT_EQ(located, root_ / "config" / "solvane" / "solvane.ini");
  EXPECT_EQ(ReadBytes(located), "[Idiomas]\r\nEnglish=1\r\n");

  // Once there, the user's file is kept as it is.
  Write(located, "[Linguagem]\r\npadrao=English\r\n");
  EXPECT_EQ(LocateSettingsFile(bin, {(root_ / "config").string(), ""}), located);
  EXPECT_EQ(ReadBytes(located), "[Linguagem]\r\npadrao=English\r\n");
}

TEST_F(SettingsLocationTest, UnsetOrRelativeXdgConfigHomeMeansHomeDotConfig) {
  const fs::path bin = root_ / "prefix" / "bin";
  const fs::path home = root_ / "home";
  for (const std::string xdg : {"", "relative/config"}) {
    EXPECT_EQ(LocateSettingsFile(bin, {xdg, home.string()}), home / ".config" / "solvane" / "solvane.ini")
        << "XDG_CONFIG_HOME=" << xdg;
  }
  EXPECT_FALSE(fs::exists(home / ".config" / "solvane" / "solvane.ini")) << "nothing to seed from";
}

TEST_F(SettingsLocationTest, WithoutHomeTheFileBesideTheExecutableIsUsed) {
  const fs::path bin = root_ / "prefix" / "bin";
  EXPECT_EQ(LocateSettingsFile(bin, {"", ""}), bin / "solvane.ini");
}

}  // namespace
}  // namespace solvane

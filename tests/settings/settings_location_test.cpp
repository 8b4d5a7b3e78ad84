/*
 * Checks where LocateSettingsFile puts the settings file for an executable folder and a
 * SettingsEnvironment, and what bytes that path holds afterwards. Each case lays out files in a
 * temporary root_, which LocateIn wipes and rebuilds, so the cases of one table never see each
 * other's files. The name "<system>" stands for the installed copy that InstalledSettingsFile
 * gives for root_/prefix/bin. Cases vary the XDG config folder, the home, an application data
 * folder and whether the files belong to the environment's user. The last test checks that
 * ProcessSettingsEnvironment takes the home from the password database when HOME is unset.
 */
#include "settings_location.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include "golden.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::ReadBytes;

// A file the layouts below name "<system>": the installed copy of a program in
// prefix/bin, wherever this build puts it.
constexpr const char* kSystemCopy = "<system>";

class SettingsLocationTest : public ::testing::Test {
 protected:
  // MakeTempDir gives an empty folder and registers it for removal after the run, so a test
  // stopped by a failed assertion still leaves nothing behind; TearDown removes it at once.
  void SetUp() override { root_ = MakeTempDir("settings-location"); }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Resolve(const std::string& relative) const {
    // Tables and expectations name the installed copy by kSystemCopy, and only here does it become
    // the path InstalledSettingsFile gives for root_/prefix/bin; every other name is taken
    // relative to root_.
    return relative == kSystemCopy ? InstalledSettingsFile(root_ / "prefix" / "bin") : root_ / relative;
  }
  void Write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = Resolve(relative);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The environment of the user running the tests, with folders under root_
  // ("" leaves a value unset).
  SettingsEnvironment Environment(const std::string& xdg, const std::string& home) const {
    // An empty name stays empty rather than becoming root_ itself, and the user is the effective
    // user id, who owns every file the test writes; the remaining member is value-initialized.
    return {xdg.empty() ? "" : (root_ / xdg).string(), home.empty() ? "" : (root_ / home).string(),
            static_cast<unsigned>(::geteuid()), {}};
  }
  // Lays out `files` in a fresh root_, with the executable's folder made,
  // and locates the settings of the program there.
  fs::path LocateIn(const std::map<std::string, std::string>& files, const std::string& executableDirectory,
                    const SettingsEnvironment& environment) const {
    // Wiping root_ first lets one test run many table cases without one case's files reaching the
    // next; the executable's folder is made even when no file lies in it, as in the tools case.
    fs::remove_all(root_);
    fs::create_directories(root_ / executableDirectory);
    for (const auto& [file, bytes] : files) Write(file, bytes);
    return LocateSettingsFile(root_ / executableDirectory, environment);
  }
  fs::path root_;
};

struct LayoutCase {
  const char* name;
  std::map<std::string, std::string> files;  // relative path (or kSystemCopy) -> bytes
  const char* executableDirectory;           // made when missing
  // When true, the test adds one to the environment's user id, so the files it wrote, owned by the
  // effective user, belong to someone else as far as the locator can tell.
  bool ownedByAnotherUser;
  const char* expected;                      // relative path (or kSystemCopy)
  std::optional<std::string> expectedBytes;  // nullopt: the file is not there
};

TEST_F(SettingsLocationTest, FollowsTheLayoutOfTheProgram) {
  const std::string shipped = "[Idiomas]\r\nEnglish=1\r\n";
  const std::string portable = "[Linguagem]\r\npadrao=English\r\n";
  // In the merge case the user's file keeps b01=Go, gains b04=Cancel from the system copy and gets
  // no [Idiomas] section, so only texts the user's file lacks are added.
  const LayoutCase cases[] = {
      {"a build tree: the copy beside the executable", {{"build/ui/solvane.ini", portable}}, "build/ui", false,
       "build/ui/solvane.ini", portable},
      {"a portable copy in a folder of the user's", {{"apps/solvane/solvane.ini", portable}}, "apps/solvane", false,
       "apps/solvane/solvane.ini", portable},
      {"installed in a prefix the user can write (root and /usr/bin): never beside it",
       {{kSystemCopy, shipped}}, "prefix/bin", false, "config/solvane/solvane.ini", shipped},
      {"installed, with an old copy beside the executable: seeded from the system copy",
       {{kSystemCopy, shipped}, {"prefix/bin/solvane.ini", portable}}, "prefix/bin", false,
       "config/solvane/solvane.ini", shipped},
      {"installed: the user's file is kept as it is",
       {{kSystemCopy, shipped}, {"config/solvane/solvane.ini", portable}}, "prefix/bin", false,
       "config/solvane/solvane.ini", portable},
      {"installed: a user's file from an older copy gets the texts it lacks, and keeps its own",
       {{kSystemCopy, "[Idiomas]\r\nEnglish=1\r\n[English]\r\nb01=Convert\r\nb04=Cancel\r\n"},
        {"config/solvane/solvane.ini", "[English]\r\nb01=Go\r\n"}},
       "prefix/bin", false, "config/solvane/solvane.ini", "[English]\r\nb01=Go\r\nb04=Cancel\r\n"},
      {"a copy beside an executable of another user: seeded from it",
       {{"shared/solvane/solvane.ini", portable}}, "shared/solvane", true, "config/solvane/solvane.ini", portable},
      {"an executable without a copy of its own, in a folder it could write",
       {}, "tools", false, "config/solvane/solvane.ini", std::nullopt},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsEnvironment environment = Environment("config", "home");
    if (c.ownedByAnotherUser) environment.user += 1;

    const fs::path located = LocateIn(c.files, c.executableDirectory, environment);
    EXPECT_EQ(located, Resolve(c.expected));
    if (c.expectedBytes) {
      EXPECT_EQ(ReadBytes(located), c.expectedBytes);
    } else {
      // Only the tools case reaches here: with nothing to copy, the user's path is returned
      // without a file behind it.
      EXPECT_FALSE(fs::exists(located)) << "nothing to seed from";
    }
    // Nothing is ever made beside the executable.
    const fs::path beside = root_ / c.executableDirectory / "solvane.ini";
    // A file beside the executable exists exactly when the case wrote one; in the old-copy case
    // prefix/bin/solvane.ini keeps its portable bytes while the user's file gets the shipped ones.
    EXPECT_EQ(fs::exists(beside), c.files.count(std::string(c.executableDirectory) + "/solvane.ini") == 1);
  }
}

TEST_F(SettingsLocationTest, UnsetOrRelativeXdgConfigHomeMeansHomeDotConfig) {
  const fs::path bin = root_ / "prefix" / "bin";
  for (const std::string xdg : {"", "relative/config"}) {
    SettingsEnvironment environment = Environment("", "home");
    // Set after Environment because Environment would put root_ in front and make the relative
    // value absolute; both an empty and a relative value must fall back to home/.config.
    environment.xdgConfigHome = xdg;
    EXPECT_EQ(LocateSettingsFile(bin, environment), root_ / "home" / ".config" / "solvane" / "solvane.ini")
        << "XDG_CONFIG_HOME=" << xdg;
  }
  // No system copy was written, so neither pass had anything to seed the file from.
  EXPECT_FALSE(fs::exists(root_ / "home" / ".config" / "solvane" / "solvane.ini")) << "nothing to seed from";
}

// Windows gives an application data folder (%APPDATA%) instead of the XDG
// values; the rules around it are the same.
TEST_F(SettingsLocationTest, AnApplicationDataFolderHoldsTheUsersFile) {
  const std::string shipped = "[Idiomas]\r\nEnglish=1\r\n";
  const std::string portable = "[Linguagem]\r\npadrao=English\r\n";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* executableDirectory;
    bool ownedByAnotherUser;
    bool relativeAppData;
    const char* expected;
    std::string expectedBytes;
  };
  const Case cases[] = {
      {"a portable copy in a folder of the user's stays there", {{"apps/solvane/solvane.ini", portable}},
       "apps/solvane", false, false, "apps/solvane/solvane.ini", portable},
      {"installed: seeded from the system copy", {{kSystemCopy, shipped}}, "prefix/bin", false, false,
       "appdata/Solvane/solvane.ini", shipped},
      {"a copy beside an executable the user may not write: seeded from it",
       {{"programs/solvane/solvane.ini", portable}}, "programs/solvane", true, false,
       "appdata/Solvane/solvane.ini", portable},
      {"a relative folder is no application data folder", {{kSystemCopy, shipped}}, "prefix/bin", false, true,
       "config/solvane/solvane.ini", shipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsEnvironment environment = Environment("config", "home");
    // The relative case gives the bare name appdata, which is not taken as an application data
    // folder, so the file falls back to the XDG path under config/solvane.
    environment.appData = c.relativeAppData ? "appdata" : (root_ / "appdata").string();
    if (c.ownedByAnotherUser) environment.user += 1;

    const fs::path located = LocateIn(c.files, c.executableDirectory, environment);
    EXPECT_EQ(located, Resolve(c.expected));
    EXPECT_EQ(ReadBytes(located), c.expectedBytes);
  }
}

TEST_F(SettingsLocationTest, WithoutAnyHomeTheProgramsOwnCopyIsRead) {
  const fs::path bin = root_ / "prefix" / "bin";
  fs::create_directories(bin);
  // Neither home nor XDG is set and no copy exists yet, so the path beside the executable is
  // returned; once the system copy exists, that copy is returned instead.
  EXPECT_EQ(LocateSettingsFile(bin, Environment("", "")), bin / "solvane.ini");
  Write(kSystemCopy, "[Idiomas]\r\n");
  EXPECT_EQ(LocateSettingsFile(bin, Environment("", "")), Resolve(kSystemCopy));
}

TEST_F(SettingsLocationTest, WithoutHomeSetTheHomeComesFromThePasswordDatabase) {
  const char* saved = std::getenv("HOME");
  const std::optional<std::string> home = saved ? std::optional<std::string>(saved) : std::nullopt;
  ::unsetenv("HOME");
  const SettingsEnvironment environment = ProcessSettingsEnvironment();
  if (home) ::setenv("HOME", home->c_str(), 1);
  const passwd* entry = ::getpwuid(::geteuid());  // none for a user id without an entry
  // With no password entry for the user, the expected home is empty.
  EXPECT_EQ(environment.home, entry != nullptr ? std::string(entry->pw_dir) : std::string());
  EXPECT_EQ(environment.user, static_cast<unsigned>(::geteuid()));
}

}  // namespace
}  // namespace solvane

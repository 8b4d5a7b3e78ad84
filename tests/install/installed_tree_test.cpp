// `cmake --install` of this build into a fresh prefix: what it puts in place,
// and the installed programs at work there.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "golden.h"
#include "process.h"
#include "scratch_folder.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// The absolute path of a program on PATH, or "" when there is none.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0 && !fs::is_directory(candidate)) return fs::absolute(candidate);
  }
  return "";
}

// Width and height from a PNG's IHDR chunk; {0, 0} when it is no PNG.
std::pair<unsigned, unsigned> PngSize(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  const auto word = [&](std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {word(16), word(20)};
}

// One prefix for the whole program: installing takes a moment.
class InstalledTree : public ::testing::Test {
 protected:
  // Into /usr under a DESTDIR of its own, so that an install folder the
  // build was configured with as an absolute path cannot reach the system.
  static void SetUpTestSuite() {
    const fs::path root = MakeTempDir("installed-tree");
    prefix_ = root / "usr";
    const ProcessResult install = RunProcess(SOLVANE_CMAKE, {"--install", SOLVANE_BUILD_DIR, "--prefix", "/usr"},
                                             SOLVANE_BUILD_DIR, {"DESTDIR=" + root.string()});
    installLog_ = install.out + install.err;
    installed_ = install.exitCode == 0;
  }
  void SetUp() override { ASSERT_TRUE(installed_) << installLog_; }

  static fs::path Prefix(const std::string& relative) { return prefix_ / relative; }

  static inline fs::path prefix_;
  static inline std::string installLog_;
  static inline bool installed_ = false;
};

TEST_F(InstalledTree, PutsEveryFileInPlaceAndNoTestTool) {
  std::vector<std::string> expected = {
      "bin/solvane-cli", "share/solvane/solvane.ini", "share/doc/solvane/copyright",
      "share/man/man1/solvane-cli.1"};
#ifdef SOLVANE_GUI_PATH
  expected.insert(expected.end(),
                  {"bin/solvane", "share/man/man1/solvane.1", "share/applications/solvane.desktop",
                   "share/icons/hicolor/scalable/apps/solvane.svg", "share/mime/packages/solvane.xml",
                   "share/metainfo/" SOLVANE_APP_ID ".metainfo.xml"});
#endif
  for (const std::string& file : expected) {
    // Manual pages and the changelog may be compressed.
    EXPECT_TRUE(fs::is_regular_file(Prefix(file)) || fs::is_regular_file(Prefix(file + ".gz"))) << file;
  }
  EXPECT_TRUE(fs::is_regular_file(Prefix("share/doc/solvane/changelog")) ||
              fs::is_regular_file(Prefix("share/doc/solvane/changelog.gz")));
  for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
    EXPECT_EQ(entry.path().filename().string().find("solvane-gen"), std::string::npos) << entry.path();
    EXPECT_EQ(entry.path().filename().string().find("test"), std::string::npos) << entry.path();
  }
}

#ifdef SOLVANE_GUI_PATH
TEST_F(InstalledTree, IconsAtTheUsualSizes) {
  for (const unsigned size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = Prefix("share/icons/hicolor/" + folder + "/apps/solvane.png");
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
}

// The desktop entry and the metainfo pass the freedesktop and AppStream
// validators, where they are installed (desktop-file-utils, appstream).
TEST_F(InstalledTree, DesktopEntryAndMetainfoValidate) {
  const std::string desktopFileValidate = FindProgram("desktop-file-validate");
  const std::string appstreamcli = FindProgram("appstreamcli");
  if (desktopFileValidate.empty() && appstreamcli.empty()) {
    GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
  }
  if (!desktopFileValidate.empty()) {
    const ProcessResult result = RunProcess(
        desktopFileValidate, {Prefix("share/applications/solvane.desktop").string()}, SOLVANE_BUILD_DIR, {"LC_ALL=C"});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.out + result.err, "") << "no warning either";
  }
  if (!appstreamcli.empty()) {
    const ProcessResult result =
        RunProcess(appstreamcli, {"validate", "--no-net", Prefix("share/metainfo/" SOLVANE_APP_ID ".metainfo.xml")},
                   SOLVANE_BUILD_DIR, {"LC_ALL=C"});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  }
}

// The MIME types know the Tango exports by their first line, whatever their
// names; the desktop entry opens both. Needs update-mime-database and gio.
TEST_F(InstalledTree, TangoFilesAreKnownByTheirFirstLine) {
  const std::string updateMimeDatabase = FindProgram("update-mime-database");
  const std::string gio = FindProgram("gio");
  if (updateMimeDatabase.empty() || gio.empty()) GTEST_SKIP() << "update-mime-database or gio is not installed";
  const fs::path data = MakeTempDir("mime-data");
  fs::create_directories(data / "mime" / "packages");
  fs::copy_file(Prefix("share/mime/packages/solvane.xml"), data / "mime" / "packages" / "solvane.xml");
  ASSERT_EQ(RunProcess(updateMimeDatabase, {(data / "mime").string()}, SOLVANE_BUILD_DIR).exitCode, 0);

  struct Case {
    const char* name;
    std::string bytes;
    const char* type;
  };
  const Case cases[] = {
      {"filter.s01", ReadBytes(SourcePath("examples/filter/filter.s01")), "application/x-tango-schematic"},
      {"preamp.pcb", ReadBytes(SourcePath("examples/preamp/preamp.pcb")), "application/x-tango-pcb"},
      {"unnamed", ReadBytes(SourcePath("examples/preamp/preamp.pcb")), "application/x-tango-pcb"},
      {"other.pcb", "# another board format\n", "text/plain"},
  };
  const std::string desktop = ReadBytes(Prefix("share/applications/solvane.desktop"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = data / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    const ProcessResult result =
        RunProcess(gio, {"info", "--attributes=standard::content-type", file.string()}, SOLVANE_BUILD_DIR,
                   {"XDG_DATA_HOME=" + data.string(), "XDG_DATA_DIRS=/usr/share", "LC_ALL=C"});
    EXPECT_NE(result.out.find(std::string("content-type: ") + c.type + "\n"), std::string::npos) << result.out;
    if (std::string(c.type).rfind("application/x-tango", 0) == 0) {
      EXPECT_NE(desktop.find(std::string(c.type) + ";"), std::string::npos) << "MimeType= names it";
    }
  }
}
#endif

// The installed programs print the one version and convert an example; an
// installed program keeps its settings in the user's folder, seeded from the
// system copy, and writes nothing beside its executable even where it could.
TEST_F(InstalledTree, InstalledProgramsWork) {
  std::vector<std::string> programs = {"solvane-cli"};
#ifdef SOLVANE_GUI_PATH
  programs.push_back("solvane");
#endif
  for (const std::string& program : programs) {
    const ProcessResult version = RunProcess(Prefix("bin/" + program), {"--version"}, SOLVANE_BUILD_DIR, {"LC_ALL=C"});
    EXPECT_EQ(version.exitCode, 0) << program;
    EXPECT_EQ(version.out, program + " " + SOLVANE_VERSION + "\n");
  }

  const fs::path home = MakeTempDir("installed-home");
  const fs::path out = MakeTempDir("installed-out");
  const ProcessResult conversion =
      RunProcess(Prefix("bin/solvane-cli"),
                 {"--schematic", "examples/filter/filter.s01", "--pcb", "examples/filter/filter.pcb", "--output-dir",
                  out.string(), "--kicad-project", "--language", "English", "--quiet"},
                 ScratchWorkingDir(), CliEnvironment({"HOME=" + home.string()}));
  EXPECT_EQ(conversion.exitCode, 0) << conversion.err;
  for (const char* file : {"filter.sch", "filter.lib", "filter.brd", "filter.pro", "filter.kicad_pro"}) {
    EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
  }
  EXPECT_EQ(ReadBytes(home / ".config" / "solvane" / "solvane.ini"), ReadBytes(Prefix("share/solvane/solvane.ini")));
  EXPECT_FALSE(fs::exists(Prefix("bin/solvane.ini")));
}

}  // namespace
}  // namespace solvane::testing

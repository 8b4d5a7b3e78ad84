#include "save_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion_error.h"
#include "fake_host.h"
#include "golden.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;

class SavePlanTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("save-plan"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  FakeHost host_;
};

// The whole folder is written, and listed, where it was set among the files;
// the views' bytes and the plan's own are written as given.
TEST_F(SavePlanTest, WritesEveryFileWithTheWholeFolderInItsPlace) {
  const std::string view = "view 1\r\nview 2\r\n";
  SavePlan plan;
  plan.Add(dir_ / "a.sch", view);
  plan.Add(FileBytes{dir_ / "b.kicad_pro", "{}\n"});
  plan.SetWholeFolder(dir_ / "lib.pretty", ".kicad_mod", {{"R1.kicad_mod", "(footprint)\n"}});
  plan.Add(FileBytes{dir_ / "c.svg", "<svg/>"});
  EXPECT_EQ(plan.WrittenFiles(), (std::vector<fs::path>{dir_ / "a.sch", dir_ / "b.kicad_pro",
                                                        dir_ / "lib.pretty" / "R1.kicad_mod", dir_ / "c.svg"}));
  plan.Check();
  AtomicFileSet files;
  plan.Commit(files, host_);
  EXPECT_EQ(ReadBytes(dir_ / "a.sch"), view);
  EXPECT_EQ(ReadBytes(dir_ / "b.kicad_pro"), "{}\n");
  EXPECT_EQ(ReadBytes(dir_ / "lib.pretty" / "R1.kicad_mod"), "(footprint)\n");
  EXPECT_EQ(ReadBytes(dir_ / "c.svg"), "<svg/>");
}

// The check refuses, before anything is written, a file that would replace
// an input or another file, and an input or file inside the whole folder.
TEST_F(SavePlanTest, TheCheckRefusesOverwritesAndCollisions) {
  fs::create_directories(dir_ / "lib.pretty");
  struct Case {
    const char* name;
    fs::path second;        // added after dir_/a.sch
    fs::path input;         // spared
    std::string message;
  };
  const Case cases[] = {
      {"an input", dir_ / "b.brd", dir_ / "b.brd",
       "Nothing was saved: " + (dir_ / "b.brd").string() + " would overwrite the input " + (dir_ / "b.brd").string()},
      {"another output", dir_ / "a.sch", dir_ / "in.s01",
       "Nothing was saved: " + (dir_ / "a.sch").string() + " would overwrite the output " + (dir_ / "a.sch").string()},
      {"a file in the whole folder", dir_ / "lib.pretty" / "x.txt", dir_ / "in.s01",
       "Nothing was saved: " + (dir_ / "lib.pretty").string() + " would overwrite the output " +
           (dir_ / "lib.pretty" / "x.txt").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavePlan plan;
    plan.Add(dir_ / "a.sch", "a");
    plan.Add(c.second, "b");
    plan.SetWholeFolder(dir_ / "lib.pretty", ".kicad_mod", {});
    plan.SpareInput(c.input);
    try {
      plan.Check();
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.message(), c.message);
    }
    EXPECT_FALSE(fs::exists(dir_ / "a.sch"));
  }
}

}  // namespace
}  // namespace solvane

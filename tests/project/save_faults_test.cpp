// "Salvar" when the file system refuses: the save stops with its message and
// the system's reason at the first file that cannot be written; every file
// keeps its previous version, and no temporary file is left behind. (The
// missing directory and a directory in a file's place are in save_test.cpp.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "conversion.h"
#include "conversion_error.h"
#include "fake_host.h"
#include "file_size_limit.h"
#include "golden.h"
#include "project_file.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;

constexpr const char* kFiles[] = {"amp.pro", "amp.sch", "amp.lib", "board.brd",
                                  "board.mod", "board.net", "board.cmp"};

std::string Previous(const std::string& name) { return "previous " + name + "\r\n"; }

// A text of `lines` lines of 64 bytes, far larger than the limits below.
std::vector<std::string> LargeText(std::size_t lines) {
  return std::vector<std::string>(lines, std::string(62, 'x'));
}

class SaveFaultsTest : public ::testing::Test {
 protected:
  SaveFaultsTest() : conversion_(host_) {}

  void SetUp() override {
    dir_ = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Reset();
  }
  void TearDown() override {
    fs::permissions(pcb_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  // Fresh directories holding a previous version of every file, and new text
  // in every list.
  void Reset() {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    if (fs::exists(pcb_)) fs::permissions(pcb_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
    project_ = dir_ / "proj";
    pcb_ = dir_ / "pcb";
    fs::create_directories(project_);
    fs::create_directories(pcb_);
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
      std::ofstream(PathOf(i), std::ios::binary) << Previous(kFiles[i]);
    }
    ConversionInputs& inputs = conversion_.inputs();
    inputs.projectName = "amp.pro";
    inputs.projectDirectory = project_.string() + "/";
    inputs.pcbName = "board.brd";
    inputs.pcbDirectory = pcb_.string() + "/";
    ConversionResult& result = conversion_.result();
    result.schematic.files.schematic.Assign({"new sch"});
    result.schematic.files.library.Assign({"new lib"});
    result.board.files.board.Assign({"new brd"});
    result.board.files.modules.Assign({"new mod"});
    result.board.files.netlist.Assign({"new net"});
    result.board.files.link.Assign({"new cmp"});
  }

  fs::path PathOf(std::size_t file) const { return (file < 3 ? project_ : pcb_) / kFiles[file]; }

  // Every file holds its previous version; no temporary file anywhere.
  void ExpectNothingSaved() {
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
      EXPECT_EQ(ReadBytes(PathOf(i)), Previous(kFiles[i])) << kFiles[i] << " keeps its previous version";
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      const bool known = std::find(std::begin(kFiles), std::end(kFiles), name) != std::end(kFiles);
      EXPECT_TRUE(known || entry.is_directory()) << "left behind: " << entry.path();
    }
  }

  FakeHost host_;
  Conversion conversion_;
  fs::path dir_;
  fs::path project_;
  fs::path pcb_;
};

TEST_F(SaveFaultsTest, EachFaultNamesItsFileAndReasonAndKeepsEveryFile) {
  struct Case {
    const char* name;
    std::function<void(Conversion&)> breakIt;
    std::size_t failing;  // index into kFiles
    const char* reason;
    // Run in a child whose files may not grow beyond this many bytes.
    std::optional<rlim_t> fileSizeLimit;
    // The save is possible only without the privilege to ignore file modes.
    bool needsModesEnforced = false;
  };
  const Case cases[] = {
      {"PCB directory below a regular file",
       [&](Conversion& c) { c.inputs().pcbDirectory = (project_ / "amp.sch").string() + "/"; }, 3,
       "Not a directory", std::nullopt, false},
      {"read-only PCB directory",
       [&](Conversion&) { fs::permissions(pcb_, fs::perms::owner_read | fs::perms::owner_exec); }, 3,
       "Permission denied", std::nullopt, true},
      {"disk full in the middle of the schematic",
       [](Conversion& c) { c.result().schematic.files.schematic.Assign(LargeText(4096)); }, 1, "File too large", 65536, false},
      {"disk full in the middle of the board", [](Conversion& c) { c.result().board.files.board.Assign(LargeText(4096)); },
       3, "File too large", 65536, false},
      {"disk full in the middle of the last file", [](Conversion& c) { c.result().board.files.link.Assign(LargeText(4096)); },
       6, "File too large", 65536, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.breakIt(conversion_);
    const ConversionInputs& inputs = conversion_.inputs();
    const fs::path failingPath = c.failing == 0 ? ProjectFilePath(inputs)
                                                : OutputPath(inputs, static_cast<OutputFile>(c.failing - 1));
    if (c.needsModesEnforced && ::access(pcb_.c_str(), W_OK) == 0) {
      std::cout << "[ NOTE     ] " << c.name << ": not checked, this user writes despite the file modes\n";
      continue;
    }
    std::optional<std::string> error;
    if (c.fileSizeLimit) {
      const testing::LimitedRun run =
          testing::RunWithFileSizeLimit(*c.fileSizeLimit, [&] { conversion_.Save(); });
      ASSERT_TRUE(run.finished) << "the save crashed or threw something else";
      error = run.error;
    } else {
      try {
        conversion_.Save();
      } catch (const ConversionError& e) {
        error = e.message();
      }
    }
    ASSERT_TRUE(error.has_value()) << "no error";
    EXPECT_EQ(*error, "Cannot create file " + failingPath.string() + ": " + c.reason);
    ExpectNothingSaved();
  }
}

// An edit that Windows-1252 cannot hold stops "Salvar" before its first file.
TEST_F(SaveFaultsTest, AnUnencodableEditWritesNoFileAtAll) {
  const EditedView edits[] = {
      {OutputFile::Schematic, "fine"},
      {OutputFile::Module, "module \xF0\x9F\x94\x8C plug"},
  };
  try {
    conversion_.Save(edits);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Nothing was saved: line 1 of " + (pcb_ / "board.mod").string() +
                                   " holds the character U+1F50C, which Windows-1252 cannot encode");
  }
  ExpectNothingSaved();
}

}  // namespace
}  // namespace solvane

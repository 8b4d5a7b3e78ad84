/*
 * Checks the .pro project file: its 101 lines against a stored copy, the lines that name the base
 * name, the update stamp built from the host's clock and separators, and the error when the folder
 * is missing. WriteProjectFile builds the bytes with ProjectFile and writes them with
 * WriteFileAtomically. Each fixture test gets a fresh temporary folder, which is removed on
 * teardown.
 */
#include "project_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "atomic_file_set.h"
#include "conversion_error.h"
#include "read_context.h"
#include "date_time_text.h"
#include "fake_host.h"
#include "golden.h"

namespace solvane {
namespace {

// The project file written on its own, as "Salvar" writes it among the others.
void WriteProjectFile(const ConversionInputs& inputs, ConversionHost& host) {
  // The path joins projectDirectory and projectName, for example dir_/ and amp.pro give
  // dir_/amp.pro.
  const FileBytes file = ProjectFile(inputs, host);
  WriteFileAtomically(file.path, file.bytes);
}


namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;
using testing::SameLines;
using testing::SplitCrLfLines;
using testing::TestDataPath;

// A host whose locale writes dates with "." and times with "h".
class DottedHost : public FakeHost {
 public:
  std::string DateSeparator() override { return "."; }
  std::string TimeSeparator() override { return "h"; }
};

class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("project-file"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ProjectFileTest, WritesThe101LinesOfTheProject) {
  FakeHost host;
  ConversionInputs inputs;
  inputs.projectName = "amp.pro";
  inputs.projectDirectory = dir_.string() + "/";
  inputs.pcbName = "board.brd";  // the PCB's own name does not enter the file

  WriteProjectFile(inputs, host);

  const std::string written = ReadBytes(dir_ / "amp.pro");
  // Compared first as CRLF-split lines and then byte for byte, so the line endings must match too.
  EXPECT_TRUE(SameLines(SplitCrLfLines(ReadBytes(TestDataPath("project/amp.pro"))), SplitCrLfLines(written)));
  EXPECT_EQ(written, ReadBytes(TestDataPath("project/amp.pro")));
}

TEST_F(ProjectFileTest, NamesTheBaseNameOnlyInItsFourLines) {
  struct Case {
    const char* name;
    const char* baseName;
    const char* rootSch;
    const char* libName;
  };
  const Case cases[] = {
      {"plain", "amp", "RootSch=amp.sch", "LibName1=./amp"},
      {"two dots", "amp.rev", "RootSch=amp.rev.sch", "LibName1=./amp.rev"},
      {"empty", "", "RootSch=.sch", "LibName1=./"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = ProjectFileLines("T", c.baseName);
    ASSERT_EQ(lines.size(), 101u) << c.name;
    EXPECT_EQ(lines[0], "update=T") << c.name;
    EXPECT_EQ(lines[4], c.rootSch) << c.name;
    EXPECT_EQ(lines[5], std::string("BoardNm=") + c.baseName + ".brd") << c.name;
    EXPECT_EQ(lines[40], c.libName) << c.name;
    EXPECT_EQ(lines[100], c.libName) << c.name;
  }
}

// Day without a leading zero, two-digit month, four-digit year, '-', then two-digit hour, minute
// and second. Milliseconds are dropped: {2026,3,3,14,5,9,999} gives 3/03/2026-14:05:09.
TEST_F(ProjectFileTest, TimeStampFollowsTheClockAndTheSeparators) {
  FakeHost plain;
  DottedHost dotted;
  struct Case {
    const char* name;
    ConversionHost& host;
    LocalDateTime when;
    const char* stamp;
  };
  const Case cases[] = {
      {"single-digit day, afternoon", plain, {2026, 3, 3, 14, 5, 9, 999}, "3/03/2026-14:05:09"},
      {"two-digit day, small hours", plain, {2026, 12, 17, 2, 51, 29, 0}, "17/12/2026-02:51:29"},
      {"locale separators", dotted, {2026, 12, 7, 2, 51, 29, 0}, "7.12.2026-02h51h29"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectTimeStamp(c.when, c.host.DateSeparator(), c.host.TimeSeparator()), c.stamp) << c.name;
  }
}

TEST_F(ProjectFileTest, EmptyBaseNameWritesDotPro) {
  FakeHost host;
  ConversionInputs inputs;
  inputs.projectName = ".pro";
  inputs.projectDirectory = dir_.string() + "/";
  WriteProjectFile(inputs, host);
  // An empty base name still writes a file, named ".pro", and its root schematic is ".sch".
  EXPECT_EQ(SplitCrLfLines(ReadBytes(dir_ / ".pro"))[4], "RootSch=.sch");
}

TEST_F(ProjectFileTest, ASecondSaveRewritesTheFileWithTheNewTime) {
  FakeHost host;
  ConversionInputs inputs;
  inputs.projectName = "amp.pro";
  inputs.projectDirectory = dir_.string() + "/";
  WriteProjectFile(inputs, host);
  host.now = {2027, 1, 2, 3, 4, 5, 0};
  WriteProjectFile(inputs, host);
  const std::vector<std::string> lines = SplitCrLfLines(ReadBytes(dir_ / "amp.pro"));
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], "update=2/01/2027-03:04:05");
}

TEST_F(ProjectFileTest, AMissingDirectoryRaisesCannotCreateFile) {
  FakeHost host;
  ConversionInputs inputs;
  inputs.projectName = "amp.pro";
  // The folder does not exist, so the write must fail with the system's reason appended to the
  // message.
  inputs.projectDirectory = (dir_ / "missing").string() + "/";
  try {
    WriteProjectFile(inputs, host);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(),
              "Cannot create file " + (dir_ / "missing" / "amp.pro").string() + ": No such file or directory");
  }
}

}  // namespace
}  // namespace solvane

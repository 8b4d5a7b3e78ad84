// The Windows forms of the platform functions: names in any script, the
// all-or-nothing save with its rollback, the folder lock, an unfinished
// save finished, inputs, the system's reasons, the clock and the settings'
// place. Built by the Windows build alone and run under Wine by the Linux
// build (tests/wine/).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "atomic_file_set.h"
#include "conversion_error.h"
#include "file_names.h"
#include "folder_lock.h"
#include "platform_environment.h"
#include "platform_files.h"
#include "platform_locale.h"
#include "platform_text.h"
#include "platform_windows.h"
#include "save_journal.h"
#include "settings_location.h"
#include "text_file.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using platform::PathBytes;
using platform::PathFromBytes;

// A fresh folder "solvane-test-windows-…" in the temporary folder, removed
// with everything in it (read-only files too) when it goes.
class TempFolder {
 public:
  TempFolder() {
    static int made = 0;
    path_ = fs::temp_directory_path() /
            ("solvane-test-windows-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++made));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // A path below the folder, given as UTF-8.
  fs::path operator/(const std::string& utf8) const { return path_ / PathFromBytes(utf8); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file under `folder` (UTF-8 names, "/" between folders) with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    contents[PathBytes(fs::relative(entry.path(), folder).generic_wstring())] = Read(entry.path());
  }
  return contents;
}

// The names in `folder` a save leaves only while it runs.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = PathBytes(entry.path().filename());
    if (platform::IsTemporaryName(name) || name == kLockFileName || name == kJournalName) found.push_back(name);
  }
  return found;
}

std::uint64_t FileIndex(const fs::path& path) {
  platform::EntryInfo info;
  return platform::LookThrough(path, info) == 0 ? info.inode : 0;
}

// What `stage` raises, or "" when it returns.
template <typename Stage>
std::string ErrorOf(Stage&& stage) {
  try {
    stage();
  } catch (const ConversionError& error) {
    return error.message();
  }
  return {};
}

TEST(WindowsPaths, NamesInAnyScriptKeepEveryCharacter) {
  struct Case {
    const char* utf8;
    const wchar_t* native;
    const char* windows1252;  // PathText
  };
  const Case cases[] = {
      {"examples/filter/filter.s01", L"examples/filter/filter.s01", "examples/filter/filter.s01"},
      {"Схемы/电路 📐/фильтр.s01", L"\u0421\u0445\u0435\u043c\u044b/\u7535\u8def \U0001F4D0/\u0444\u0438\u043b\u044c\u0442\u0440.s01",
       "?????" "/" "?? ?" "/" "??????.s01"},  // apart, so that no "??/" reads as a trigraph
      {"C:\\Projekte\\Verstärker.pcb", L"C:\\Projekte\\Verst\u00e4rker.pcb", "C:\\Projekte\\Verst\xe4rker.pcb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const fs::path path = PathFromBytes(c.utf8);
    EXPECT_EQ(path.native(), std::wstring(c.native));
    EXPECT_EQ(PathBytes(path), c.utf8);
    EXPECT_EQ(PathText(path), c.windows1252);
  }
  const fs::path input = PathFromBytes("Схемы/电路 📐/фильтр.s01");
  const DerivedNames names = NamesFromInput(input, ".pro");
  EXPECT_EQ(PathBytes(names.name), "фильтр.pro");
  EXPECT_EQ(PathBytes(names.directory), "Схемы/电路 📐/");
  EXPECT_EQ(PathBytes(OutputFilePath(PathFromBytes("выход"), names.name, ".sch")), "выход/фильтр.sch");
  EXPECT_EQ(PathBytes(NameWithoutExtension(PathFromBytes("D:фильтр.s01"))), "D:фильтр");
  EXPECT_EQ(PathBytes(FileNamePart(PathFromBytes("D:фильтр.s01"))), "фильтр.s01") << "\":\" separates on Windows";
}

TEST(WindowsSave, FilesAndAWholeFolderInAnyScriptAreReplacedTogether) {
  const TempFolder temp;
  const fs::path out = temp / "Схемы/电路";
  const auto save = [&](const std::string& version, const std::map<std::string, std::string>& library) {
    AtomicFileSet files;
    files.CreateDirectories(out);
    files.Stage(out / PathFromBytes("фильтр.sch"), "schematic " + version);
    files.Stage(out / PathFromBytes("фильтр.brd"), "board " + version);
    const std::size_t folder = files.StageFolder(out / PathFromBytes("фильтр.pretty"), ".kicad_mod");
    for (const auto& [name, bytes] : library) files.StageInFolder(folder, name, bytes);
    files.Commit();
    return files.CreatedDirectories().size();
  };
  EXPECT_EQ(save("1", {{"R1.kicad_mod", "r1"}, {"Ω1.kicad_mod", "omega"}}), 2u) << "Схемы and 电路 made";
  const std::uint64_t keptIndex = FileIndex(out / PathFromBytes("фильтр.pretty/R1.kicad_mod"));

  EXPECT_EQ(save("2", {{"R1.kicad_mod", "r1"}, {"C1.kicad_mod", "c1"}}), 0u);
  const std::map<std::string, std::string> expected = {
      {"фильтр.sch", "schematic 2"},
      {"фильтр.brd", "board 2"},
      {"фильтр.pretty/C1.kicad_mod", "c1"},
      {"фильтр.pretty/R1.kicad_mod", "r1"},
  };
  EXPECT_EQ(Contents(out), expected);
  EXPECT_EQ(FileIndex(out / PathFromBytes("фильтр.pretty/R1.kicad_mod")), keptIndex)
      << "an unchanged footprint is the same file, not a copy";
  EXPECT_TRUE(Leftovers(temp.path()).empty());
}

TEST(WindowsSave, ASaveThatCannotReplaceATargetLeavesEveryFileAsItWas) {
  struct Case {
    const char* name;
    bool readOnly;       // else another program holds it open, as an editor may
    const char* reason;  // nullptr: Windows says the file is in use, Wine that access is denied
  };
  const Case cases[] = {
      {"a read-only target: refused before anything is replaced", true, "Permission denied"},
      {"a target held open: its rename fails and the renames before it are undone", false, nullptr},
  };
  const std::vector<std::string> names = {"a.sch", "b.lib", "c.brd", "d.mod"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder temp;
    const fs::path out = temp / "выход";
    fs::create_directories(out);
    for (const std::string& name : names) Write(out / name, "old " + name);
    const std::map<std::string, std::string> before = Contents(out);
    const fs::path blocked = out / "c.brd";
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.readOnly) {
      ASSERT_TRUE(::SetFileAttributesW(blocked.c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      held = ::CreateFileW(blocked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }

    const std::string message = ErrorOf([&] {
      AtomicFileSet files;
      for (const std::string& name : names) files.Stage(out / name, "new " + name);
      files.Commit();
    });
    if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    const std::string start = "Cannot create file " + PathText(blocked) + ": ";
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    if (c.reason != nullptr) {
      EXPECT_EQ(message, start + c.reason);
    }

    // While a file is held, no name of it can go: the second name the save
    // kept it under stays until the next save into the folder.
    std::map<std::string, std::string> after = Contents(out);
    std::erase_if(after, [](const auto& file) { return platform::IsTemporaryName(file.first); });
    EXPECT_EQ(after, before);
    TidyFolder(out);
    EXPECT_EQ(Contents(out), before);
    EXPECT_TRUE(Leftovers(temp.path()).empty());
    EXPECT_EQ((::GetFileAttributesW(blocked.c_str()) & FILE_ATTRIBUTE_READONLY) != 0, c.readOnly);
  }
}

TEST(WindowsSave, AReadOnlyFootprintOfAReplacedLibraryGoesWithIt) {
  const TempFolder temp;
  const fs::path library = temp / "lib.pretty";
  fs::create_directories(library);
  Write(library / "R1.kicad_mod", "r1");
  Write(library / "old.kicad_mod", "old");
  for (const char* name : {"R1.kicad_mod", "old.kicad_mod"}) {
    ASSERT_TRUE(::SetFileAttributesW((library / name).c_str(), FILE_ATTRIBUTE_READONLY));
  }
  AtomicFileSet files;
  files.StageInFolder(files.StageFolder(library, ".kicad_mod"), "R1.kicad_mod", "r1");
  files.Commit();
  EXPECT_EQ(Contents(temp.path()), (std::map<std::string, std::string>{{"lib.pretty/R1.kicad_mod", "r1"}}));
  EXPECT_TRUE(Leftovers(temp.path()).empty());
}

TEST(WindowsLock, ASaveWaitsForTheOneSavingIntoItsFolder) {
  const TempFolder temp;
  const fs::path out = temp / "电路";
  fs::create_directories(out);
  FolderLock first(out, std::chrono::milliseconds(0));
  ASSERT_TRUE(first.held());
  EXPECT_TRUE(fs::exists(out / PathFromBytes(std::string(kLockFileName))));

  const std::string message = ErrorOf([&] {
    AtomicFileSet files(std::chrono::milliseconds(100));
    files.Stage(out / "a.sch", "a");
  });
  EXPECT_EQ(message, "Nothing was saved: another conversion is saving into " + PathText(out));

  first.Release();
  EXPECT_FALSE(fs::exists(out / PathFromBytes(std::string(kLockFileName)))) << "the lock file goes with the lock";
  AtomicFileSet files(std::chrono::milliseconds(100));
  files.Stage(out / "a.sch", "a");
  files.Commit();
  EXPECT_EQ(Read(out / "a.sch"), "a");
  EXPECT_TRUE(Leftovers(temp.path()).empty());
}

TEST(WindowsJournal, ASaveThatDiedAmongItsRenamesIsFinishedByTheNext) {
  const TempFolder temp;
  const fs::path out = temp / "电路";
  fs::create_directories(out);
  // Renamed before the process died: the first; left: the second.
  Write(temp / "电路/фильтр.sch", "new sch");
  Write(temp / "电路/фильтр.brd", "old brd");
  Write(out / ".solvane-BBBBBB", "new brd");
  const JournalRename renames[] = {{".solvane-AAAAAA", "фильтр.sch"}, {".solvane-BBBBBB", "фильтр.brd"}};
  Write(out / PathFromBytes(std::string(kJournalName)), JournalText(renames));

  TidyFolder(out);
  EXPECT_EQ(Contents(out),
            (std::map<std::string, std::string>{{"фильтр.brd", "new brd"}, {"фильтр.sch", "new sch"}}));
}

TEST(WindowsInput, InputsInAnyScriptAreReadAndFailuresSayWhyInEnglish) {
  const TempFolder temp;
  const fs::path input = temp / "Схемы/фильтр.s01";
  fs::create_directories(input.parent_path());
  Write(input, ";Tango-Schematic\r\n");
  EXPECT_EQ(LoadInputFile(input), std::string(";Tango-Schematic\r\n") + '\0');

  struct Case {
    const char* name;
    fs::path path;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", temp / "Схемы/нет.s01", "No such file or directory"},
      {"a folder", temp / "Схемы", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { LoadInputFile(c.path); }),
              "Cannot open file \"" + PathText(c.path) + "\". " + c.reason);
  }

  const fs::path link = temp / "Схемы/ссылка.s01";
  ASSERT_TRUE(::CreateHardLinkW(link.c_str(), input.c_str(), nullptr));
  EXPECT_TRUE(SameFile(input, link));
  EXPECT_TRUE(SameFile(input, temp.path() / L"Схемы\\..\\Схемы\\фильтр.s01"));
  EXPECT_FALSE(SameFile(input, temp / "Схемы/другой.s01"));
}

TEST(WindowsReasons, SystemErrorsReadTheSameOnEverySystem) {
  struct Case {
    DWORD windows;
    const char* reason;
  };
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, "No such file or directory"},
      {ERROR_PATH_NOT_FOUND, "No such file or directory"},
      {ERROR_ACCESS_DENIED, "Permission denied"},
      {ERROR_SHARING_VIOLATION, "The file is in use by another program"},
      {ERROR_FILE_EXISTS, "File exists"},
      {ERROR_DISK_FULL, "No space left on device"},
      {ERROR_WRITE_PROTECT, "Read-only file system"},
      {ERROR_DIR_NOT_EMPTY, "Directory not empty"},
      {ERROR_CRC, "Input/output error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemReason(platform::ErrnoOf(c.windows)), c.reason) << "Windows error " << c.windows;
  }
  EXPECT_EQ(SystemReason(12345), "Unknown error 12345");
}

TEST(WindowsClock, TheCalendarCoversEveryYearSourceDateEpochMayGive) {
  struct Case {
    std::int64_t seconds;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {0, 1970, 1, 1, 0, 0, 0},
      {1796653815, 2026, 12, 7, 14, 30, 15},
      {-1, 1969, 12, 31, 23, 59, 59},
      {951782400, 2000, 2, 29, 0, 0, 0},
      {253402300799, 9999, 12, 31, 23, 59, 59},
      {-62135596800, 1, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::tm fields{};
    ASSERT_TRUE(platform::UtcCalendar(static_cast<std::time_t>(c.seconds), fields)) << c.seconds;
    EXPECT_EQ(std::vector<int>({fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                fields.tm_min, fields.tm_sec}),
              std::vector<int>({c.year, c.month, c.day, c.hour, c.minute, c.second}))
        << c.seconds;
  }
}

TEST(WindowsSettings, TheUsersFileLivesInTheApplicationDataFolder) {
  const TempFolder temp;
  const fs::path appData = temp / "Данные";
  ASSERT_TRUE(::SetEnvironmentVariableW(L"APPDATA", appData.c_str()));
  const SettingsEnvironment environment = ProcessSettingsEnvironment();
  EXPECT_EQ(environment.appData, PathBytes(appData));
  EXPECT_EQ(platform::RunningExecutable().filename(), fs::path(L"windows_tests.exe"));

  // A copy beside a program the user may change stays there; beside one the
  // user may not, it seeds the user's own file.
  const fs::path portable = temp / "portable";
  const fs::path installed = temp / "Program Files/Solvane";
  for (const fs::path& folder : {portable, installed}) {
    fs::create_directories(folder);
    Write(folder / "solvane.ini", "[Idiomas]\r\n");
  }
  ASSERT_TRUE(::SetFileAttributesW((installed / "solvane.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(LocateSettingsFile(portable, environment), portable / "solvane.ini");
  const fs::path userFile = appData / "Solvane" / "solvane.ini";
  EXPECT_EQ(LocateSettingsFile(installed, environment), userFile);
  EXPECT_EQ(Read(userFile), "[Idiomas]\r\n");
}

}  // namespace
}  // namespace solvane

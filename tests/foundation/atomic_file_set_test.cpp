// Saves all or nothing: folders replaced as a whole, the leftovers of earlier
// saves, a commit that died halfway, a signal, missing folders, and the
// folder lock another process holds.
#include "atomic_file_set.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "golden.h"
#include "save_journal.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::MakeTempDir;
using testing::ReadBytes;

// Opened in binary mode and truncated, so the file holds exactly these bytes. The stream is a
// temporary, so the file is flushed and closed before the call returns.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every file under `dir` with its bytes ("<link>" for a link, "/" after a folder).
std::map<std::string, std::string> Contents(const fs::path& dir) {
  // Keyed by the path relative to `dir`, so two trees compare equal regardless of walk order. The
  // "/" suffix keeps an empty folder distinct from an empty file.
  std::map<std::string, std::string> contents;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::end(it); ++it) {
    const std::string name = fs::relative(it->path(), dir).string();
    // The link test comes before the folder test because a link to a folder would otherwise be
    // listed as a folder. Recursion is turned off, so nothing behind the link is listed.
    if (it->is_symlink()) {
      contents[name] = "<link>";
      it.disable_recursion_pending();
    } else if (it->is_directory()) {
      contents[name + "/"] = "";
    } else {
      contents[name] = ReadBytes(it->path());
    }
  }
  return contents;
}

ino_t Inode(const fs::path& path) {
  struct stat info {};
  // Returns 0 when stat fails, for example when the file does not exist yet, as in the "a new
  // folder" case.
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(AtomicFileSet, AWholeFolderHoldsExactlyItsNewFiles) {
  struct Case {
    const char* name;
    // An empty map means no folder is created at all. Any other map creates the folder first, with
    // the permissions set below.
    std::map<std::string, std::string> before;  // under the folder "lib.pretty"; empty: no folder
    std::map<std::string, std::string> after;
  } const cases[] = {
      {"a new folder", {}, {{"a.kicad_mod", "A"}, {"b.kicad_mod", "B"}}},
      {"a footprint of an earlier conversion goes",
       {{"a.kicad_mod", "A"}, {"old.kicad_mod", "OLD"}},
       {{"a.kicad_mod", "A"}, {"b.kicad_mod", "B"}}},
      {"changed footprints are replaced",
       {{"a.kicad_mod", "earlier A"}, {"b.kicad_mod", "earlier B"}},
       {{"a.kicad_mod", "A"}, {"b.kicad_mod", "B"}}},
      {"temporary files of an earlier save inside it go",
       {{"a.kicad_mod", "A"}, {".solvane-Q1w2E3", "half"}},
       {{"a.kicad_mod", "A"}, {"b.kicad_mod", "B"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("whole-folder");
    const fs::path folder = dir / "lib.pretty";
    if (!c.before.empty()) {
      fs::create_directory(folder);
      // Gives the folder group read and execute but nothing for others, so the later check can
      // tell that the replacement folder took these permissions over.
      fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
      for (const auto& [name, bytes] : c.before) WriteFile(folder / name, bytes);
    }
    const ino_t keptBefore = Inode(folder / "a.kicad_mod");
    {
      AtomicFileSet files;
      // The returned index ties the StageInFolder calls to this folder. Once committed, the folder
      // holds only the staged names, so old.kicad_mod and the .solvane- file go.
      const std::size_t staged = files.StageFolder(folder, ".kicad_mod");
      files.StageInFolder(staged, "a.kicad_mod", "A");
      files.StageInFolder(staged, "b.kicad_mod", "B");
      // Stages a plain file beside the folder in the same set, so the folder replacement and the
      // ordinary write go through one Commit.
      files.Stage(dir / "board.kicad_pcb", "board");
      files.Commit();
    }
    // For "a new folder" this gives four keys: board.kicad_pcb, lib.pretty/,
    // lib.pretty/a.kicad_mod and lib.pretty/b.kicad_mod.
    std::map<std::string, std::string> expected{{"board.kicad_pcb", "board"}, {"lib.pretty/", ""}};
    for (const auto& [name, bytes] : c.after) expected["lib.pretty/" + name] = bytes;
    EXPECT_EQ(Contents(dir), expected);
    // Runs only when a folder existed. In "changed footprints" the old bytes were "earlier A", so
    // a different inode is expected; in the two cases where a.kicad_mod was already "A", the inode
    // must stay.
    if (!c.before.empty()) {
      EXPECT_EQ(fs::status(folder).permissions(),
                fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec)
          << "the replaced folder's permissions";
      // A footprint with the same bytes is the same file under a new name.
      EXPECT_EQ(Inode(folder / "a.kicad_mod") == keptBefore, c.before.at("a.kicad_mod") == "A");
    }
  }
}

TEST(AtomicFileSet, AWholeFolderThatHoldsSomethingElseIsRefused) {
  struct Case {
    const char* name;
    // `make` puts something at the folder path. `why` is the text the error message carries after
    // the folder path.
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> make;
    std::string why;
  } const cases[] = {
      {"a link to a folder",
       [](const fs::path& folder, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, folder); },
       " is a link: it is replaced as a whole folder, never written through a link"},
      {"a file that is not a footprint",
       [](const fs::path& folder, const fs::path&) {
         // A valid footprint sits beside the foreign file, so the refusal comes from notes.txt
         // alone and not from an empty or broken folder.
         fs::create_directory(folder);
         WriteFile(folder / "a.kicad_mod", "A");
         WriteFile(folder / "notes.txt", "mine");
       },
       " holds notes.txt, which is not a .kicad_mod file: it is replaced as a whole folder, so it must hold "
       "nothing else"},
      {"a folder inside",
       [](const fs::path& folder, const fs::path&) { fs::create_directories(folder / "3d.kicad_mod"); },
       " holds 3d.kicad_mod, which is not a .kicad_mod file: it is replaced as a whole folder, so it must hold "
       "nothing else"},
      {"a file in its place",
       [](const fs::path& folder, const fs::path&) { WriteFile(folder, "a file"); }, " is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("whole-folder-refused");
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    // If a save wrote through the link, it would change this folder's file. The snapshot covers
    // `elsewhere` because Contents walks all of `dir`.
    WriteFile(elsewhere / "theirs.kicad_mod", "theirs");
    fs::create_directory(dir / "out");
    const fs::path folder = dir / "out" / "lib.pretty";
    c.make(folder, elsewhere);
    const auto before = Contents(dir);
    try {
      AtomicFileSet files;
      // Staged before the refused folder, so the check below also proves that this earlier file is
      // not written.
      files.Stage(dir / "out" / "board.kicad_pcb", "board");
      const std::size_t staged = files.StageFolder(folder, ".kicad_mod");
      files.StageInFolder(staged, "a.kicad_mod", "new");
      files.Commit();
      // Reaching this line means Commit succeeded, which this test counts as a failure.
      ADD_FAILURE() << "saved";
    } catch (const ConversionError& error) {
      // Whichever call throws, the message is the folder path framed by the case text. For "a file
      // in its place" it ends in ".../out/lib.pretty is not a folder".
      EXPECT_EQ(error.message(), "Nothing was saved: " + folder.string() + c.why);
    }
    EXPECT_EQ(Contents(dir), before) << "nothing written, nothing left behind";
  }
}

TEST(AtomicFileSet, LeftoversOfEarlierSavesGoBeforeTheSave) {
  const fs::path dir = MakeTempDir("leftovers");
  // From the expected result: .solvane-Ab12Cd, its "~" copy and the .solvane-XyZ789 folder with
  // its file are removed. .solvane-notes and .solvane-Ab12Cd.txt stay.
  WriteFile(dir / ".solvane-Ab12Cd", "a temporary file");
  WriteFile(dir / ".solvane-Ab12Cd~", "a backup");
  fs::create_directory(dir / ".solvane-XyZ789");
  WriteFile(dir / ".solvane-XyZ789" / "R1.kicad_mod", "a staged footprint");
  WriteFile(dir / ".solvane-notes", "not a name of ours");
  WriteFile(dir / ".solvane-Ab12Cd.txt", "not a name of ours either");
  WriteFile(dir / "keep.txt", "the user's");
  {
    AtomicFileSet files;
    // The save stages only amp.sch, yet the leftovers in the folder it writes into are still
    // removed.
    files.Stage(dir / "amp.sch", "sch");
    files.Commit();
  }
  EXPECT_EQ(Contents(dir), (std::map<std::string, std::string>{{".solvane-Ab12Cd.txt", "not a name of ours either"},
                                                               {".solvane-notes", "not a name of ours"},
                                                               {"amp.sch", "sch"},
                                                               {"keep.txt", "the user's"}}));
}

TEST(SaveJournal, ReadsWhatItWritesAndNothingCut) {
  // The second rename's names hold a line end and a space, so the journal format must keep such
  // names intact.
  const std::vector<JournalRename> renames = {{".solvane-AAAAAA", "amp.sch"}, {"with\nline end", "b c"}};
  const std::string text = JournalText(renames);
  const auto read = ParseJournal(text);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].from, "with\nline end");
  EXPECT_EQ((*read)[1].to, "b c");
  // Every strict prefix, from the empty text up to one byte short, must be rejected, so a journal
  // cut off while being written is never read as a shorter valid one.
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    EXPECT_FALSE(ParseJournal(text.substr(0, cut)).has_value()) << "cut at " << cut;
  }
  // The explicit length keeps the embedded NULs; built from the pointer alone, the string would
  // stop after "X".
  EXPECT_FALSE(ParseJournal(std::string("X\0a\0b\0END\0", 10)).has_value());
}

// A save that died among its renames (kill -9) left its journal; the next
// save into the folder finishes them before it does anything else.
TEST(SaveJournal, TheNextSaveFinishesAnInterruptedCommit) {
  struct Case {
    const char* name;
    int done;  // renames done before the process died
    bool complete;  // the journal was written to its end
  } const cases[] = {
      {"died before the first rename", 0, true},
      {"died after the old library was moved aside", 1, true},
      {"died after the new library was put in place", 2, true},
      {"died after every rename", 4, true},
      {"died while writing the journal", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("journal");
    fs::create_directory(dir / "lib.pretty");
    WriteFile(dir / "lib.pretty" / "R1.kicad_mod", "old R1");
    WriteFile(dir / "amp.sch", "old sch");
    WriteFile(dir / "amp.lib", "old lib");
    // Created empty beforehand, so the first rename moves the old library onto this existing empty
    // folder.
    fs::create_directory(dir / ".solvane-ASIDE0");  // reserved for the old library
    fs::create_directory(dir / ".solvane-STAGED");
    WriteFile(dir / ".solvane-STAGED" / "R2.kicad_mod", "new R2");
    WriteFile(dir / ".solvane-SCH000", "new sch");
    WriteFile(dir / ".solvane-LIB000", "new lib");
    const std::vector<JournalRename> renames = {{"lib.pretty", ".solvane-ASIDE0"},
                                                {".solvane-STAGED", "lib.pretty"},
                                                {".solvane-SCH000", "amp.sch"},
                                                {".solvane-LIB000", "amp.lib"}};
    // Performs the first `done` renames by hand. With done = 2, lib.pretty is now .solvane-ASIDE0,
    // the staged folder is lib.pretty, and amp.sch and amp.lib are still old.
    for (int i = 0; i < c.done; ++i) fs::rename(dir / renames[i].from, dir / renames[i].to);
    std::string journal = JournalText(renames);
    // Removing the last four bytes leaves a prefix of the journal, which the parser rejects, as
    // the test above shows.
    if (!c.complete) journal.resize(journal.size() - 4);
    WriteFile(dir / kJournalName, journal);
    {
      AtomicFileSet files;
      // An unrelated save into the same folder is what triggers the recovery.
      files.Stage(dir / "other.txt", "other");
      files.Commit();
    }
    // Neither expected map has a .solvane- entry or the journal, so after recovery the aside copy,
    // the staged leftovers and the journal are all gone.
    const std::map<std::string, std::string> renamed = {{"amp.lib", "new lib"},
                                                        {"amp.sch", "new sch"},
                                                        {"lib.pretty/", ""},
                                                        {"lib.pretty/R2.kicad_mod", "new R2"},
                                                        {"other.txt", "other"}};
    const std::map<std::string, std::string> earlier = {{"amp.lib", "old lib"},
                                                        {"amp.sch", "old sch"},
                                                        {"lib.pretty/", ""},
                                                        {"lib.pretty/R1.kicad_mod", "old R1"},
                                                        {"other.txt", "other"}};
    // A complete journal gives the new files whether 0, 1, 2 or all 4 renames were already done.
    // An unreadable journal leaves the earlier files and removes the rest.
    EXPECT_EQ(Contents(dir), c.complete ? renamed : earlier);
  }
}

TEST(AtomicFileSet, ASignalStopsTheSaveAndLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    bool beforeCommit;  // else before the next file
  } const cases[] = {{"between two files", false}, {"before the commit", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("signal");
    fs::create_directory(dir / "lib.pretty");
    WriteFile(dir / "lib.pretty" / "R1.kicad_mod", "old R1");
    WriteFile(dir / "amp.sch", "old sch");
    const auto before = Contents(dir);
    try {
      AtomicFileSet files;
      files.Stage(dir / "amp.sch", "new sch");
      const std::size_t staged = files.StageFolder(dir / "lib.pretty", ".kicad_mod");
      files.StageInFolder(staged, "R1.kicad_mod", "new R1");
      // Returns true while an AtomicFileSet exists; the check after the loop shows false once none
      // does.
      EXPECT_TRUE(StopSaveFromSignal(SIGTERM)) << "a save is in progress";
      // In the "between two files" case this Stage is the call that throws. In the other case,
      // Commit throws.
      if (!c.beforeCommit) files.Stage(dir / "amp.lib", "new lib");
      files.Commit();
      ADD_FAILURE() << "saved";
    } catch (const SaveInterrupted& stop) {
      EXPECT_EQ(stop.signal(), SIGTERM);
    }
    // Called once the set is destroyed, before the next case stages anything.
    ForgetSaveStop();
    // Neither the old amp.sch nor the old R1 changed, and no amp.lib or staged file is left.
    EXPECT_EQ(Contents(dir), before);
  }
  EXPECT_FALSE(StopSaveFromSignal(SIGTERM)) << "no save is in progress";
}

TEST(AtomicFileSet, MissingFoldersAreMadeAndGoAgainWhenTheSaveFails) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed save" : "save");
    const fs::path dir = MakeTempDir("missing-folders");
    const fs::path out = dir / "a" / "b";
    WriteFile(dir / "file", "a file");
    try {
      AtomicFileSet files;
      files.CreateDirectories(out);
      // Does not throw even though the parent is a file. The path is not listed as created, and
      // the error surfaces only when a file is staged below it.
      files.CreateDirectories(dir / "file" / "below");  // below a file: left to the save to report
      // Lists only the folders that were actually made, outermost first: dir/a, then dir/a/b.
      EXPECT_EQ(files.CreatedDirectories(), (std::vector<fs::path>{dir / "a", out}));
      files.Stage(out / "amp.sch", "sch");
      if (fails) files.Stage(dir / "file" / "below" / "amp.lib", "lib");
      files.Commit();
      EXPECT_FALSE(fails);
    } catch (const ConversionError& error) {
      EXPECT_TRUE(fails);
      EXPECT_EQ(error.message(), "Cannot create file " + (dir / "file" / "below" / "amp.lib").string() +
                                     ": Not a directory");
    }
    EXPECT_EQ(fs::exists(out / "amp.sch"), !fails);
    // After a failed save, the outermost created folder is gone too, not just amp.sch.
    EXPECT_EQ(fs::exists(dir / "a"), !fails);
  }
}

// Another process holds the lock of the folder: a save waits for it, and
// gives up with a message when it would wait too long.
TEST(FolderLock, ASaveWaitsForTheConversionThatHoldsTheFolder) {
  struct Case {
    const char* name;
    // The first case waits 30 s for a 300 ms hold and saves. The second waits 200 ms for a 1000 ms
    // hold and gives up.
    std::chrono::milliseconds wait;
    int holdMilliseconds;
    bool saved;
  } const cases[] = {
      {"released in time", std::chrono::seconds(30), 300, true},
      {"held too long", std::chrono::milliseconds(200), 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("folder-lock");
    int ready[2];
    // The pipe makes the parent wait until the child holds the lock; without it the parent could
    // lock first and save without waiting.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      const int fd = ::open((dir / ".solvane-lock").c_str(), O_RDWR | O_CREAT, 0666);
      const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
      const char byte = locked ? 'L' : 'x';
      // The child reports 'L' or 'x' through the pipe, sleeps for the hold time and leaves with
      // _exit, so no atexit handlers or static destructors run in the forked copy.
      if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
      ::usleep(static_cast<useconds_t>(c.holdMilliseconds) * 1000);
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 'L');
    try {
      // The constructor argument is how long the save waits for the lock before refusing.
      AtomicFileSet files(c.wait);
      files.Stage(dir / "amp.sch", "sch");
      files.Commit();
      EXPECT_TRUE(c.saved);
    } catch (const ConversionError& error) {
      EXPECT_FALSE(c.saved);
      EXPECT_EQ(error.message(), "Nothing was saved: another conversion is saving into " + dir.string());
    }
    int status = 0;
    ::waitpid(holder, &status, 0);
    // Checked after waitpid, so the child has exited and released its lock by this point.
    EXPECT_EQ(fs::exists(dir / "amp.sch"), c.saved);
    if (c.saved) {
      EXPECT_FALSE(fs::exists(dir / ".solvane-lock")) << "the lock file goes with the save that held it last";
    }
  }
}

}  // namespace
}  // namespace solvane

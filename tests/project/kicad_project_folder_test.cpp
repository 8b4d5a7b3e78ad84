// The KiCad 6 project in a folder that holds other things: the library
// tables keep their entries, projects keep their own libraries whatever their
// names, what cannot be replaced safely is refused, and texts KiCad cannot
// read are cut with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "conversion.h"
#include "conversion_error.h"
#include "fake_host.h"
#include "golden.h"
#include "kicad_line_limit.h"
#include "kicad_project.h"

namespace solvane {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::MakeTempDir;
using testing::ReadBytes;
using testing::SourcePath;

// Writes the bytes unchanged in binary mode. The temporary stream closes the file before this
// statement ends.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The preamp example converted as project `name` (its board named alike)
// into `folder`, with the KiCad project; the host's warnings are kept.
struct Saved {
  // Save's result together with the warnings the host received during Save only.
  SaveResult result;
  std::vector<std::string> warnings;
};

// Converts the schematic and the board into one folder under one base name, with writeKicadProject
// set. The warnings are cleared after Convert, so `warnings` holds only what Save reported. A
// ConversionError from either call reaches the caller.
Saved SaveProject(const fs::path& folder, const std::string& name, const fs::path& schematic = SourcePath("examples/preamp/preamp.s01"),
                  const fs::path& pcb = SourcePath("examples/preamp/preamp.pcb")) {
  FakeHost host;
  Conversion conversion(host);
  ConversionInputs& in = conversion.inputs();
  in.schematicFile = schematic;
  in.projectName = name + ".pro";
  in.projectDirectory = folder;
  in.pcbFile = pcb;
  in.pcbName = name + ".brd";
  in.pcbDirectory = folder;
  in.writeKicadProject = true;
  conversion.Convert();
  host.warnings.clear();
  Saved saved;
  saved.result = conversion.Save();
  saved.warnings = host.warnings;
  return saved;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Splits on '\n' only, so a '\r' before it would stay at the end of the line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The library ids of a schematic's placed symbols and of a board's footprints.
std::vector<std::string> LibraryNicknames(const std::string& text, const std::string& key) {
  std::vector<std::string> nicknames;
  for (const std::string& line : LinesOf(text)) {
    // Looks for the key followed by a space and a quote, for example `(lib_id "`. Only the first
    // match on each line is taken.
    const std::size_t at = line.find(key + " \"");
    if (at == std::string::npos) continue;
    // The +2 skips the space and the quote. For example, `(lib_id "preamp:R")` yields "preamp".
    // Without a ':' after the quote, find returns npos and the rest of the line is taken.
    const std::size_t start = at + key.size() + 2;
    nicknames.push_back(line.substr(start, line.find(':', start) - start));
  }
  // Sorted and deduplicated, so a file that uses a single library gives a one-element list.
  std::sort(nicknames.begin(), nicknames.end());
  nicknames.erase(std::unique(nicknames.begin(), nicknames.end()), nicknames.end());
  return nicknames;
}

// A user table with a leading comment line and an entry of its own. The save must keep both and
// add the project's entry before the closing parenthesis.
constexpr const char* kUserSymbols =
    "# my parts come first\n"
    "(sym_lib_table\n"
    "  (lib (name \"MyParts\")(type \"KiCad\")(uri \"/home/me/MyParts.kicad_sym\")(options \"\")(descr \"mine\"))\n"
    "  (lib (name \"other\")(type \"KiCad\")(uri \"${KIPRJMOD}/other.kicad_sym\")(options \"\")(descr \"\"))\n"
    ")\n";
// This table already holds the project's own "preamp" entry, so the save must leave it byte for
// byte as it is.
constexpr const char* kUserFootprints =
    "(fp_lib_table\n"
    "  (lib (name \"preamp\")(type \"KiCad\")(uri \"${KIPRJMOD}/preamp.pretty\")(options \"\")(descr \"\"))\n"
    "  (lib (name \"MyFootprints\")(type \"KiCad\")(uri \"/home/me/My.pretty\")(options \"\")(descr \"\"))\n"
    ")\n";

TEST(KicadProjectFolder, TheTablesKeepEveryOtherEntry) {
  const fs::path dir = MakeTempDir("tables-kept");
  WriteFile(dir / "sym-lib-table", kUserSymbols);
  WriteFile(dir / "fp-lib-table", kUserFootprints);
  // On the second run the save finds its entry already in the table. It must not add it twice or
  // change anything.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const Saved saved = SaveProject(dir, "preamp");
    EXPECT_EQ(saved.warnings, std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(dir / "sym-lib-table"),
              "# my parts come first\n"
              "(sym_lib_table\n"
              "  (lib (name \"MyParts\")(type \"KiCad\")(uri \"/home/me/MyParts.kicad_sym\")(options \"\")(descr "
              "\"mine\"))\n"
              "  (lib (name \"other\")(type \"KiCad\")(uri \"${KIPRJMOD}/other.kicad_sym\")(options \"\")(descr \"\"))\n"
              "  (lib (name \"preamp\")(type \"KiCad\")(uri \"${KIPRJMOD}/preamp.kicad_sym\")(options \"\")(descr "
              "\"\"))\n"
              ")\n");
    EXPECT_EQ(ReadBytes(dir / "fp-lib-table"), kUserFootprints) << "the project's own entry, as it was";
  }
}

// Two projects whose names Windows-1252 cannot hold, and two whose names
// clean up alike, converted one after the other into one folder: each keeps
// libraries of its own, and its files point at them.
TEST(KicadProjectFolder, EachProjectKeepsItsOwnLibraries) {
  struct Case {
    const char* name;
    std::string first;
    std::string second;
    std::string firstNickname;
    std::string secondNickname;
    bool warned;  // the second project was told its nickname
  } const cases[] = {
      {"two CJK names", "\xE7\x94\xB5\xE8\xB7\xAF", "\xE5\x9B\x9E\xE8\xB7\xAF", "\xE7\x94\xB5\xE8\xB7\xAF",
       "\xE5\x9B\x9E\xE8\xB7\xAF", false},
      {"names that clean up alike", "a:b", "a_b", "a_b", "a_b_2", true},
      {"the same the other way round", "a_b", "a:b", "a_b", "a_b_2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("own-libraries");
    // The first project's symbol library is read here, so later saves of the other project can be
    // shown not to touch it.
    SaveProject(dir, c.first);
    const std::string firstSymbols = ReadBytes(dir / (c.firstNickname + ".kicad_sym"));
    // When the names clean up alike, the second project gets the "_2" nickname and a warning that
    // tells it so.
    const Saved second = SaveProject(dir, c.second);
    EXPECT_EQ(second.warnings.empty(), !c.warned);
    // Again: each finds its own entry.
    const Saved firstAgain = SaveProject(dir, c.first);
    const Saved secondAgain = SaveProject(dir, c.second);
    EXPECT_EQ(firstAgain.warnings, std::vector<std::string>{});
    EXPECT_EQ(secondAgain.warnings.size(), second.warnings.size());
    EXPECT_EQ(ReadBytes(dir / (c.firstNickname + ".kicad_sym")), firstSymbols);
    for (const auto& [project, nickname] :
         std::vector<std::pair<std::string, std::string>>{{c.first, c.firstNickname}, {c.second, c.secondNickname}}) {
      // Every placed symbol and every footprint must name the project's own nickname and no other.
      EXPECT_EQ(LibraryNicknames(ReadBytes(dir / (project + ".kicad_sch")), "(lib_id"),
                std::vector<std::string>{nickname});
      EXPECT_EQ(LibraryNicknames(ReadBytes(dir / (project + ".kicad_pcb")), "(footprint"),
                std::vector<std::string>{nickname});
      EXPECT_TRUE(fs::exists(dir / (nickname + ".kicad_sym")));
      EXPECT_TRUE(fs::exists(dir / (nickname + ".pretty") / "R1.kicad_mod"));
      // Both library tables must hold an entry for each nickname.
      for (const char* table : {"sym-lib-table", "fp-lib-table"}) {
        EXPECT_NE(ReadBytes(dir / table).find("(name \"" + nickname + "\")"), std::string::npos) << table;
      }
    }
  }
}

// What the save must not replace blindly: nothing at all is written, and the
// message says why.
TEST(KicadProjectFolder, WhatCannotBeReplacedSafelyIsRefused) {
  // `make` builds the obstacle inside dir. `inputInFootprints` makes the board input a file inside
  // the footprint folder that would be replaced.
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    std::string message;  // after "Nothing was saved: <dir>/"
    bool inputInFootprints = false;
  } const cases[] = {
      {"the footprint library is a link",
       [](const fs::path& dir) {
         fs::create_directory(dir / "shared.pretty");
         // The link leads to an existing folder, so it is a working directory link, and it is
         // still refused.
         fs::create_directory_symlink(dir / "shared.pretty", dir / "out" / "preamp.pretty");
       },
       "out/preamp.pretty is a link: it is replaced as a whole folder, never written through a link"},
      {"the footprint library holds something else",
       [](const fs::path& dir) {
         fs::create_directory(dir / "out" / "preamp.pretty");
         WriteFile(dir / "out" / "preamp.pretty" / "README", "mine");
       },
       "out/preamp.pretty holds README, which is not a .kicad_mod file: it is replaced as a whole folder, so it "
       "must hold nothing else"},
      {"a table KiCad would not read", [](const fs::path& dir) { WriteFile(dir / "out" / "sym-lib-table", "(oops"); },
       "out/sym-lib-table is not a library table (sym_lib_table) that KiCad reads; it is left as it is"},
      {"a table linked to nothing",
       [](const fs::path& dir) { fs::create_symlink(dir / "nowhere", dir / "out" / "fp-lib-table"); },
       "out/fp-lib-table is a link that leads to no file; the library table is written through the link"},
      {"an input in the footprint library",
       [](const fs::path& dir) {
         fs::create_directory(dir / "out" / "preamp.pretty");
         // A copy of the board input is placed inside the footprint folder and then used as the
         // input itself.
         fs::copy_file(SourcePath("examples/preamp/preamp.pcb"), dir / "out" / "preamp.pretty" / "R1.kicad_mod");
       },
       "out/preamp.pretty would overwrite the input " + std::string("@/out/preamp.pretty/R1.kicad_mod"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeTempDir("refused");
    fs::create_directory(dir / "out");
    c.make(dir);
    std::vector<std::string> before;
    // Every path is listed before the save. Comparing with the list afterwards shows nothing was
    // created or removed; contents are not compared.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) before.push_back(entry.path().string());
    // Joining with dir turns "out/..." into the full path the error is expected to name.
    std::string message = "Nothing was saved: " + (dir / c.message).string();
    // The '@' in the expected message becomes dir's full path, since the error names the input by
    // its absolute path.
    if (const std::size_t at = message.find('@'); at != std::string::npos) message.replace(at, 1, dir.string());
    try {
      if (c.inputInFootprints) {
        SaveProject(dir / "out", "preamp", SourcePath("examples/preamp/preamp.s01"),
                    dir / "out" / "preamp.pretty" / "R1.kicad_mod");
      } else {
        SaveProject(dir / "out", "preamp");
      }
      // Reached only when Save raised no error.
      ADD_FAILURE() << "saved";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.message(), message);
    }
    std::vector<std::string> after;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) after.push_back(entry.path().string());
    EXPECT_EQ(after, before);
  }
}

// A table that is a link is updated where the link leads; the link stays.
TEST(KicadProjectFolder, ATableThatIsALinkIsWrittenThroughIt) {
  const fs::path dir = MakeTempDir("table-link");
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "shared");
  WriteFile(dir / "shared" / "sym-lib-table", kUserSymbols);
  // A relative link target, resolved from out/, so it leads to shared/sym-lib-table.
  fs::create_symlink("../shared/sym-lib-table", dir / "out" / "sym-lib-table");
  const Saved saved = SaveProject(dir / "out", "preamp");
  EXPECT_TRUE(fs::is_symlink(dir / "out" / "sym-lib-table"));
  const std::string table = ReadBytes(dir / "shared" / "sym-lib-table");
  EXPECT_TRUE(table.starts_with("# my parts come first\n")) << table;
  EXPECT_NE(table.find("(name \"preamp\")"), std::string::npos) << table;
  // writtenFiles must list the canonical path of the file the link leads to, not the path of the
  // link.
  EXPECT_NE(std::find(saved.result.writtenFiles.begin(), saved.result.writtenFiles.end(),
                      fs::canonical(dir / "shared" / "sym-lib-table")),
            saved.result.writtenFiles.end());
}

// A value of 400,000 bytes in three-byte characters would make lines pcbnew
// refuses: it is cut in every KiCad file, with one warning that counts it.
TEST(KicadProjectFolder, TextsLongerThanKicadReadsAreCutWithAWarning) {
  const fs::path dir = MakeTempDir("long-texts");
  std::string value;
  // 400,000 three-byte characters make 1,200,000 bytes, which is more than the 999,999 the warning
  // names.
  for (int i = 0; i < 400'000; ++i) value += '\x80';  // the euro sign
  // A minimal board: one component whose value is the third quoted field, and one pad.
  WriteFile(dir / "long.pcb", ";Tango-PCB\r\nBoard 0 0 10000 8000\r\nComp \"R1\" \"RES\" \"" + value +
                                  "\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\nPad RD 60 60 30 TOP THRU \"1\" 2000 2500 4 1\r\n");
  FakeHost host;
  Conversion conversion(host);
  ConversionInputs& in = conversion.inputs();
  in.pcbFile = dir / "long.pcb";
  in.pcbName = "long.brd";
  in.pcbDirectory = dir;
  in.writeKicadProject = true;
  conversion.Convert();
  // Cleared so that only the warnings of Save are checked.
  host.warnings.clear();
  conversion.Save();
  // The value on the board and in the library's footprint.
  EXPECT_EQ(host.warnings, std::vector<std::string>{TextsCutWarning(2)});
  for (const fs::path& file : {dir / "long.kicad_pcb", dir / "long.pretty" / "R1.kicad_mod"}) {
    const std::string text = ReadBytes(file);
    // Every line of both files must fit the limit.
    for (const std::string& line : LinesOf(text)) EXPECT_LE(line.size(), kicad::kKicadMaxLineBytes) << file;
    // Cutting keeps the value's opening quote and its first characters.
    EXPECT_NE(text.find("\"\xE2\x82\xAC\xE2\x82\xAC"), std::string::npos) << "the value's start is kept";
  }
  // Fixes the warning's exact wording for a count of 2.
  EXPECT_EQ(TextsCutWarning(2),
            "2 texts were longer than KiCad reads on one line (999999 bytes): the KiCad files hold them cut to 100000 "
            "bytes");
}

}  // namespace
}  // namespace solvane

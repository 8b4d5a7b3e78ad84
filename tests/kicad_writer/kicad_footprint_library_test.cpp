// The project's footprint library (.pretty) and its small files: the names
// of its footprints, the library nickname, the library tables, the project
// file, and the footprints themselves against golden .kicad_mod files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kicad_footprint_library.h"
#include "kicad_pcb_writer.h"
#include "kicad_project_files.h"
#include "pcb_conversion_fixture.h"
#include "windows1252.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

// Tests the project's KiCad footprint library and the small project files written beside it. Each
// board reference becomes a legal footprint name, unique in any case, that serves as both the
// library id and the .kicad_mod file name. A project name becomes one library nickname, which
// fp-lib-table and sym-lib-table point at under ${KIPRJMOD}. The .kicad_pro file is KiCad's
// template with only its filename line changed. The footprints of converted boards are checked
// against golden files and against the board's own footprints, which name them by library id once
// a library name is set.
TEST(FootprintNames, AReferenceIsMadeLegalInALibraryIdAndAsAFileName) {
  struct Case {
    const char* name;
    std::string reference;  // Windows-1252
    std::string legal;
  } const cases[] = {
      {"plain", "R1", "R1"},
      {"space and dot kept", "U 1.a", "U 1.a"},
      {"library separator", "A:B", "A_B"},
      {"path separators", "a/b\\c", "a_b_c"},
      {"quote and angle brackets", "\"<x>\"", "__x__"},
      {"variable and percent", "${P}%", "_{P}_"},
      {"characters Windows refuses", "a|b?c*", "a_b_c_"},
      {"controls", std::string("a\tb\nc\x01") + std::string(1, '\0') + "\x7F", "a_b_c___"},
      {"undefined Windows-1252 bytes", "x\x81\x8D\x8F\x90\x9D", "x_____"},
      {"letters of Windows-1252 kept", "R\xE9sist\xEAncia\x80", "R\xE9sist\xEAncia\x80"},
      {"empty", "", "_"},
      {"dot", ".", "_"},
      {"dot dot", "..", "_."},
      {"leading dot", ".hidden", "_hidden"},
      {"device name", "con", "con_"},
      {"device name before a dot", "NUL.x", "NUL_.x"},
      {"device name with a number", "Com1", "Com1_"},
      {"device name and spaces", "AUX .x", "AUX _.x"},
      {"no device name", "COM10", "COM10"},
      {"no device name either", "CONN", "CONN"},
      {"cut to the longest name", std::string(70, 'x'), std::string(kicad::kMaxFootprintNameBytes, 'x')},
  };
  // Each illegal byte becomes one "_" and the name keeps its length, apart from these rules: a
  // leading "." becomes "_"; a Windows device name, matched in any case and before trailing blanks
  // or a dot, gets "_" after it, as in "AUX .x" to "AUX _.x"; a long name is cut to
  // kMaxFootprintNameBytes. ".." becomes "_." because only its first dot leads.
  for (const Case& c : cases) EXPECT_EQ(kicad::LegalFootprintName(c.reference), c.legal) << c.name;
}

// The first footprint with a name keeps it, and a later one equal to it in any case gets the next
// free "_N". Every name the list holds is reserved before suffixes are given: in {"R1", "r1",
// "R1_2"}, "r1" skips "_2", which the third footprint holds, and becomes "r1_3".
TEST(FootprintNames, NamesAreUniqueIgnoringCaseAndOnlyRepeatsChange) {
  struct Case {
    const char* name;
    std::vector<std::string_view> references;
    std::vector<std::string> names;
  } const cases[] = {
      {"distinct", {"R1", "C1", "FP1"}, {"R1", "C1", "FP1"}},
      {"same name", {"R1", "R1", "R1"}, {"R1", "R1_2", "R1_3"}},
      {"case differs", {"R1", "r1"}, {"R1", "r1_2"}},
      {"Windows-1252 case differs", {"\xE9", "\xC9", "\x9A", "\x8A"}, {"\xE9", "\xC9_2", "\x9A", "\x8A_2"}},
      {"a suffix another footprint has is skipped", {"R1", "r1", "R1_2"}, {"R1", "r1_3", "R1_2"}},
      {"the same after fixing", {"A:B", "A/B", "a_b"}, {"A_B", "A_B_2", "a_b_3"}},
      {"repeats go on from the last number taken", {"R1", "R1", "R1_3", "R1", "r1"},
       {"R1", "R1_2", "R1_3", "R1_4", "r1_5"}},
      {"none", {}, {}},
  };
  // The comparison uses the fixed names, so "A:B" and "A/B" collide as "A_B", and the order of the
  // results follows the order of the references.
  for (const Case& c : cases) EXPECT_EQ(kicad::FootprintItemNames(c.references), c.names) << c.name;
}

// The nickname is UTF-8, so letters of any script stay whole. Each control character becomes one
// "_", and so does each two-byte C1 control: "a\tb\x7F\xC2\x81\xC2\x9F" gives "a", "_", "b" and
// then three "_" for DEL and the two C1 characters.
TEST(ProjectFiles, AProjectNameBecomesOneLibraryNickname) {
  struct Case {
    const char* name;
    std::string project;   // UTF-8
    std::string nickname;  // UTF-8
  } const cases[] = {
      {"plain", "amp", "amp"},
      {"spaces, dots and letters kept", "Pr\xC3\xA9 amp.v2", "Pr\xC3\xA9 amp.v2"},
      {"any script kept", "\xE7\x94\xB5\xE8\xB7\xAF", "\xE7\x94\xB5\xE8\xB7\xAF"},
      {"library separator", "a:b", "a_b"},
      {"backslash and slash", "a\\b/c", "a_b_c"},
      {"variable", "${HOME}", "_{HOME}"},
      {"controls, C1 controls included", "a\tb\x7F\xC2\x81\xC2\x9F", "a_b___"},
      {"empty", "", "_"},
      {"a nickname is its own nickname", "a_b", "a_b"},
  };
  for (const Case& c : cases) {
    // The second check feeds the nickname back in, so fixing a name twice changes nothing.
    EXPECT_EQ(kicad::LibraryNickname(c.project), c.nickname) << c.name;
    EXPECT_EQ(kicad::LibraryNickname(c.nickname), c.nickname) << c.name;
  }
}

// Both tables hold a single lib entry whose uri is the project folder, ${KIPRJMOD}, followed by
// the nickname and the library's extension.
TEST(ProjectFiles, LibraryTablesNameTheProjectsOwnLibraries) {
  EXPECT_EQ(kicad::WriteSymbolLibraryTable("amp"),
            "(sym_lib_table\n"
            "  (lib (name \"amp\")(type \"KiCad\")(uri \"${KIPRJMOD}/amp.kicad_sym\")(options \"\")(descr \"\"))\n"
            ")\n");
  // The nickname here is fixed from the name passed in, so ":" becomes "_", and the quotes are
  // escaped with a backslash both in the name and in the uri.
  EXPECT_EQ(kicad::WriteFootprintLibraryTable("amp"),
            "(fp_lib_table\n"
            "  (lib (name \"amp\")(type \"KiCad\")(uri \"${KIPRJMOD}/amp.pretty\")(options \"\")(descr \"\"))\n"
            ")\n");
  // The nickname and the library's file name, quoted.
  EXPECT_EQ(kicad::WriteFootprintLibraryTable("Pr\xC3\xA9:\"amp\""),
            "(fp_lib_table\n"
            "  (lib (name \"Pr\xC3\xA9_\\\"amp\\\"\")(type \"KiCad\")"
            "(uri \"${KIPRJMOD}/Pr\xC3\xA9_\\\"amp\\\".pretty\")(options \"\")(descr \"\"))\n"
            ")\n");
}

TEST(ProjectFiles, TheProjectFileIsKicadsTemplateWithItsOwnName) {
  const std::string amp = kicad::WriteKicadProjectFile("amp");
  EXPECT_EQ(amp, ReadBytes(TestDataPath("kicad_project/amp.kicad_pro")));
  struct Case {
    const char* name;
    std::string project;
    const char* line;
  } const cases[] = {
      {"plain", "amp", "    \"filename\": \"amp.kicad_pro\","},
      {"UTF-8", "Pr\xC3\xA9-amp \xE2\x82\xAC", "    \"filename\": \"Pr\xC3\xA9-amp \xE2\x82\xAC.kicad_pro\","},
      {"quote and backslash", "a\"b\\c", "    \"filename\": \"a\\\"b\\\\c.kicad_pro\","},
      {"controls", "a\tb\x1F", "    \"filename\": \"a\\u0009b\\u001f.kicad_pro\","},
  };
  for (const Case& c : cases) {
    const std::string file = kicad::WriteKicadProjectFile(c.project);
    EXPECT_NE(file.find(std::string("\n") + c.line + "\n"), std::string::npos) << c.name << "\n" << file;
    // Everything else is the template's.
    std::string rest = file;
    // Putting amp's filename line back must give the template byte for byte, which proves that no
    // other line depends on the project name.
    rest.replace(rest.find(c.line), std::string_view(c.line).size(), "    \"filename\": \"amp.kicad_pro\",");
    EXPECT_EQ(rest, amp) << c.name;
  }
}

// The records of one of the examples, converted.
class ExampleLibrary {
 public:
  // pcbName is set before ConvertText, since the conversion reads it as part of its inputs.
  explicit ExampleLibrary(const std::string& example) {
    conversion_.inputs.pcbName = example + ".brd";
    conversion_.ConvertText(ReadBytes(SourcePath("examples/" + example + "/" + example + ".pcb")));
  }
  const BoardRecords& records() const { return conversion_.result.records; }

 private:
  PcbConversion conversion_;
};

// Default options give no library name. The footprints come in the order of the components and
// then the free pads, which is why FP1 is last. SameDirectory compares the written folder with the
// golden .pretty folder.
TEST(FootprintLibrary, ThePreampLibraryIsItsGoldenFiles) {
  const ExampleLibrary preamp("preamp");
  const fs::path dir = MakeTempDir("preamp-pretty");
  const std::vector<kicad::LibraryFootprint> library = kicad::WriteKicadFootprintLibrary(preamp.records(), {});
  std::vector<std::string> references;
  for (const kicad::LibraryFootprint& item : library) {
    references.push_back(item.reference);
    std::ofstream(dir / (item.name + ".kicad_mod"), std::ios::binary) << item.text;
  }
  EXPECT_EQ(references, (std::vector<std::string>{"R1", "C1", "U1", "H1", "FP1"}));
  EXPECT_TRUE(SameDirectory(TestDataPath("kicad_footprints/preamp.pretty"), dir));
}

// Which lines of `text` hold `piece`.
std::vector<std::string> LinesWith(const std::string& text, std::string_view piece) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(piece) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The references "R1" and "r1" differ only in case, so only one of them can keep its name in a
// library.
TEST(FootprintLibrary, TheBoardNamesItsFootprintsByTheLibrarysNames) {
  PcbConversion conversion;
  conversion.inputs.pcbName = "amp.brd";
  // Two components whose references differ only in case, one with a ":".
  conversion.ConvertRecords(
      "Board 0 0 10000 8000\r\n"
      "Comp \"R1\" \"RES\" \"10k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n"
      "Comp \"r1\" \"RES\" \"1k\" \"\" \"\" 4000 2500 0 0 0 0 2 0\r\n"
      "Comp \"J:1\" \"CON\" \"\" \"\" \"\" 6000 2500 0 0 0 0 3 0\r\n"
      "Pad RD 60 60 30 TOP THRU \"1\" 2000 2500 4 1\r\n"
      "Pad RD 60 60 30 TOP THRU \"1\" 4000 2500 4 2\r\n"
      "Pad RD 60 60 30 TOP THRU \"1\" 6000 2500 4 3\r\n"
      "Pad RD 60 60 30 TOP THRU \"T\" 8000 2500 0 0\r\n");
  const BoardRecords& records = conversion.result.records;
  KicadPcbOptions options;
  const std::string unnamed = WriteKicadPcb(records, options);
  options.libraryName = "my:amp";
  const std::string named = WriteKicadPcb(records, options);
  // Without a library name, a footprint's id is its legal reference alone, so "r1" keeps its name
  // and "J:1" becomes "J_1" with no suffix.
  EXPECT_EQ(LinesWith(unnamed, "(footprint "),
            (std::vector<std::string>{"  (footprint \"R1\" (layer \"F.Cu\")", "  (footprint \"r1\" (layer \"F.Cu\")",
                                      "  (footprint \"J_1\" (layer \"F.Cu\")", "  (footprint \"FP1\" (layer \"F.Cu\")"}));
  // With "my:amp", each id is the nickname "my_amp" followed by the library item name, so "r1"
  // points at "r1_2".
  EXPECT_EQ(LinesWith(named, "(footprint "),
            (std::vector<std::string>{"  (footprint \"my_amp:R1\" (layer \"F.Cu\")",
                                      "  (footprint \"my_amp:r1_2\" (layer \"F.Cu\")",
                                      "  (footprint \"my_amp:J_1\" (layer \"F.Cu\")",
                                      "  (footprint \"my_amp:FP1\" (layer \"F.Cu\")"}));
  // Only the library ids differ.
  std::string renamed = named;
  // Erasing the 7 bytes of "my_amp:" just after the opening quote turns each library id back into
  // a bare item name.
  for (std::size_t at; (at = renamed.find("\"my_amp:")) != std::string::npos;) renamed.erase(at + 1, 7);
  const std::size_t r1 = renamed.find("(footprint \"r1_2\"");
  ASSERT_NE(r1, std::string::npos);
  // "(footprint \"" is 12 bytes and "r1" adds 2, so the 2 bytes erased from offset 14 are the "_2"
  // suffix, which leaves the unnamed board's text.
  renamed.erase(r1 + 14, 2);
  EXPECT_EQ(renamed, unnamed);

  // The library holds the same footprints under the same names, without nets.
  const std::vector<kicad::LibraryFootprint> library = kicad::WriteKicadFootprintLibrary(records, options);
  std::vector<std::string> names;
  for (const kicad::LibraryFootprint& item : library) {
    names.push_back(item.reference + " " + item.name);
    // Library footprints hold no net, while the board text holds net "N-4", as the last check
    // shows.
    EXPECT_EQ(item.text.find("(net "), std::string::npos) << item.name;
    EXPECT_TRUE(item.text.starts_with("(footprint \"" + item.name +
                                      "\" (version 20211014) (generator solvane)\n  (layer \"F.Cu\")\n"))
        << item.text;
  }
  // The reference "J:1" keeps its ":" while the item name has it fixed to "J_1".
  EXPECT_EQ(names, (std::vector<std::string>{"R1 R1", "r1 r1_2", "J:1 J_1", "FP1 FP1"}));
  EXPECT_NE(named.find("(net 1 \"N-4\")"), std::string::npos);
}

// When noReferenceNames is set, the reference text in the library footprint is hidden just as it
// is on the board, and the value text stays shown.
TEST(FootprintLibrary, TextsAreHiddenAsOnTheBoard) {
  const ExampleLibrary preamp("preamp");
  KicadPcbOptions options;
  options.noReferenceNames = true;
  const std::vector<kicad::LibraryFootprint> library = kicad::WriteKicadFootprintLibrary(preamp.records(), options);
  ASSERT_FALSE(library.empty());
  EXPECT_EQ(LinesWith(library.front().text, "(fp_text "),
            (std::vector<std::string>{"  (fp_text reference \"R1\" (at 0 6.35) (layer \"F.SilkS\") hide",
                                      "  (fp_text value \"10k\" (at 0 -6.35) (layer \"F.SilkS\")"}));
}

}  // namespace
}  // namespace solvane::testing

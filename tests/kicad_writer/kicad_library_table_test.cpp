// The project's entry in library tables that hold other entries: how a table
// is read, which nickname the project takes, and what merging keeps.
#include "kicad_library_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace solvane::kicad {
namespace {

// A table as KiCad 6 writes one, with a user's library and a comment.
constexpr std::string_view kUserTable =
    "# my own parts first\n"
    "(sym_lib_table\n"
    "  (lib (name \"MyParts\")(type \"KiCad\")(uri \"/home/me/MyParts.kicad_sym\")(options \"\")(descr \"mine\"))\n"
    "  (lib (name amp)(type KiCad)(uri ${KIPRJMOD}/amp.kicad_sym)(options \"\")(descr \"\"))\n"
    ")\n";

// Checks the three steps a writer takes with an existing library table. ParseLibraryTable reads
// entries with their byte offsets. ChooseLibraryNickname picks the project's nickname against one
// or more parsed tables. MergeLibraryTable rewrites the text around the parsed offsets. Choosing
// and merging both work from a parsed table, so each test parses first and dereferences the
// optional only for texts that parse. The cases pin down what counts as a table, when a nickname
// is free, and that merging touches only the project's entry.
TEST(LibraryTable, ReadsEntriesAsKicadDoes) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> names;  // empty with `valid` false: not such a table
    bool valid = true;
  } const cases[] = {
      {"quoted and bare texts, a comment", std::string(kUserTable), {"MyParts", "amp"}},
      {"escaped quote", "(sym_lib_table (lib (name \"a\\\"b\")(uri \"x\")))", {"a\"b"}},
      {"a version list and an empty list", "(sym_lib_table\n  (version 7)\n  ()\n  (lib (name \"x\"))\n)\n", {"x"}},
      {"no entries", "(sym_lib_table\n)\n", {}},
      {"the other kind of table", "(fp_lib_table\n)\n", {}, false},
      {"cut short", "(sym_lib_table\n  (lib (name \"x\")", {}, false},
      {"an open quote", "(sym_lib_table (lib (name \"x)))", {}, false},
      {"not a table", "hello", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LibraryTable> table = ParseLibraryTable(c.text, LibraryTableKind::Symbol);
    // A failed parse of a good table, or a successful parse of a bad one, ends the test here,
    // because the checks below dereference the result.
    ASSERT_EQ(table.has_value(), c.valid);
    if (!table) continue;
    std::vector<std::string> names;
    for (const LibraryTableEntry& entry : table->entries) names.push_back(entry.name);
    EXPECT_EQ(names, c.names);
    // close is the offset of the table's own closing parenthesis, found even when there are no
    // entries; a merged new entry is inserted before it.
    EXPECT_EQ(c.text[table->close], ')');
  }
  const LibraryTable user = *ParseLibraryTable(kUserTable, LibraryTableKind::Symbol);
  EXPECT_EQ(user.entries[0].uri, "/home/me/MyParts.kicad_sym");
  EXPECT_EQ(user.entries[0].descr, "mine");
  // Bare and quoted values read the same, and ${KIPRJMOD} stays unexpanded in the uri.
  EXPECT_EQ(user.entries[1].uri, "${KIPRJMOD}/amp.kicad_sym");
  // begin and end are a half-open byte span of the whole lib list in the source, without its
  // indent or line end; merging replaces exactly this span, as the first merge case shows.
  EXPECT_EQ(kUserTable.substr(user.entries[1].begin, user.entries[1].end - user.entries[1].begin),
            "(lib (name amp)(type KiCad)(uri ${KIPRJMOD}/amp.kicad_sym)(options \"\")(descr \"\"))");
}

TEST(LibraryTable, AProjectTakesOnlyANicknameThatIsFreeOrItsOwn) {
  // Builds one entry line the way the merger writes it: two-space indent, every value quoted, a
  // newline; descr carries a project file name in the cases that give one.
  const auto entry = [](std::string name, std::string uri, std::string descr = "") {
    return "  (lib (name \"" + name + "\")(type \"KiCad\")(uri \"" + uri + "\")(options \"\")(descr \"" + descr +
           "\"))\n";
  };
  // Per the cases, an entry is the project's own when its uri is ${KIPRJMOD}/<nickname>.kicad_sym
  // and its descr names the project's .kicad_pro, or, with an empty descr, when the nickname is
  // the project's name unchanged; any other use of the nickname or of its library file takes it,
  // and _2, _3 and so on are tried, after a:b is cleaned to a_b.
  struct Case {
    const char* name;
    std::string project;
    std::string entries;
    std::string nickname;
  } const cases[] = {
      {"an empty table", "amp", "", "amp"},
      {"its own entry", "amp", entry("amp", "${KIPRJMOD}/amp.kicad_sym"), "amp"},
      {"the nickname points elsewhere", "amp", entry("amp", "/lib/amp.kicad_sym"), "amp_2"},
      {"another nickname holds its library file", "amp", entry("mine", "${KIPRJMOD}/amp.kicad_sym"), "amp_2"},
      {"the next ones taken too", "amp",
       entry("amp", "/lib/amp.kicad_sym") + entry("amp_2", "/lib/amp_2.kicad_sym"), "amp_3"},
      {"a cleaned name whose entry is another project's", "a_b",
       entry("a_b", "${KIPRJMOD}/a_b.kicad_sym", "a:b.kicad_pro"), "a_b_2"},
      {"that other project finds its own", "a:b", entry("a_b", "${KIPRJMOD}/a_b.kicad_sym", "a:b.kicad_pro"), "a_b"},
      {"a cleaned name whose nickname is a project's own name", "a:b", entry("a_b", "${KIPRJMOD}/a_b.kicad_sym"),
       "a_b_2"},
      {"its own renamed entry", "a_b",
       entry("a_b", "${KIPRJMOD}/a_b.kicad_sym", "a:b.kicad_pro") +
           entry("a_b_2", "${KIPRJMOD}/a_b_2.kicad_sym", "a_b.kicad_pro"),
       "a_b_2"},
      {"two scripts", "\xE7\x94\xB5\xE8\xB7\xAF",
       entry("\xE5\x9B\x9E\xE8\xB7\xAF", "${KIPRJMOD}/\xE5\x9B\x9E\xE8\xB7\xAF.kicad_sym"), "\xE7\x94\xB5\xE8\xB7\xAF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = "(sym_lib_table\n" + c.entries + ")\n";
    const LibraryTable table = *ParseLibraryTable(text, LibraryTableKind::Symbol);
    // ExistingTable holds a pointer, so the parsed table must outlive the call.
    const ExistingTable tables[] = {{LibraryTableKind::Symbol, &table}};
    EXPECT_EQ(ChooseLibraryNickname(c.project, tables), c.nickname);
  }
  // Free in both tables at once.
  const std::string symbols = "(sym_lib_table\n" + entry("amp", "/lib/amp.kicad_sym") + ")\n";
  const std::string footprints = "(fp_lib_table\n" + entry("amp_2", "/lib/amp_2.pretty") + ")\n";
  const LibraryTable symbolTable = *ParseLibraryTable(symbols, LibraryTableKind::Symbol);
  const LibraryTable footprintTable = *ParseLibraryTable(footprints, LibraryTableKind::Footprint);
  const ExistingTable both[] = {{LibraryTableKind::Symbol, &symbolTable},
                                {LibraryTableKind::Footprint, &footprintTable}};
  // amp is taken in the symbol table and amp_2 in the footprint table; a nickname must be free in
  // every table passed, so the choice is amp_3.
  EXPECT_EQ(ChooseLibraryNickname("amp", both), "amp_3");
}

// Only the project's entry is rewritten, in the quoted form with uri
// ${KIPRJMOD}/<nickname>.kicad_sym; the comment line, the other entry's original text and the
// order stay byte for byte.
TEST(LibraryTable, MergingKeepsEveryOtherEntryCommentAndOrder) {
  struct Case {
    const char* name;
    std::string existing;
    std::string nickname;
    std::string merged;
  } const cases[] = {
      {"the project's entry replaced in its place", std::string(kUserTable), "amp",
       "# my own parts first\n"
       "(sym_lib_table\n"
       "  (lib (name \"MyParts\")(type \"KiCad\")(uri \"/home/me/MyParts.kicad_sym\")(options \"\")(descr \"mine\"))\n"
       "  (lib (name \"amp\")(type \"KiCad\")(uri \"${KIPRJMOD}/amp.kicad_sym\")(options \"\")(descr \"\"))\n"
       ")\n"},
      {"a new entry after the last", std::string(kUserTable), "filter",
       std::string(kUserTable.substr(0, kUserTable.size() - 2)) +
           "  (lib (name \"filter\")(type \"KiCad\")(uri \"${KIPRJMOD}/filter.kicad_sym\")(options \"\")(descr \"\"))\n"
           ")\n"},
      {"a table on one line", "(sym_lib_table (lib (name \"x\")(uri \"/x\")))", "amp",
       "(sym_lib_table (lib (name \"x\")(uri \"/x\"))\n"
       "  (lib (name \"amp\")(type \"KiCad\")(uri \"${KIPRJMOD}/amp.kicad_sym\")(options \"\")(descr \"\"))\n"
       ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LibraryTable table = *ParseLibraryTable(c.existing, LibraryTableKind::Symbol);
    // A new entry gets its own line before the closing parenthesis, which then gets a line of its
    // own; the one-line case shows that no trailing newline is added when the input had none.
    EXPECT_EQ(MergeLibraryTable(c.existing, table, LibraryTableKind::Symbol, c.nickname, ""), c.merged);
  }
}

}  // namespace
}  // namespace solvane::kicad

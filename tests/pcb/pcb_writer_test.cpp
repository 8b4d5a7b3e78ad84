// The writer: board module blocks, footprint library, netlist and link file.
#include <gtest/gtest.h>

#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// One component on a 10000 by 8000 board, with one drawing line and two pads (a drilled RR on net
// 3 and an undrilled SQ on net 5), shared by the tests below.
const std::string kOneComponent =
    "Board 0 0 10000 8000\r\n"
    "Comp \"R1\" \"RES\" \"10k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n"
    "Line 10 8 1900 2500 2100 2500 0 0 1\r\n"
    "Pad RR 60 80 35 TOP THRU \"1\" 1900 2500 3 1\r\n"
    "Pad SQ 40 20 0 TOP SMD \"2\" 2100 2400 5 1\r\n";

// The library block carries Ne 0 "" and text layer 21, while the board block carries the pad nets
// as N-<net> and text layer 10; the geometry lines are the same in both.
TEST(PcbWriter, WritesOneComponentIntoAllFourFiles) {
  PcbConversion conversion;
  conversion.inputs.projectName = "amp.pro";
  conversion.ConvertRecords(kOneComponent);
  const pcb::BoardFiles& files = conversion.result.files;

  // Pad offsets are relative to the component, times ten, with y upward: pad 2 at 2100 2400
  // against 2000 2500 gives Po 1000 1000, sizes 40 20 become 400 200, and drill 35 becomes 350.
  EXPECT_TRUE(SameLines({"PCBNEW-LibModule-V1  17/5/2005-07:34:19",
                         "$INDEX",
                         "R1",
                         "$EndINDEX",
                         "$MODULE R1",
                         "Po 65750 23500 0 15 00200000 00000000 ~~",
                         "Li amp",
                         "Cd Convertido por Solvane",
                         "Kw Solvane",
                         "Sc 00000000",
                         "Op 0 0 0",
                         "T0 0 2500 500 500 0 10 N V 21 \"R1\"",
                         "T1 0 -2500 500 500 0 10 N V 21 \"10k\"",
                         "DS -1000 0 1000 0 100 21",
                         "$PAD",
                         "Sh \"1\" R 600 800 0  0  0",
                         "Dr 350 0 0",
                         "At STD N 00E0FFFF",
                         "Ne 0 \"\"",
                         "Po -1000 0",
                         "$EndPAD",
                         "$PAD",
                         "Sh \"2\" R 400 200 0  0  0",
                         "Dr 0 0 0",
                         "At SMD N 00888000",
                         "Ne 0 \"\"",
                         "Po 1000 1000",
                         "$EndPAD",
                         "$EndMODULE R1",
                         "$EndLIBRARY"},
                        files.modules.lines()));

  // With the board at 0 0 10000 8000, the component at 2000 2500 lands at Po 25000 60000, which
  // equals ((2000-0)*10+5000, (8000-2500)*10+5000).
  EXPECT_TRUE(SameLines({"$MODULE R1",
                         "Po 25000 60000 0 15 00200000 00000000 ~~",
                         "Li R1",
                         "Cd Convertido por Solvane",
                         "Kw Solvane",
                         "Sc 00000000",
                         "Op 0 0 0",
                         "T0 0 2500 500 500 0 10 N V 10 \"R1\"",
                         "T1 0 -2500 500 500 0 10 N V 10 \"10k\"",
                         "DS -1000 0 1000 0 100 21",
                         "$PAD",
                         "Sh \"1\" R 600 800 0  0  0",
                         "Dr 350 0 0",
                         "At STD N 00E0FFFF",
                         "Ne 3 \"N-3\"",
                         "Po -1000 0",
                         "$EndPAD",
                         "$PAD",
                         "Sh \"2\" R 400 200 0  0  0",
                         "Dr 0 0 0",
                         "At SMD N 00888000",
                         "Ne 5 \"N-5\"",
                         "Po 1000 1000",
                         "$EndPAD",
                         "$EndMODULE R1"},
                        conversion.ModuleBlockLines()));

  // Each component opens a block with its reference twice and its value; each pad line gives its
  // name right-aligned and the net name N-<net>.
  EXPECT_TRUE(SameLines({"( { Netlist by Cvpcb 31-jan-05, date = 23/3/2005-16:33:29 }", " ( 432A4387 R1 R1 10k",
                         "  (    1 N-3)", "  (    2 N-5)", " )", ")", "*"},
                        files.netlist.lines()));

  // Each component takes seven link lines, from BeginCmp to a line holding one space, between a
  // two-line header and EndListe.
  EXPECT_TRUE(SameLines({"Cmp-Mod V01 Genere par Cvpcb 16-sep le 24/11/2005-03:40:47", "", "BeginCmp",
                         "TimeStamp = 432A4387;", "Reference = R1;", "ValeurCmp = 10k;", "IdModule  = R1;",
                         "EndCmp", " ", "EndListe"},
                        files.link.lines()));
  EXPECT_EQ(conversion.result.records.counts.components, 1);
}

// Flags for the two hide options, and the T0 and T1 lines the board block must hold under them.
struct TextOptionCase {
  const char* name;
  bool noReferenceNames;
  bool noValues;
  const char* boardName;
  const char* boardValue;
};

// Lets gtest print a failing case by its name.
void PrintTo(const TextOptionCase& c, std::ostream* out) { *out << c.name; }

class TextOptionTest : public ::testing::TestWithParam<TextOptionCase> {};

// Indexes 7 and 8 of the board block are its T0 and T1 lines. Indexes 11 and 12 of the library are
// the same texts there. The library texts stay visible (V) whatever the options, while a set
// option turns only the board text to I.
TEST_P(TextOptionTest, HideOnlyTheBoardTexts) {
  const TextOptionCase& c = GetParam();
  PcbConversion conversion;
  conversion.inputs.noReferenceNames = c.noReferenceNames;
  conversion.inputs.noValues = c.noValues;
  conversion.ConvertRecords(kOneComponent);
  const auto board = conversion.ModuleBlockLines();
  EXPECT_EQ(board[7], c.boardName);
  EXPECT_EQ(board[8], c.boardValue);
  EXPECT_EQ(conversion.result.files.modules[11], "T0 0 2500 500 500 0 10 N V 21 \"R1\"");
  EXPECT_EQ(conversion.result.files.modules[12], "T1 0 -2500 500 500 0 10 N V 21 \"10k\"");
}

// The name lambda makes each case's name part of the test name, so names must stay unique and
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Options, TextOptionTest,
    ::testing::Values(TextOptionCase{"Neither", false, false, "T0 0 2500 500 500 0 10 N V 10 \"R1\"",
                                     "T1 0 -2500 500 500 0 10 N V 10 \"10k\""},
                      TextOptionCase{"NoNames", true, false, "T0 0 2500 500 500 0 10 N I 10 \"R1\"",
                                     "T1 0 -2500 500 500 0 10 N V 10 \"10k\""},
                      TextOptionCase{"NoValues", false, true, "T0 0 2500 500 500 0 10 N V 10 \"R1\"",
                                     "T1 0 -2500 500 500 0 10 N I 10 \"10k\""}),
    [](const auto& info) { return info.param.name; });

// Index 6 of the library is the Li line: amp.pro gives Li amp above, and an empty project name
// leaves Li followed by one space.
TEST(PcbWriter, LibraryLinkLineIsEmptyWithoutProjectName) {
  PcbConversion conversion;
  conversion.inputs.projectName = "";
  conversion.ConvertRecords(kOneComponent);
  EXPECT_EQ(conversion.result.files.modules[6], "Li ");
}

// J1 has no pads and an empty value, so its netlist block holds only the value taken from the
// second string (HDR) and the closing line; R1 and R2 share net 7.
TEST(PcbWriter, ComponentsWithoutPadsAndSharedNets) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "Comp \"J1\" \"HDR\" \"\" \"\" \"\" 0 0 0 0 0 0 1 0\r\n"
      "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 0 0 0 0 0 0 2 0\r\n"
      "Comp \"R2\" \"RES\" \"2k\" \"\" \"\" 0 0 0 0 0 0 3 0\r\n"
      "Pad RR 60 60 35 TOP THRU \"A\" 0 0 7 2\r\n"
      "Pad RR 60 60 35 TOP THRU \"B\" 0 0 7 3\r\n");
  EXPECT_TRUE(SameLines({"( { Netlist by Cvpcb 31-jan-05, date = 23/3/2005-16:33:29 }", " ( 432A4387 J1 J1 HDR",
                         " )", " ( 432A4387 R1 R1 1k", "  (    A N-7)", " )", " ( 432A4387 R2 R2 2k",
                         "  (    B N-7)", " )", ")", "*"},
                        conversion.result.files.netlist.lines()));
  EXPECT_EQ(conversion.result.records.counts.components, 3);
  // Two header lines, seven lines for each of the three components and EndListe: 2 + 21 + 1 = 24
  // lines, with pads or without.
  EXPECT_EQ(conversion.result.files.link.size(), 2u + 3u * 7u + 1u);
}

// The second Board record comes after the Comp yet sets the placement: min x 1000 and max y 9000
// give (2000-1000)*10+5000 = 15000 and (9000-2500)*10+5000 = 70000.
TEST(PcbWriter, PlacesModulesWithTheExtentAsItStandsAtTheEnd) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "Board 0 0 10000 8000\r\n"
      "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n"
      "Board 1000 0 10000 9000\r\n");
  EXPECT_EQ(conversion.ModuleBlockLines()[1], "Po 15000 70000 0 15 00200000 00000000 ~~");
}

}  // namespace
}  // namespace solvane::testing

// The names of the .kicad_pcb's nets: the schematic's where both agree on
// the pins they hold, else the Net records', else "N-<n>", unique.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_net_names.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// R1 between nets 1 and 2, R2 between 2 and 3, J1 on 1, 3 and 5; net 4 only
// on a test point. Net records for 1 to 4.
const std::string kBoard =
    "Board 0 0 4000 3000\r\n"
    "Net \"IN\" 1\r\nNet \"MIDDLE\" 2\r\nNet \"GND\" 3\r\nNet \"TEST\" 4\r\n"
    "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 1000 1000 0 0 0 0 1 0\r\n"
    "Comp \"R2\" \"RES\" \"1k\" \"\" \"\" 2000 1000 0 0 0 0 2 0\r\n"
    "Comp \"J1\" \"CONN\" \"\" \"\" \"\" 3000 1000 0 0 0 0 3 0\r\n"
    "Pad SQ 60 60 35 TOP THRU \"1\" 900 1000 1 1\r\nPad SQ 60 60 35 TOP THRU \"2\" 1100 1000 2 1\r\n"
    "Pad SQ 60 60 35 TOP THRU \"1\" 1900 1000 2 2\r\nPad SQ 60 60 35 TOP THRU \"2\" 2100 1000 3 2\r\n"
    "Pad SQ 60 60 35 TOP THRU \"1\" 3000 900 1 3\r\nPad SQ 60 60 35 TOP THRU \"2\" 3000 1000 3 3\r\n"
    "Pad SQ 60 60 35 TOP THRU \"3\" 3000 1100 5 3\r\n"
    "Pad RD 60 60 35 TOP THRU \"TP\" 500 500 4 0\r\n";

// Builds a SheetPin from a reference, a pin number and the own flag, which defaults to true; the
// cases below set it false only for a power symbol's pin and for a pin whose reference the
// annotation changed.
layout::SheetPin Pin(const std::string& reference, const std::string& number, bool own = true) {
  return {reference, number, own};
}

// Every pin of the board's components, for a schematic of the same parts.
std::vector<layout::SheetPin> BoardPins() {
  // Holds all seven pins of R1, R2 and J1 and is every case's second SheetNets member, so the test
  // point and X1 have pads only on the board, and U9 has a pin only in the schematic.
  return {Pin("R1", "1"), Pin("R1", "2"), Pin("R2", "1"), Pin("R2", "2"), Pin("J1", "1"), Pin("J1", "2"),
          Pin("J1", "3")};
}

TEST(BoardNetNames, TheSchematicsNamesWhereBothAgreeElseTheNetRecords) {
  using Names = std::map<std::int32_t, std::string>;
  // Each case appends extraRecords to kBoard, gives the schematic's named nets and lists every
  // board net's name; net 5 has no Net record, so it is N-5 unless a schematic net agrees with it,
  // as /NC does on J1.3 alone.
  struct Case {
    const char* name;
    std::string extraRecords;
    std::vector<layout::NamedNet> named;
    Names expected;
  } const cases[] = {
      {"no net named in the schematic", "", {}, {{1, "IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
      {"a label's net of the same pins", "", {{"/IN", {Pin("R1", "1"), Pin("J1", "1")}}},
       {{1, "/IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
      {"a power net, its symbols' pins left out", "",
       {{"AGND", {Pin("#PWR01", "1", false), Pin("R2", "2"), Pin("J1", "2")}}},
       {{1, "IN"}, {2, "MIDDLE"}, {3, "AGND"}, {4, "TEST"}, {5, "N-5"}}},
      {"the schematic joins a pin the board puts elsewhere", "",
       {{"/IN", {Pin("R1", "1"), Pin("J1", "1"), Pin("R2", "1")}}},
       {{1, "IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
      {"the schematic leaves out a pin the board joins", "", {{"/IN", {Pin("R1", "1")}}},
       {{1, "IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
      {"pins only the schematic holds are not compared", "",
       {{"/IN", {Pin("R1", "1"), Pin("J1", "1"), Pin("U9", "4")}}},
       {{1, "/IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
      {"pads only the board holds are not compared",
       "Comp \"X1\" \"X\" \"\" \"\" \"\" 3500 1000 0 0 0 0 4 0\r\nPad SQ 60 60 35 TOP THRU \"1\" 3500 1000 1 4\r\n",
       {{"/IN", {Pin("R1", "1"), Pin("J1", "1")}}},
       {{1, "/IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
      {"a reference the annotation changed is not compared", "",
       {{"/IN", {Pin("R1", "1"), Pin("J1", "1", false)}}},
       {{1, "IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
      {"a net the schematic leaves open", "", {{"/NC", {Pin("J1", "3")}}},
       {{1, "IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "/NC"}}},
      {"a Net record's name the schematic gave another net", "", {{"GND", {Pin("R1", "1"), Pin("J1", "1")}}},
       {{1, "GND"}, {2, "MIDDLE"}, {3, "N-3"}, {4, "TEST"}, {5, "N-5"}}},
      {"an N-<n> a Net record took", "Net \"N-5\" 2\r\n", {},
       {{1, "IN"}, {2, "MIDDLE"}, {3, "GND"}, {4, "TEST"}, {5, "N-5"}}},
  };
  // In the case of a Net record's name given to another net, the schematic's GND agrees with net
  // 1, {R1.1, J1.1}, so net 1 takes GND and net 3, whose record is also GND, falls back to N-3.
  for (const Case& c : cases) {
    // A fresh conversion per case keeps one case's extra records out of the next.
    PcbConversion conversion;
    conversion.ConvertRecords(kBoard + c.extraRecords);
    const layout::SheetNets schematic{c.named, BoardPins()};
    EXPECT_EQ(BoardNetNames(conversion.result.records, &schematic), c.expected) << c.name;
  }
}

TEST(BoardNetNames, NamesStayUnique) {
  struct Case {
    const char* name;
    std::string records;
    // With no schematic the names come from Net records and N-<n> alone; in the second case net
    // 1's record takes N-2, so net 2, which has no record, gets N-2_2 instead.
    std::map<std::int32_t, std::string> expected;
  } const cases[] = {
      {"two Net records of one name",
       "Net \"A\" 1\r\nNet \"A\" 2\r\n", {{1, "A"}, {2, "N-2"}}},
      {"an N-<n> another net's record took", "Net \"N-2\" 1\r\n", {{1, "N-2"}, {2, "N-2_2"}}},
      {"no Net record", "", {{1, "N-1"}, {2, "N-2"}}},
  };
  for (const Case& c : cases) {
    PcbConversion conversion;
    // The case's Net records come first, then R1 with pads on nets 1 and 2, so both nets exist on
    // the board whether or not a record names them.
    conversion.ConvertRecords(c.records +
                              "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 1000 1000 0 0 0 0 1 0\r\n"
                              "Pad SQ 60 60 35 TOP THRU \"1\" 900 1000 1 1\r\nPad SQ 60 60 35 TOP THRU \"2\" 1100 1000 2 1\r\n");
    EXPECT_EQ(BoardNetNames(conversion.result.records, nullptr), c.expected) << c.name;
  }
}

// Two footprints of one reference: neither is compared, and the other pads decide.
TEST(BoardNetNames, AReferenceTwoFootprintsShareIsNotCompared) {
  PcbConversion conversion;
  // Component 9, also R1, puts its pad 1 on net 2, so R1.1 sits on nets 1 and 2; with R1 left out,
  // net 1 is compared on J1.1 alone, which /IN also holds, and net 1 takes /IN.
  conversion.ConvertRecords(kBoard +
                            "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 3500 1000 0 0 0 0 9 0\r\n"
                            "Pad SQ 60 60 35 TOP THRU \"1\" 3500 1000 2 9\r\n");
  const layout::SheetNets schematic{{{"/IN", {Pin("R1", "1"), Pin("J1", "1")}}}, BoardPins()};
  EXPECT_EQ(BoardNetNames(conversion.result.records, &schematic).at(1), "/IN");
}

}  // namespace
}  // namespace solvane::testing

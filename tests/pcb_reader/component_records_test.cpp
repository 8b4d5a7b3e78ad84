// Comp and Pad records, component drawing lines, and the component lookup.
#include <gtest/gtest.h>

#include <utility>

#include "pad_codes.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// Builds a Comp record with package PKG and zero rotation fields; number is the component number
// that Pad and Line records refer to.
std::string CompRecord(const std::string& reference, const std::string& value, int x, int y,
                       const std::string& number) {
  return "Comp \"" + reference + "\" \"PKG\" \"" + value + "\" \"\" \"\" " + std::to_string(x) + " " +
         std::to_string(y) + " 0 0 0 0 " + number + " 0\r\n";
}

// Builds a TOP THRU Pad record; net comes before the last field, which is the component number to
// look up.
std::string PadRecord(const std::string& code, int sizeX, int sizeY, int drill, const std::string& name,
                      int x, int y, int net, const std::string& number) {
  return "Pad " + code + " " + std::to_string(sizeX) + " " + std::to_string(sizeY) + " " +
         std::to_string(drill) + " TOP THRU \"" + name + "\" " + std::to_string(x) + " " +
         std::to_string(y) + " " + std::to_string(net) + " " + number + "\r\n";
}

// A reference of three leading quotes keeps only R1, and the leading zero of 012 survives, so the
// component number stays text.
TEST(CompRecord, FillsFootprintAndModule) {
  PcbConversion conversion;
  conversion.ConvertRecords(
      "Comp \"\"\"R1\" \"RES\" \"10k\" \"x\" \"y\" 2000 -2500 1 2 3 4 012 5\r\n"
      "Comp \"C1\" \"CAP\" \"\" \"\" \"\" 10 20 0 0 0 0 3 0\r\n");
  const auto& records = conversion.result.records;
  ASSERT_EQ(records.components().size(), 2u);
  const BoardComponent& first = records.components()[0];
  EXPECT_EQ(first.reference, "R1");  // every double quote removed
  EXPECT_EQ(first.secondString, "RES");
  EXPECT_EQ(first.value, "10k");
  EXPECT_EQ(first.position.x.value, 2000);
  EXPECT_EQ(first.position.y.value, 2500);  // the minus sign is a token of its own
  EXPECT_EQ(first.componentNumber, "012");
  // The second Comp has an empty value string, so both the component and the module take CAP from
  // the second string.
  EXPECT_EQ(records.components()[1].value, "CAP");  // empty value: the second string

  // modules()[1] pairs with components()[1]: one module per Comp, in file order.
  const BoardModule& module = records.modules()[1];
  EXPECT_EQ(module.name, "C1");
  EXPECT_EQ(module.value, "CAP");
  EXPECT_EQ(module.position.x.value, 10);
  EXPECT_EQ(module.position.y.value, 20);
  EXPECT_EQ(module.componentNumber, "3");
  EXPECT_TRUE(module.pads.empty());
  EXPECT_TRUE(module.drawingSegments.empty());
  EXPECT_EQ(conversion.result.records.counts.components, 2);
}

// The input code, size and drill are in Tango units; the expected fields are the shape letter, the
// board values times ten and the attribute text.
struct PadCase {
  const char* name;
  std::string code;
  int sizeX, sizeY, drill;
  std::string shape;
  std::int32_t boardSizeX, boardSizeY, boardDrill;
  std::string attribute;
};

void PrintTo(const PadCase& c, std::ostream* out) { *out << c.name; }

class PadRecordTest : public ::testing::TestWithParam<PadCase> {};

// The pad at 1100 2000 on component 4 at 1000 2500 is stored as offset 100 500: relative, with y
// turned upward, and still in Tango units.
TEST_P(PadRecordTest, ShapeSizeDrillAndAttribute) {
  const PadCase& c = GetParam();
  PcbConversion conversion;
  conversion.ConvertRecords(CompRecord("U1", "IC", 1000, 2500, "4") +
                            PadRecord(c.code, c.sizeX, c.sizeY, c.drill, "1", 1100, 2000, 7, "4"));
  const auto& pads = conversion.result.records.modules().front().pads;
  ASSERT_EQ(pads.size(), 1u);
  const Pad& pad = pads.front();
  EXPECT_EQ(ShapeLetter(pad.shape), c.shape);
  EXPECT_EQ(pad.sizeX, c.boardSizeX);
  EXPECT_EQ(pad.sizeY, c.boardSizeY);
  EXPECT_EQ(pad.drill, c.boardDrill);
  EXPECT_EQ(AttributeText(pad.attribute), c.attribute);
  EXPECT_EQ(pad.orientation, 0);
  EXPECT_EQ(pad.offsetX, 100);
  EXPECT_EQ(pad.offsetY, 500);
  EXPECT_EQ(pad.net, 7);
}

// Any code outside the listed ones falls to the round shape C, including lower-case el, since
// codes compare with case. A drill of 0 makes the attribute SMD, even for MH, which otherwise
// gives MECA.
INSTANTIATE_TEST_SUITE_P(
    Codes, PadRecordTest,
    ::testing::Values(PadCase{"RoundedRectangle", "RR", 60, 80, 35, "R", 600, 800, 350, "STD"},
                      PadCase{"SquareWithoutDrillIsSmd", "SQ", 60, 60, 0, "R", 600, 600, 0, "SMD"},
                      PadCase{"Ellipse", "EL", 60, 40, 30, "O", 600, 400, 300, "STD"},
                      PadCase{"Oval", "OV", 60, 40, 30, "O", 600, 400, 300, "STD"},
                      PadCase{"Target", "TG", 60, 40, 30, "O", 600, 400, 300, "STD"},
                      PadCase{"MountingHole", "MH", 125, 125, 125, "C", 1250, 1250, 1250, "MECA"},
                      PadCase{"MountingHoleWithoutDrillIsSmd", "MH", 125, 125, 0, "C", 1250, 1250, 0, "SMD"},
                      PadCase{"CodesCompareWithCase", "el", 60, 60, 30, "C", 600, 600, 300, "STD"},
                      PadCase{"OtherCodeIsRound", "RD", 60, 60, 30, "C", 600, 600, 300, "STD"}),
    [](const auto& info) { return info.param.name; });

// Offsets are scaled only at writing: 100 500 become Po 1000 5000, and the net is not carried into
// the library, which writes Ne 0 "".
TEST(PadRecord, IsWrittenWithOffsetsTimesTen) {
  PcbConversion conversion;
  conversion.ConvertRecords(CompRecord("U1", "IC", 1000, 2500, "4") +
                            PadRecord("RR", 60, 80, 35, "1", 1100, 2000, 7, "4"));
  const std::vector<std::string> library = conversion.result.files.modules.lines();
  // With no drawing line the $PAD block starts at index 13, right after the T1 line, and spans
  // seven lines.
  EXPECT_TRUE(SameLines({"$PAD", "Sh \"1\" R 600 800 0  0  0", "Dr 350 0 0", "At STD N 00E0FFFF",
                         "Ne 0 \"\"", "Po 1000 5000", "$EndPAD"},
                        {library.begin() + 13, library.begin() + 20}));
}

// Which module each pad and drawing line ends up in, and which belong to none.
struct LookupCase {
  const char* name;
  std::string records;
  // Per module in file order: "name:pad,pad|DS count".
  std::vector<std::string> modules;
  // Drawing lines that ended in some module, as counted by the scan.
  std::int32_t moduleLineCount;
  std::vector<std::string> freePads;  // names, in file order
  // Expected free drawing lines, checked against both the kept list and its count.
  std::size_t freeLines;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

// Renders a module as name, colon, pad names joined by commas, bar and segment count: R2 with pads
// a and c and no lines gives R2:a,c|0.
std::string Describe(const BoardModule& module) {
  std::string text = module.name + ":";
  const char* separator = "";
  // std::exchange yields the empty separator for the first pad and a comma for each pad after it.
  for (const Pad& pad : module.pads) text += std::exchange(separator, ",") + pad.name;
  return text + "|" + std::to_string(module.drawingSegments.size());
}

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

// Checks the module contents, the module line count, and the free items both as kept lists and as
// counts, so the two stay in step when items are kept.
TEST_P(LookupTest, PutsPadsAndLinesIntoTheLookedUpModule) {
  const LookupCase& c = GetParam();
  PcbConversion conversion;
  conversion.ConvertRecords(c.records);
  std::vector<std::string> modules;
  for (const BoardModule& module : conversion.result.records.modules()) modules.push_back(Describe(module));
  EXPECT_EQ(modules, c.modules);
  EXPECT_EQ(conversion.result.records.counts.moduleLines, c.moduleLineCount);
  const pcb::BoardRecords& records = conversion.result.records;
  std::vector<std::string> freePads;
  for (const FreePad& pad : records.freePads()) freePads.push_back(pad.name);
  EXPECT_EQ(freePads, c.freePads);
  EXPECT_EQ(records.freePadCount(), c.freePads.size());
  EXPECT_EQ(records.freeLines().size(), c.freeLines);
  EXPECT_EQ(records.freeLineCount(), c.freeLines);
}

// Both lines lie on Tango layer 8; kDrawLine1 names component 1 and kDrawLine99 a number that no
// Comp in these cases uses.
const std::string kDrawLine1 = "Line 10 8 1000 1000 1100 1000 0 0 1\r\n";
const std::string kDrawLine99 = "Line 10 8 1000 1000 1100 1000 0 0 99\r\n";

// A pad or line goes to the last Comp read so far with its number, whatever the record order. A
// Comp read later does not count, so "later" stays free. A line matching no Comp joins the module
// of the last lookup, R1 rather than R2. Before any Comp there is no such module, so early pads
// and lines become free. Duplicate references and pad names are kept as given.
INSTANTIATE_TEST_SUITE_P(
    Records, LookupTest,
    ::testing::Values(
        LookupCase{"ByNumberInAnyOrder",
                   CompRecord("R1", "1k", 0, 0, "1") + CompRecord("R2", "2k", 0, 0, "2") +
                       PadRecord("RR", 1, 1, 1, "a", 0, 0, 1, "2") + PadRecord("RR", 1, 1, 1, "b", 0, 0, 1, "1") +
                       kDrawLine1 + PadRecord("RR", 1, 1, 1, "c", 0, 0, 1, "2"),
                   {"R1:b|1", "R2:a,c|0"},
                   1,
                   {},
                   0},
        LookupCase{"LastMatchWins",
                   CompRecord("A", "1k", 0, 0, "7") + CompRecord("B", "1k", 0, 0, "7") +
                       CompRecord("C", "1k", 0, 0, "8") + PadRecord("RR", 1, 1, 1, "p", 0, 0, 1, "7"),
                   {"A:|0", "B:p|0", "C:|0"},
                   0,
                   {},
                   0},
        LookupCase{"FreePadAndPadOfUnknownComponentAreDropped",
                   CompRecord("R1", "1k", 0, 0, "1") + PadRecord("RR", 1, 1, 1, "free", 0, 0, 1, "0") +
                       PadRecord("RR", 1, 1, 1, "later", 0, 0, 1, "2") + CompRecord("R2", "1k", 0, 0, "2"),
                   {"R1:|0", "R2:|0"},
                   0,
                   {"free", "later"},
                   0},
        LookupCase{"UnmatchedDrawingLineGoesToTheCurrentModule",
                   CompRecord("R1", "1k", 0, 0, "1") + CompRecord("R2", "1k", 0, 0, "2") + kDrawLine1 +
                       kDrawLine99,
                   {"R1:|2", "R2:|0"},
                   2,
                   {},
                   0},
        LookupCase{"PadAndLineBeforeTheFirstCompAreDropped",
                   PadRecord("RR", 1, 1, 1, "early", 0, 0, 1, "1") + kDrawLine1 + kDrawLine99 +
                       CompRecord("R1", "1k", 0, 0, "1") + PadRecord("RR", 1, 1, 1, "ok", 0, 0, 1, "1"),
                   {"R1:ok|0"},
                   0,
                   {"early"},
                   2},
        LookupCase{"DuplicatePadNamesAndReferencesAreKept",
                   CompRecord("R1", "1k", 0, 0, "1") + CompRecord("R1", "1k", 0, 0, "2") +
                       PadRecord("RR", 1, 1, 1, "1", 0, 0, 1, "1") + PadRecord("RR", 1, 1, 1, "1", 0, 0, 1, "1"),
                   {"R1:1,1|0", "R1:|0"},
                   0,
                   {},
                   0},
        LookupCase{"BoardWithoutCompRecords",
                   PadRecord("RR", 1, 1, 1, "1", 0, 0, 1, "1") + PadRecord("SQ", 1, 1, 0, "TP", 0, 0, 2, "0") +
                       kDrawLine1 + "Line 10 0 1000 1000 1100 1000 0 0 0\r\n",
                   {},
                   0,
                   {"1", "TP"},
                   1}),
    [](const auto& info) { return info.param.name; });

// The second scan must start empty: its pad naming component 1 becomes free instead of joining R1
// from the first scan, and all counts restart.
TEST(Lookup, RecordsOfThePreviousScanAreNeverTouched) {
  PcbConversion conversion;
  conversion.ConvertRecords(CompRecord("R1", "1k", 1000, 1000, "1") +
                            PadRecord("RR", 60, 60, 35, "1", 1000, 1000, 3, "1"));
  ASSERT_EQ(conversion.result.records.counts.components, 1);
  conversion.ConvertRecords("Board 0 0 10000 8000\r\n" + PadRecord("RR", 60, 60, 35, "2", 1000, 1000, 3, "1") +
                            kDrawLine1 + kDrawLine99);
  EXPECT_TRUE(conversion.result.records.modules().empty());
  EXPECT_EQ(conversion.result.records.currentModule(), nullptr);
  EXPECT_EQ(conversion.result.records.counts.moduleLines, 0);
  EXPECT_EQ(conversion.result.records.counts.tracks, 0);
  EXPECT_EQ(conversion.result.records.counts.components, 0);
  // With no module, the library keeps only its header, $INDEX, $EndINDEX and $EndLIBRARY, and the
  // netlist only its header, ")" and "*".
  EXPECT_EQ(conversion.result.files.modules.size(), 4u);
  EXPECT_EQ(conversion.result.files.netlist.size(), 3u);
}

// A free pad keeps what its Pad record says, in Tango units, with the shape
// and attribute of the pad tables; a free drawing line its Tango ends, its
// layer and its width in board units. The legacy board gets neither.
TEST(FreeRecords, KeepTheirFieldsAsReadAndStayOutOfTheLegacyBoard) {
  // Free items stay in Tango units, so size 125 and position 500 600 are not scaled. The line
  // width 12 still becomes 120, and layer 8 becomes 21.
  PcbConversion conversion;
  conversion.ConvertRecords("Board 0 0 10000 8000\r\n" + PadRecord("MH", 125, 125, 125, "M", 500, -600, 4, "0") +
                            "Line 12 8 900 900 1200 950 0 0 7\r\n");
  const pcb::BoardRecords& records = conversion.result.records;
  ASSERT_EQ(records.freePads().size(), 1u);
  const FreePad& pad = records.freePads().front();
  EXPECT_EQ(pad.name, "M");
  EXPECT_EQ(ShapeLetter(pad.shape), "C");
  EXPECT_EQ(AttributeText(pad.attribute), "MECA");
  EXPECT_EQ(pad.at.x.value, 500);
  EXPECT_EQ(pad.at.y.value, 600);  // the minus sign is a token of its own
  EXPECT_EQ(pad.sizeX, 125);
  EXPECT_EQ(pad.sizeY, 125);
  EXPECT_EQ(pad.drill, 125);
  EXPECT_EQ(pad.net, 4);
  ASSERT_EQ(records.freeLines().size(), 1u);
  const FreeLine& line = records.freeLines().front();
  EXPECT_EQ((std::vector<std::int32_t>{line.kicadLayer, line.from.x.value, line.from.y.value, line.to.x.value, line.to.y.value, line.width}),
            (std::vector<std::int32_t>{21, 900, 900, 1200, 950, 120}));  // Tango 8: F.SilkS

  // Neither the tracks nor the module blocks of the legacy board take them, and neither count
  // moves.
  EXPECT_TRUE(conversion.TrackLines().empty());
  EXPECT_TRUE(conversion.ModuleBlockLines().empty());
  EXPECT_EQ(conversion.result.records.counts.tracks, 0);
  EXPECT_EQ(conversion.result.records.counts.moduleLines, 0);
}

// Without the board items (the command line without --kicad-pcb) free pads
// and lines are still counted, for the warning, but not kept.
TEST(FreeRecords, AreCountedWhenNotKept) {
  PcbConversion conversion;
  // With keepBoardItems false the lists are dropped, but the counts that the warning needs are
  // kept.
  conversion.inputs.keepBoardItems = false;
  conversion.ConvertRecords(PadRecord("RR", 60, 60, 35, "1", 1000, 1000, 3, "0") +
                            PadRecord("RR", 60, 60, 35, "2", 1100, 1000, 3, "0") + kDrawLine1);
  const pcb::BoardRecords& records = conversion.result.records;
  EXPECT_EQ(records.freePadCount(), 2u);
  EXPECT_EQ(records.freeLineCount(), 1u);
  EXPECT_TRUE(records.freePads().empty());
  EXPECT_TRUE(records.freeLines().empty());

  // A new scan starts from none.
  conversion.ConvertRecords("");
  // records is a reference to the same result member, so after the rescan it shows the new zero
  // counts.
  EXPECT_EQ(records.freePadCount(), 0u);
  EXPECT_EQ(records.freeLineCount(), 0u);
}

// The layer-0 line for component 12 runs from 1000 2000 to 3000 2000 with width 10, taken relative
// to the Comp at 2000 2500. Its first end is ((1000-2000)*10, (2500-2000)*10) = (-10000, 5000),
// its other end (10000, 5000), its width 100.
TEST(DrawingLine, IsRelativeToTheModuleWithYUpwards) {
  PcbConversion conversion;
  conversion.ConvertRecords("Board 0 0 10000 8000\r\n" + CompRecord("R1", "1k", 2000, 2500, "12") +
                            "Line 10 0 1000 2000 3000 2000 0 0 12\r\n");
  EXPECT_EQ(conversion.result.records.modules().front().drawingSegments,
            (std::vector<pcb::BoardLine>{{0, -10000, 5000, 10000, 5000, 100}}));
  // A Line record that finds its component becomes a module segment only, never a track.
  EXPECT_TRUE(conversion.TrackLines().empty());
  EXPECT_EQ(conversion.result.records.counts.tracks, 0);
  EXPECT_EQ(conversion.result.records.counts.moduleLines, 1);
}

// Both the Comp and the second Pad leave a string open at the line end, yet each still yields its
// module or pad with a clean name.
TEST(StringFields, NeverCarryALineBreakIntoTheOutput) {
  PcbConversion conversion;
  // A string left open at its line end takes the CR of the CR LF.
  conversion.ConvertRecords("Comp \"R1\r\n\"RES\" \"10k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n" +
                            PadRecord("RR", 60, 60, 35, "1", 2000, 2500, 3, "1") + "Pad RR 60 60 35 TOP THRU \"2\r\n" +
                            " 2000 2500 3 1\r\n");
  const auto& modules = conversion.result.records.modules();
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules.front().name, "R1");
  ASSERT_EQ(modules.front().pads.size(), 2u);
  EXPECT_EQ(modules.front().pads.back().name, "2");
  // Every line of all four output files is searched for CR or LF, so no stray break from an open
  // string may reach the output.
  for (const OutputLineList* out : {&conversion.result.files.board, &conversion.result.files.modules,
                                    &conversion.result.files.netlist, &conversion.result.files.link}) {
    for (const std::string& line : out->lines()) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace solvane::testing

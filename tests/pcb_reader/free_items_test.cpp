// The warning of a conversion whose legacy board leaves out pads or drawing
// lines that belong to no component.
#include <gtest/gtest.h>

#include "conversion_error.h"
#include "free_items.h"
#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

// The verb follows the total: one item is singular, while two or more items, or a pad with a line,
// are plural. Zero of both gives an empty text whether kept or not.
TEST(FreeItemsWarning, SaysHowManyBelongToNoComponentAndWhereTheyWent) {
  struct Case {
    std::uint64_t pads;
    std::uint64_t lines;
    bool kept;
    const char* text;
  } const cases[] = {
      {0, 0, true, ""},
      {0, 0, false, ""},
      {1, 0, true, "1 pad belongs to no component: kept as a free pad in the .kicad_pcb"},
      {1, 0, false, "1 pad belongs to no component: not converted"},
      {2, 0, true, "2 pads belong to no component: kept as free pads in the .kicad_pcb"},
      {0, 1, true, "1 drawing line belongs to no component: kept as a graphic line in the .kicad_pcb"},
      {0, 3, false, "3 drawing lines belong to no component: not converted"},
      {1, 1, true,
       "1 pad and 1 drawing line belong to no component: kept as a free pad and a graphic line in the .kicad_pcb"},
      {12000, 2, true,
       "12000 pads and 2 drawing lines belong to no component: kept as free pads and graphic lines in the "
       ".kicad_pcb"},
      {12000, 2, false, "12000 pads and 2 drawing lines belong to no component: not converted"},
  };
  for (const Case& c : cases) {
    // The streamed counts and flag label any failing case.
    EXPECT_EQ(pcb::FreeItemsWarning(c.pads, c.lines, c.kept), c.text) << c.pads << " " << c.lines << " " << c.kept;
  }
}

// Text and Arc records no writer converts: after the free items, or alone.
TEST(FreeItemsWarning, CountsTheTextsAndArcsNothingConverts) {
  // Text and arc counts follow the free-item part after a semicolon, or stand alone when no pad or
  // line is free; zero texts and arcs add nothing.
  struct Case {
    std::uint64_t pads, texts, arcs;
    const char* text;
  } const cases[] = {
      {0, 3, 1, "3 texts and 1 arc not converted"},
      {0, 1, 0, "1 text not converted"},
      {0, 0, 2, "2 arcs not converted"},
      {1, 1, 1, "1 pad belongs to no component: kept as a free pad in the .kicad_pcb; 1 text and 1 arc not converted"},
      {1, 0, 0, "1 pad belongs to no component: kept as a free pad in the .kicad_pcb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pcb::FreeItemsWarning(c.pads, 0, true, c.texts, c.arcs), c.text) << c.pads << c.texts << c.arcs;
  }
}

// The PCB conversion tells its host, once, after the writer; an input box
// (ShowMessage) is never used for it.
TEST(FreeItemsWarning, TheConversionWarnsThroughItsHost) {
  // Records reused across cases: one component with a matched pad and line, and a pad numbered 0
  // that no Comp uses.
  const std::string comp = "Comp \"R1\" \"RES\" \"1k\" \"\" \"\" 2000 2500 0 0 0 0 1 0\r\n";
  const std::string pad1 = "Pad RR 60 60 35 TOP THRU \"1\" 1900 2500 3 1\r\n";
  const std::string freePad = "Pad RD 60 60 35 TOP THRU \"TP\" 7000 1000 3 0\r\n";
  const std::string line1 = "Line 10 8 1800 2400 2200 2400 0 0 1\r\n";
  struct Case {
    const char* name;
    std::string records;
    bool writeKicadPcb;
    bool keepBoardItems;
    std::vector<std::string> warnings;
  } const cases[] = {
      {"every pad and line has its component", comp + pad1 + line1, true, true, {}},
      {"a free pad, .kicad_pcb written", comp + pad1 + freePad, true, true,
       {"1 pad belongs to no component: kept as a free pad in the .kicad_pcb"}},
      {"a free pad, no .kicad_pcb", comp + pad1 + freePad, false, true,
       {"1 pad belongs to no component: not converted"}},
      {"a free pad, board items not kept", comp + pad1 + freePad, false, false,
       {"1 pad belongs to no component: not converted"}},
      {"pad and line before the first Comp", pad1 + line1 + comp + freePad, true, true,
       {"2 pads and 1 drawing line belong to no component: kept as free pads and a graphic line in the .kicad_pcb"}},
      {"a drawing line on an ignored layer is not drawn anywhere, and not counted",
       "Line 10 5 1800 2400 2200 2400 0 0 1\r\n", true, true, {}},
  };
  // With writeKicadPcb false the text says not converted even when keepBoardItems is true. pad1
  // and line1, placed before the Comp, turn free and add to freePad.
  for (const Case& c : cases) {
    // A fresh conversion for each case keeps warnings from piling up across cases.
    PcbConversion conversion;
    // Layer 5 is ignored in every case, so the last case's line is neither drawn nor counted and
    // gives no warning.
    conversion.layers.ignoredLayer = 5;
    conversion.inputs.writeKicadPcb = c.writeKicadPcb;
    conversion.inputs.keepBoardItems = c.keepBoardItems;
    conversion.ConvertRecords(c.records);
    EXPECT_EQ(conversion.host.warnings, c.warnings) << c.name;
    EXPECT_TRUE(conversion.host.messages.empty()) << c.name;
  }
}

// The warning belongs to one scan: later runs that scan nothing must neither repeat it nor add to
// it.
TEST(FreeItemsWarning, NoScanNoWarning) {
  PcbConversion conversion;
  conversion.ConvertRecords("Pad RD 60 60 35 TOP THRU \"TP\" 7000 1000 3 0\r\n");
  ASSERT_EQ(conversion.host.warnings.size(), 1u);
  // Without a PCB file the records of the last scan are dropped: nothing to warn of.
  conversion.inputs.pcbFile.clear();
  conversion.Convert();
  // A file in another format stops the run, and nothing is scanned.
  EXPECT_THROW(conversion.ConvertText(";Tango-Schematic\r\nPad RD 60 60 35 TOP THRU \"TP\" 7000 1000 3 0\r\n"),
               ConversionError);
  EXPECT_EQ(conversion.host.warnings.size(), 1u);
}

}  // namespace
}  // namespace solvane::testing

// The s-expression emitter every .kicad_* writer uses: its layout, its one
// escaping of texts, its millimetres by unit, its balance check, and the
// UUIDs derived for the items.
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "kicad_uuid.h"
#include "sexpr_writer.h"

namespace solvane::kicad {
namespace {

// Drives SExpressionWriter through small write functions and compares the finished text. The cases
// cover layout and indentation, quoting and escaping of texts, millimetres from the unit types,
// errors on unbalanced lists, and DerivedUuid with WriteTstamp. Written runs one function on a
// fresh writer and returns what Finish gives, so every case starts from an empty writer at depth
// zero.
std::string Written(const std::function<void(SExpressionWriter&)>& write) {
  SExpressionWriter out;
  write(out);
  return std::move(out).Finish();
}

TEST(SExpressionWriter, LaysItemsOutAsKicadDoes) {
  struct Case {
    const char* name;
    std::function<void(SExpressionWriter&)> write;
    const char* text;
  } const cases[] = {
      {"items on one line, one blank apart", [](SExpressionWriter& o) { o.Open("net").Integer(3).Text("GND").Close(); },
       "(net 3 \"GND\")"},
      {"nested lists",
       [](SExpressionWriter& o) { o.Open("a").Open("b").Token("x").Close().Open("c").Close().Close(); },
       "(a (b x) (c))"},
      {"a new line indented by the open lists",
       [](SExpressionWriter& o) { o.Open("a").NewLine().Open("b").NewLine().Token("c").Close().Close(); },
       "(a\n  (b\n    c))"},
      {"a list closed on a line of its own",
       [](SExpressionWriter& o) { o.Open("a").NewLine().Open("b").CloseOnOwnLine().CloseOnOwnLine(); },
       "(a\n  (b\n  )\n)"},
      {"an empty line between groups",
       [](SExpressionWriter& o) { o.Open("a").BlankLine().NewLine().Open("b").Close().CloseOnOwnLine(); },
       "(a\n\n  (b)\n)"},
      {"glued lists", [](SExpressionWriter& o) { o.Open("lib").Open("name").Close().Glue().Open("type").Close().Close(); },
       "(lib (name)(type))"},
      {"a line end after the top list", [](SExpressionWriter& o) { o.Open("a").Close().NewLine(); }, "(a)\n"},
      {"a list headed by a number", [](SExpressionWriter& o) { o.Open("31").Text("B.Cu").Token("signal").Close(); },
       "(31 \"B.Cu\" signal)"},
  };
  // Token writes bare and Text writes quoted. NewLine indents two spaces per open list, and Glue
  // drops the blank between two lists. A list head may be a number.
  for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.text) << c.name;
}

TEST(SExpressionWriter, QuotesTextsWithTheirEscapesInOnePlace) {
  struct Case {
    const char* name;
    std::string windows1252;
    const char* quoted;
  } const cases[] = {
      {"plain", "R1", "\"R1\""},
      {"empty", "", "\"\""},
      {"double quote", "A\"B", "\"A\\\"B\""},
      {"backslash", "C:\\x", "\"C:\\\\x\""},
      {"accented letter as UTF-8", "Resist\xEAncia", "\"Resist\xC3\xAAncia\""},
      {"line ends", "a\r\nb", "\"a\\r\\nb\""},
      {"other control bytes as they are", "a\tb\x01", "\"a\tb\x01\""},
  };
  // Input is Windows-1252, so the byte 0xEA becomes the two UTF-8 bytes C3 AA. Quote and backslash
  // take a backslash, CR and LF become \r and \n, and other control bytes pass unchanged.
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](SExpressionWriter& o) { o.Text(c.windows1252); }), c.quoted) << c.name;
  }
  // A UTF-8 text is escaped the same way and not converted again.
  EXPECT_EQ(Written([](SExpressionWriter& o) { o.Utf8Text("\xE7\x94\xB5\"\n"); }), "\"\xE7\x94\xB5\\\"\\n\"");
}

TEST(SExpressionWriter, WritesMillimetresFromTheUnitTypes) {
  struct Case {
    std::int64_t boardUnits;
    const char* text;
  } const boardCases[] = {
      {0, "0"},           {1, "0.00254"},      {10, "0.0254"},          {100, "0.254"},
      {250, "0.635"},     {1000, "2.54"},      {5000, "12.7"},          {50000, "127"},
      {-250, "-0.635"},   {-1, "-0.00254"},    {123457, "313.58078"},
      {2147483647, "5454608.46338"},           {-2147483648LL, "-5454608.46592"},
  };
  // One board unit is 0.00254 mm, written with at most five decimals and no trailing zeros: 123457
  // gives 313.58078, and the int32 extremes give -5454608.46592 and, rounded to five places,
  // 5454608.46338.
  for (const Case& c : boardCases) {
    EXPECT_EQ(Written([&](SExpressionWriter& o) { o.Millimetres<BoardUnit>(c.boardUnits); }), c.text) << c.boardUnits;
  }
  // Sheet and symbol coordinates are mils: ten board units each.
  EXPECT_EQ(Written([](SExpressionWriter& o) { o.Millimetres(SheetCoordinate{100}); }), "2.54");
  EXPECT_EQ(Written([](SExpressionWriter& o) { o.Millimetres(SymbolCoordinate{-1}); }), "-0.0254");
  EXPECT_EQ(Written([](SExpressionWriter& o) { o.Millimetres(BoardCoordinate{1000}); }), "2.54");
  // Sheet points are written as given, with no y flip: 50 and -25 mils give 1.27 and -0.635.
  EXPECT_EQ(Written([](SExpressionWriter& o) { o.Point("at", SheetPoint{{50}, {-25}}); }), "(at 1.27 -0.635)");
}

TEST(SExpressionWriter, RefusesUnbalancedLists) {
  const std::function<void(SExpressionWriter&)> misuses[] = {
      [](SExpressionWriter& o) { o.Close(); },
      [](SExpressionWriter& o) { o.CloseOnOwnLine(); },
      [](SExpressionWriter& o) { o.Open("a").Close().Close(); },
  };
  // Each misuse closes more lists than are open and must throw at that call, before Finish.
  for (const auto& misuse : misuses) {
    SExpressionWriter out;
    EXPECT_THROW(misuse(out), std::logic_error);
  }
  SExpressionWriter open;
  open.Open("a").Open("b").Close();
  EXPECT_EQ(open.depth(), 1);
  // Finish also throws while a list is still open, here at depth 1 after only b was closed.
  EXPECT_THROW((void)std::move(open).Finish(), std::logic_error);
}

TEST(DerivedUuid, IsStableWellFormedAndDistinct) {
  // The same inputs give the same UUID, so repeated writes give the same bytes.
  EXPECT_EQ(DerivedUuid(ItemKind::Pad, "12", 3, 5), DerivedUuid(ItemKind::Pad, "12", 3, 5));
  // Past the first eight characters, module 0x12345678 fills the third and fourth groups and item
  // 0xABCDEF the last twelve hex digits, in lowercase.
  EXPECT_EQ(DerivedUuid(ItemKind::Via, "0", 0x12345678u, 0xABCDEF).substr(8), "-0007-1234-5678-000000abcdef");
  std::set<std::string> seen;
  for (const ItemKind kind : {ItemKind::Footprint, ItemKind::Pad, ItemKind::Segment}) {
    // "0" and "00" count as different numbers here: all 81 combinations must give different UUIDs.
    for (const char* number : {"0", "1", "00"}) {
      for (std::uint32_t module = 0; module < 3; ++module) {
        for (std::uint64_t item = 0; item < 3; ++item) {
          const std::string uuid = DerivedUuid(kind, number, module, item);
          ASSERT_EQ(uuid.size(), 36u);
          // Each UUID is 36 characters with dashes at 8, 13, 18 and 23, the usual UUID layout.
          for (const std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(uuid[dash], '-') << uuid;
          EXPECT_TRUE(seen.insert(uuid).second) << uuid;
        }
      }
    }
  }
  // WriteTstamp writes the same UUID inside a tstamp list.
  EXPECT_EQ(Written([](SExpressionWriter& o) { WriteTstamp(o, ItemKind::Via, "0", 0x12345678u, 0xABCDEF); }),
            "(tstamp " + DerivedUuid(ItemKind::Via, "0", 0x12345678u, 0xABCDEF) + ")");
}

}  // namespace
}  // namespace solvane::kicad

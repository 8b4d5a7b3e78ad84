/*
 * Checks the Windows-1252 conversions in both directions. Every byte decodes to UTF-8 and encodes
 * back unchanged. Utf8ToWindows1252 returns the bytes converted so far, plus a failure that names
 * the first character with no byte, where it starts in the input and whether the UTF-8 was
 * malformed. The lossy variant writes a question mark instead of stopping, and CodePointName
 * prints a character in U+ form.
 */
#include "windows1252.h"

#include <gtest/gtest.h>

namespace solvane {
namespace {

TEST(Windows1252, EveryByteSurvivesTheWayToUtf8AndBack) {
  std::string all;
  // Builds all 256 byte values in ascending order, so every byte, the undefined ones included, is
  // sent through both conversions.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const Windows1252Text back = Utf8ToWindows1252(Windows1252ToUtf8(all));
  // No failure is allowed, so even the undefined bytes must map to a character that encodes back
  // to them; the decode cases show them becoming C1 controls.
  EXPECT_FALSE(back.failure);
  EXPECT_EQ(back.bytes, all);
}

TEST(Windows1252, DecodesTheHighBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"ascii", "Camada 5", "Camada 5"},
      {"latin1 letter", "Portugu\xEAs", "Portugu\xC3\xAAs"},
      {"euro sign at 0x80", "\x80", "\xE2\x82\xAC"},
      {"left double quote at 0x93", "\x93", "\xE2\x80\x9C"},
      {"undefined 0x81 as its C1 control", "\x81", "\xC2\x81"},
      {"undefined 0x9D as its C1 control", "\x9D", "\xC2\x9D"},
      {"y diaeresis at 0xFF", "\xFF", "\xC3\xBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Windows1252ToUtf8(c.bytes), c.utf8) << c.name;
}

TEST(Windows1252, EncodesOrNamesTheFirstCharacterWithoutAByte) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;  // converted before the failure
    std::optional<char32_t> failing;
    // The byte offset in the UTF-8 input where the failing character starts: "ab" before the CJK
    // character gives 2, and "x" before the emoji gives 1.
    std::size_t offset = 0;
    bool malformed = false;
  };
  // Malformed input is reported as U+FFFD with malformedUtf8 set, so it cannot be mistaken for a
  // well-formed character that merely has no byte.
  const Case cases[] = {
      {"accented text", "Diret\xC3\xB3rio", "Diret\xF3rio", std::nullopt},
      {"euro sign", "\xE2\x82\xAC" "5", "\x80" "5", std::nullopt},
      {"C1 control of an undefined byte", "\xC2\x8F", "\x8F", std::nullopt},
      {"CJK character", "ab\xE4\xB8\xAD" "c", "ab", U'\x4E2D', 2},
      {"U+0080 has no byte (0x80 is the euro)", "\xC2\x80", "", U'\x0080', 0},
      {"emoji", "x\xF0\x9F\x98\x80", "x", U'\x1F600', 1},
      {"truncated sequence", "a\xC3", "a", U'\xFFFD', 1, true},
      {"overlong slash", "\xC0\xAF", "", U'\xFFFD', 0, true},
      {"surrogate", "\xED\xA0\x80", "", U'\xFFFD', 0, true},
  };
  for (const Case& c : cases) {
    const Windows1252Text text = Utf8ToWindows1252(c.utf8);
    EXPECT_EQ(text.bytes, c.bytes) << c.name;
    ASSERT_EQ(text.failure.has_value(), c.failing.has_value()) << c.name;
    // A successful conversion has no failure fields to check.
    if (!c.failing) continue;
    EXPECT_EQ(text.failure->character, *c.failing) << c.name;
    EXPECT_EQ(text.failure->offset, c.offset) << c.name;
    EXPECT_EQ(text.failure->malformedUtf8, c.malformed) << c.name;
  }
}

TEST(Windows1252, LossyConversionPutsAQuestionMarkForEachMissingCharacter) {
  // One "?" stands for each missing character, not for each byte: the three-byte CJK character
  // gives a single "?", and so does the stray 0xFF, while the two-byte e-acute encodes normally.
  EXPECT_EQ(Utf8ToWindows1252Lossy("a\xE4\xB8\xAD" "b\xC3\xA9\xFF"), "a?b\xE9?");
}

TEST(Windows1252, NamesCodePoints) {
  EXPECT_EQ(CodePointName(U'\xE9'), "U+00E9");
  // At least four hex digits, and more when the value needs them, as U+1F600 shows.
  EXPECT_EQ(CodePointName(U'\x4E2D'), "U+4E2D");
  EXPECT_EQ(CodePointName(U'\x1F600'), "U+1F600");
}

}  // namespace
}  // namespace solvane

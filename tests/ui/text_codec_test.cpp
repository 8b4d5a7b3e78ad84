/*
 * Checks the Windows-1252 conversion in both directions. Every byte value survives the round trip,
 * the listed characters map to their code points, and encoding reports the first character the
 * code page cannot hold.
 */
#include "text_codec.h"

#include <gtest/gtest.h>

namespace solvane::ui {
namespace {

TEST(TextCodec, EveryByteSurvivesTheWayThereAndBack) {
  std::string all;
  // All 256 byte values are used, so any byte lost or rejected on the way through QString and back
  // would show.
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const EncodedText back = ToWindows1252(FromWindows1252(all));
  ASSERT_FALSE(back.failure.has_value());
  EXPECT_EQ(back.bytes, all);
}

TEST(TextCodec, MapsTheWindowsCharacters) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  };
  const Case cases[] = {
      {"Diret\xF3rio", u"Diretório"},
      {"\x80 100", u"€ 100"},
      {"\x93quoted\x94", u"“quoted”"},
      {"a\xA0" "b", u"a\u00A0b"},
      {"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(FromWindows1252(c.bytes), QString::fromUtf16(c.text));
    EXPECT_EQ(ToWindows1252(QString::fromUtf16(c.text)).bytes, c.bytes);
  }
}

TEST(TextCodec, ReportsTheFirstCharacterWithoutAByte) {
  const EncodedText result = ToWindows1252(QStringLiteral("ab\u0416c\u4E2D"));
  ASSERT_TRUE(result.failure.has_value());
  // The column is zero-based: the Cyrillic letter follows 'a' and 'b' at column 2, and the later
  // unmappable character is not reported.
  EXPECT_EQ(result.failure->column, 2);
  EXPECT_EQ(result.failure->character, U'\u0416');

  const EncodedText emoji = ToWindows1252(QString::fromUtf8("x\xF0\x9F\x98\x80"));
  ASSERT_TRUE(emoji.failure.has_value());
  // A character outside the Basic Multilingual Plane is reported whole, not as one half of its
  // surrogate pair.
  EXPECT_EQ(emoji.failure->character, U'\U0001F600');
}

}  // namespace
}  // namespace solvane::ui

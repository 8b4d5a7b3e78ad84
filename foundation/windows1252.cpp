/*
 * Converts between Windows-1252 bytes and UTF-8, and folds Windows-1252 letters to upper case.
 * Every conversion goes through DecodeUtf8, which reads one UTF-8 sequence, and AppendUtf8, which
 * writes one code point. CodePointOf and Windows1252Byte map a single character each way over the
 * same 32-entry table; every other byte equals its code point. The case table is built once at
 * compile time and shared by Windows1252Upper and FoldCase.
 */
#include "windows1252.h"

#include <array>
#include <cstdint>

namespace solvane {
namespace {

// Code points of the bytes 0x80-0x9F; the five undefined bytes map to
// themselves (C1 controls). 0xA0-0xFF are Latin-1 and map to themselves too.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Only 0x80-0x9F need the table; the value of any other byte is its code point.
char32_t CodePointOf(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t{byte};
}

// Writes `c` in 1 to 4 bytes chosen by its range; for U+00E9 the second branch gives 0xC3 then
// 0xA9. Its callers here pass only code points from CodePointOf.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `text[pos]`: the code point and its length,
// or length 0 for a malformed sequence (overlong forms, surrogates and values
// above U+10FFFF included).
struct Decoded {
  char32_t character = 0;
  std::size_t length = 0;
};

// `pos` must be inside `text`. A lead byte of 0x80-0xBF (a continuation byte) or 0xF8 and above
// reaches the final branch and fails.
Decoded DecodeUtf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text is malformed rather than read past the end.
  if (pos + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return {};
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, and fails.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
  return {c, length};
}

}  // namespace

std::string AsUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Decoded decoded = DecodeUtf8(bytes, pos);
    if (decoded.length == 0) {
      // Each byte that starts no valid sequence is taken alone as Windows-1252, so a lone 0xE9
      // becomes C3 A9, while valid sequences are copied unchanged.
      AppendUtf8(out, CodePointOf(static_cast<unsigned char>(bytes[pos++])));
    } else {
      out.append(bytes.substr(pos, decoded.length));
      pos += decoded.length;
    }
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a starting capacity: bytes at 0x80 and above take two or three bytes each, and the string
  // grows past it when needed.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char b : bytes) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(b)));
  return out;
}

std::optional<unsigned char> Windows1252Byte(char32_t character) {
  // ASCII and Latin-1 are their own bytes, so the table is searched only for the rest; the C1 code
  // points of the undefined bytes find themselves there.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<unsigned char>(character);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

Windows1252Text Utf8ToWindows1252(std::string_view utf8) {
  Windows1252Text result;
  result.bytes.reserve(utf8.size());
  std::size_t pos = 0;
  // Stops at the first character that cannot be converted, leaving in `bytes` everything before
  // it.
  while (pos < utf8.size()) {
    const Decoded decoded = DecodeUtf8(utf8, pos);
    if (decoded.length == 0) {
      result.failure = Windows1252Failure{pos, 0xFFFD, true};
      return result;
    }
    const std::optional<unsigned char> byte = Windows1252Byte(decoded.character);
    if (!byte) {
      result.failure = Windows1252Failure{pos, decoded.character, false};
      return result;
    }
    result.bytes += static_cast<char>(*byte);
    pos += decoded.length;
  }
  return result;
}

std::string Utf8ToWindows1252Lossy(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const Decoded decoded = DecodeUtf8(utf8, pos);
    if (decoded.length == 0) {
      out += '?';
      // Only one byte is skipped, so a broken sequence yields one '?' per byte: a cut-off E2 82 at
      // the end gives two.
      ++pos;
      continue;
    }
    const std::optional<unsigned char> byte = Windows1252Byte(decoded.character);
    out += byte ? static_cast<char>(*byte) : '?';
    pos += decoded.length;
  }
  return out;
}

std::string CodePointName(char32_t character) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Digits are prepended until the value is used up and at least four are present: 0xE9 gives
  // "00E9", 0 gives "0000", and 0x1F600 gives five digits.
  for (auto value = static_cast<std::uint32_t>(character); value != 0 || digits.size() < 4; value >>= 4) {
    digits.insert(digits.begin(), kHex[value & 0xF]);
  }
  return "U+" + digits;
}

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 32);
  // Each Latin-1 lower-case letter here sits 32 above its upper-case form; 0xFF has its partner
  // elsewhere and is set below.
  for (int b = 0xE0; b <= 0xFE; ++b) {
    if (b != 0xF7) table[b] = static_cast<unsigned char>(b - 32);
  }
  table[0x9A] = 0x8A;  // š Š
  table[0x9C] = 0x8C;  // œ Œ
  table[0x9E] = 0x8E;  // ž Ž
  table[0xFF] = 0x9F;  // ÿ Ÿ
  return table;
}

constexpr std::array<unsigned char, 256> kUpperTable = MakeUpperTable();

}  // namespace

unsigned char Windows1252Upper(unsigned char byte) { return kUpperTable[byte]; }

// Folds byte by byte, so the result has the same length as `text`.
std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(kUpperTable[static_cast<unsigned char>(c)]);
  return folded;
}

}  // namespace solvane

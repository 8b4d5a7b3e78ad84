/*
 * Turns board coordinates, texts and item identities into pieces of KiCad's s-expression text:
 * millimetre decimals, "(keyword x y)" points, escaped quoted strings and repeatable UUIDs.
 * AppendPoint builds on AppendMillimetres. Quoted converts Windows-1252 to UTF-8 before escaping.
 * DerivedUuid hashes the component number with FNV-1a and lays the other fields out as fixed-width
 * hex groups. Each function only appends to or returns a std::string, with no state shared between
 * calls.
 */
#include "kicad_sexpr.h"

#include <charconv>

#include "windows1252.h"

namespace solvane::pcb {
namespace {

constexpr std::int64_t kNanometresPerMillimetre = 1'000'000;
constexpr int kFractionDigits = 6;

// 24 bytes hold the 20 digits of the largest uint64, so to_chars cannot run out of room here.
void AppendDecimal(std::string& out, std::uint64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// `value` in `width` lower-case hexadecimal digits, leading zeros kept.
void AppendHex(std::string& out, std::uint64_t value, int width) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
  // Pads with zeros up to `width`, so `width` must be at least the digit count; for example 0x2a
  // at width 4 gives "002a".
  out.append(static_cast<std::size_t>(width - (result.ptr - digits)), '0');
  out.append(digits, result.ptr);
}

// FNV-1a, 32 bits: a stable hash that needs no table.
std::uint32_t Fnv1a(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

void AppendMillimetres(std::string& out, std::int64_t boardUnits) {
  // 2540 nm per board unit, so 250 board units give 635000 nm, which is written as "0.635".
  const std::int64_t nanometres = boardUnits * kNanometresPerBoardUnit;
  if (nanometres < 0) out += '-';
  // The sign is already written; the value is negated in unsigned arithmetic so that only the
  // magnitude is printed after it.
  const std::uint64_t magnitude =
      nanometres < 0 ? 0 - static_cast<std::uint64_t>(nanometres) : static_cast<std::uint64_t>(nanometres);
  AppendDecimal(out, magnitude / kNanometresPerMillimetre);
  std::uint64_t fraction = magnitude % kNanometresPerMillimetre;
  // Whole millimetres get no decimal point at all, for example "12" or "0".
  if (fraction == 0) return;
  int digits = kFractionDigits;
  // Strips trailing zeros and counts the decimals that remain. 635000 becomes 635 with 3 digits,
  // giving ".635"; 25400 becomes 254 with 4 digits, and the padding below adds one leading zero,
  // giving ".0254". The loop ends because fraction is non-zero here.
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out += '.';
  // fraction is below 1'000'000, so at most six digits are written into these eight bytes.
  char text[8];
  const auto result = std::to_chars(text, text + sizeof text, fraction);
  out.append(static_cast<std::size_t>(digits - (result.ptr - text)), '0');
  out.append(text, result.ptr);
}

void AppendPoint(std::string& out, std::string_view keyword, std::int64_t x, std::int64_t y) {
  out += '(';
  out += keyword;
  out += ' ';
  AppendMillimetres(out, x);
  out += ' ';
  AppendMillimetres(out, y);
  out += ')';
}

std::string Quoted(std::string_view windows1252) { return QuotedUtf8(Windows1252ToUtf8(windows1252)); }

// Only these four bytes are escaped; every other byte, control bytes included, is copied as it is.
std::string QuotedUtf8(std::string_view utf8) {
  std::string text = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"': text += "\\\""; break;
      case '\\': text += "\\\\"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      default: text += c;
    }
  }
  text += '"';
  return text;
}

std::string DerivedUuid(ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                        std::uint64_t itemIndex) {
  // Keeps the low 48 bits, exactly the 12 hex digits of the last group.
  constexpr std::uint64_t kItemIndexMask = (std::uint64_t{1} << 48) - 1;
  std::string uuid;
  uuid.reserve(36);
  AppendHex(uuid, Fnv1a(componentNumber), 8);
  uuid += '-';
  AppendHex(uuid, static_cast<std::uint16_t>(kind), 4);
  uuid += '-';
  // The 32-bit module index fills two 4-digit groups, high half first: 0x00012345 gives
  // "0001-2345".
  AppendHex(uuid, moduleIndex >> 16, 4);
  uuid += '-';
  AppendHex(uuid, moduleIndex & 0xFFFFu, 4);
  uuid += '-';
  AppendHex(uuid, itemIndex & kItemIndexMask, 12);
  return uuid;
}

}  // namespace solvane::pcb

/*
 * Builds repeatable KiCad UUIDs from an item's kind, component number, module index and item
 * index, and writes them as tstamp lists. The component number is hashed with 32-bit FNV-1a into
 * the first 8 hex digits. The kind, the two halves of the module index and the low 48 bits of the
 * item index fill the 4-4-4-12 groups that follow.
 */
#include "kicad_uuid.h"

#include <charconv>

namespace solvane::kicad {
namespace {

// `value` in `width` lower-case hexadecimal digits, leading zeros kept.
void AppendHex(std::string& out, std::uint64_t value, int width) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, 16);
  // Zero padding to `width`: kind 5 at width 4 gives "0005".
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

std::string DerivedUuid(ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                        std::uint64_t itemIndex) {
  // Item index bits above 48 are dropped before writing.
  constexpr std::uint64_t kItemIndexMask = (std::uint64_t{1} << 48) - 1;
  std::string uuid;
  uuid.reserve(36);
  AppendHex(uuid, Fnv1a(componentNumber), 8);
  uuid += '-';
  AppendHex(uuid, static_cast<std::uint16_t>(kind), 4);
  uuid += '-';
  // High 16 bits, then low 16 bits: module index 0x00012345 gives "0001-2345".
  AppendHex(uuid, moduleIndex >> 16, 4);
  uuid += '-';
  AppendHex(uuid, moduleIndex & 0xFFFFu, 4);
  uuid += '-';
  AppendHex(uuid, itemIndex & kItemIndexMask, 12);
  return uuid;
}

void WriteTstamp(SExpressionWriter& out, ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                 std::uint64_t itemIndex) {
  out.Open("tstamp").Token(DerivedUuid(kind, componentNumber, moduleIndex, itemIndex)).Close();
}

}  // namespace solvane::kicad

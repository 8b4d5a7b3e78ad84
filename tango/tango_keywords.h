#pragma once

#include <array>
#include <string_view>

#include "tango_token_kind.h"

namespace solvane {

// Record keywords, recognised by a letter-weight hash into 192 slots. Within a
// slot the candidates are tried in the order of this table.
struct TangoKeyword {
  int slot;
  std::string_view text;
  TangoTokenKind kind;
};

inline constexpr std::array<TangoKeyword, 24> kTangoKeywords{{
    {21, "Pad", TangoTokenKind::tkPad},
    {22, "Arc", TangoTokenKind::tkArc},
    {32, "Via", TangoTokenKind::tkVia},
    {38, "TR", TangoTokenKind::tkTR},
    {39, "Pin", TangoTokenKind::tkPin},
    {39, "Net", TangoTokenKind::tkNet},
    {40, "Board", TangoTokenKind::tkBoard},
    {40, "Line", TangoTokenKind::tkLine},
    {42, "Bus", TangoTokenKind::tkBus},
    {47, "Comp", TangoTokenKind::tkComp},
    {48, "Junc", TangoTokenKind::tkJunc},
    {50, "Pnt", TangoTokenKind::tkPnt},
    {55, "Part", TangoTokenKind::tkPart},
    {55, "Wire", TangoTokenKind::tkWire},
    {57, "Sheet", TangoTokenKind::tkSheet},
    {59, "Size", TangoTokenKind::tkSize},
    {59, "Attr", TangoTokenKind::tkAttr},
    {61, "Rectan", TangoTokenKind::tkRectan},
    {67, "Pindes", TangoTokenKind::tkPindes},
    {68, "Poly", TangoTokenKind::tkPoly},
    {69, "Port", TangoTokenKind::tkPort},
    {69, "Text", TangoTokenKind::tkText},
    {70, "Module", TangoTokenKind::tkModule},
    {78, "Partend", TangoTokenKind::tkPartend},
}};

inline constexpr int kKeywordSlotCount = 192;

// Weight of a byte in the keyword hash: letters 1-26 in either case, '_' 31.
constexpr int LetterWeight(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 1;
  if (byte >= 'a' && byte <= 'z') return byte - 'a' + 1;
  if (byte == '_') return 31;
  return 0;
}

constexpr int KeywordHash(std::string_view word) {
  int sum = 0;
  for (char c : word) sum += LetterWeight(static_cast<unsigned char>(c));
  return sum;
}

}  // namespace solvane

#pragma once

#include <cstdint>
#include <string_view>

namespace solvane {

// Token kinds of the Tango ASCII scanner, in the order of the original
// enumeration (the order is part of the file-format knowledge, not an accident).
enum class TangoTokenKind : std::uint8_t {
  tkJunc,
  tkLine,
  tkAttr,
  tkPin,
  tkPindes,
  tkPart,
  tkPartend,
  tkRectan,
  tkPoly,
  tkPnt,
  tkArc,
  tkText,
  tkWire,
  tkSheet,
  tkBus,
  tkTR,
  tkIdentifier,
  tkCharCode,
  tkBraceClose,
  tkModule,
  tkPort,
  tkSize,
  tkBraceOpen,
  tkEqual,
  tkComma,
  tkLineEndInComment,
  tkLineEnd,
  tkColon,
  tkGreaterEqual,
  tkGreater,
  tkHexNumber,
  tkLessEqual,
  tkNotEqual,
  tkLess,
  tkMinus,
  tkEnd,
  tkNumber,
  tkFloat,
  tkPlus,
  tkCaret,
  tkDotDot,
  tkSquareClose,
  tkDot,
  tkRoundClose,
  tkComment,
  tkDirective,
  tkSquareOpen,
  tkRoundOpen,
  tkSemicolon,
  tkLineComment,
  tkSlash,
  tkSpace,
  tkStar,
  tkString,
  tkUnknown,
  tkSymbol,
  tkComp,
  tkBoard,
  tkVia,
  tkPad,
  tkNet,
};

// Name of a kind as written in the enumeration ("tkLine"), for diagnostics and tests.
std::string_view TokenKindName(TangoTokenKind kind);

}  // namespace solvane

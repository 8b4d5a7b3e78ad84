#pragma once

#include <array>
#include <cstdint>

#include "tango_keywords.h"
#include "tango_token_kind.h"

namespace solvane {

// What the scanner does at the first byte of a token.
enum class ByteClass : std::uint8_t {
  end,        // NUL: the end of the input
  space,      // a run of blanks
  lineEnd,    // CR or LF
  single,     // a one-byte token whose kind is ByteInfo::kind
  quote,      // a string
  hash,       // '#' and decimal digits
  dollar,     // '$' and hexadecimal digits
  parenOpen,  // '(' , "(." or a "(*" comment
  dot,        // '.', ".." or ".)"
  slash,      // '/' or a "//" comment
  digit,      // a number
  less,       // '<', "<=" or "<>"
  greater,    // '>' or ">="
  letter,     // a word: a keyword or an identifier
};

// Flags of a byte wherever it stands in a token.
enum ByteFlag : std::uint8_t {
  kLetterByte = 1,      // A-Z, a-z
  kDigitByte = 2,       // 0-9
  kIdentifierByte = 4,  // continues a word: a letter, a digit or '_'
  kBlankByte = 8,       // continues a run of blanks: 1-32 but CR and LF
  kNumberByte = 16,     // continues a number: a digit, E or e
  kHexDigitByte = 32,   // 0-9, A-F, a-f
  kLineStopByte = 64,   // NUL, CR, LF: where strings and comments stop
};

struct ByteInfo {
  ByteClass byteClass = ByteClass::single;
  TangoTokenKind kind = TangoTokenKind::tkSymbol;  // for ByteClass::single
  std::uint8_t flags = 0;
  std::uint8_t weight = 0;  // the letter weight of the keyword hash
};

// Everything the scanner knows about a byte, in one 256-entry table.
constexpr std::array<ByteInfo, 256> MakeByteTable() {
  using K = TangoTokenKind;
  std::array<ByteInfo, 256> t{};
  for (int b = 0; b < 256; ++b) t[b].weight = static_cast<std::uint8_t>(LetterWeight(static_cast<unsigned char>(b)));
  t[0].byteClass = ByteClass::end;
  for (int b = 1; b <= 32; ++b) {
    t[b].byteClass = ByteClass::space;
    t[b].flags |= kBlankByte;
  }
  for (int b : {0, int{'\n'}, int{'\r'}}) t[b].flags = kLineStopByte;
  t['\n'].byteClass = ByteClass::lineEnd;
  t['\r'].byteClass = ByteClass::lineEnd;
  // '@' has no kind of its own in the format; it is taken as an unknown byte.
  for (unsigned char b : {'!', '%', '&', '?', '\\', '`', '~', '@'}) t[b].kind = K::tkUnknown;
  const std::pair<unsigned char, TangoTokenKind> singles[] = {
      {')', K::tkRoundClose}, {'*', K::tkStar},       {'+', K::tkPlus},       {',', K::tkComma},
      {'-', K::tkMinus},      {':', K::tkColon},      {';', K::tkSemicolon},  {'=', K::tkEqual},
      {'[', K::tkSquareOpen}, {']', K::tkSquareClose}, {'^', K::tkCaret},     {'{', K::tkBraceOpen},
      {'}', K::tkBraceClose},
  };
  for (auto [byte, kind] : singles) t[byte].kind = kind;
  t['"'].byteClass = ByteClass::quote;
  t['\''].byteClass = ByteClass::quote;
  t['#'].byteClass = ByteClass::hash;
  t['$'].byteClass = ByteClass::dollar;
  t['('].byteClass = ByteClass::parenOpen;
  t['.'].byteClass = ByteClass::dot;
  t['/'].byteClass = ByteClass::slash;
  t['<'].byteClass = ByteClass::less;
  t['>'].byteClass = ByteClass::greater;
  for (int b = '0'; b <= '9'; ++b) {
    t[b].byteClass = ByteClass::digit;
    t[b].flags = kDigitByte | kIdentifierByte | kNumberByte | kHexDigitByte;
  }
  for (int b = 'A'; b <= 'Z'; ++b) {
    for (int c : {b, b + 32}) {
      t[c].byteClass = ByteClass::letter;
      t[c].flags = kLetterByte | kIdentifierByte;
      if (b <= 'F') t[c].flags |= kHexDigitByte;
    }
  }
  t['E'].flags |= kNumberByte;
  t['e'].flags |= kNumberByte;
  t['_'].byteClass = ByteClass::letter;
  t['_'].flags = kIdentifierByte;
  return t;
}

inline constexpr std::array<ByteInfo, 256> kByteTable = MakeByteTable();

}  // namespace solvane

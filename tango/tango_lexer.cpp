#include "tango_lexer.h"

#include <array>
#include <limits>

#include "conversion_error.h"
#include "tango_byte_table.h"
#include "tango_keywords.h"

// The scanning steps are inlined into the loops of Next, NextOfKind and
// NextNonBlank, so that the scan position stays in a register for a whole
// call.
#if defined(__GNUC__)
#define SOLVANE_SCAN_STEP inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define SOLVANE_SCAN_STEP __forceinline
#else
#define SOLVANE_SCAN_STEP inline
#endif

namespace solvane {
namespace {

using K = TangoTokenKind;
using State = TmwTangoLex::ScanState;

SOLVANE_SCAN_STEP bool Has(unsigned char byte, std::uint8_t flag) {
  return (kByteTable[byte].flags & flag) != 0;
}

// Slot -> the keywords hashed there, in test order (at most two per slot).
struct KeywordSlots {
  std::array<std::array<const TangoKeyword*, 2>, kKeywordSlotCount> slots{};
};

constexpr KeywordSlots MakeKeywordSlots() {
  KeywordSlots s{};
  // Filled slots are counted rather than found by comparing with nullptr:
  // GCC's UBSan instrumentation cannot evaluate that comparison at compile time.
  std::array<int, kKeywordSlotCount> filled{};
  for (const TangoKeyword& keyword : kTangoKeywords) {
    s.slots[keyword.slot][filled[keyword.slot]++] = &keyword;
  }
  return s;
}

constexpr KeywordSlots kKeywordSlots = MakeKeywordSlots();

// Whether a word can scan as `kind`: an identifier or a keyword.
constexpr bool IsWordKind(TangoTokenKind kind) {
  if (kind == K::tkIdentifier) return true;
  for (const TangoKeyword& keyword : kTangoKeywords) {
    if (keyword.kind == kind) return true;
  }
  return false;
}

constexpr auto kWordKinds = [] {
  std::array<bool, 256> words{};
  for (int kind = 0; kind < 256; ++kind) words[kind] = IsWordKind(static_cast<TangoTokenKind>(kind));
  return words;
}();

// The kind of a word made of `length` letters only, whose letter weights add
// up to `hash`: the keyword of that slot it equals, ignoring case, or an
// identifier. (A word with a digit or '_' after its letters is never a
// keyword: the hash measures that byte too, and no keyword's letter weighs
// what a digit (0) or '_' (31) weighs.)
TangoTokenKind KeywordKind(const unsigned char* word, std::size_t length, int hash) {
  if (hash >= kKeywordSlotCount) return K::tkIdentifier;
  for (const TangoKeyword* candidate : kKeywordSlots.slots[hash]) {
    if (candidate == nullptr || candidate->text.size() != length) continue;
    // Both are letters: equal weights are equal letters, ignoring case.
    bool same = true;
    for (std::size_t i = 0; i < length && same; ++i) same = (word[i] | 0x20) == (candidate->text[i] | 0x20);
    if (same) return candidate->kind;
  }
  return K::tkIdentifier;
}

// Whether words are classified, or passed over as tkIdentifier because the
// caller looks for a kind no word can have.
enum class Words { classify, skip };

// A word: letters, digits and underscores, starting with a letter or '_'.
template <Words words>
SOLVANE_SCAN_STEP TangoTokenKind ScanWord(const unsigned char*& at) {
  if constexpr (words == Words::skip) {
    do ++at;
    while (Has(*at, kIdentifierByte));
    return K::tkIdentifier;
  } else {
    const unsigned char* const start = at;
    int hash = 0;
    while (Has(*at, kLetterByte)) hash += kByteTable[*at++].weight;
    if (Has(*at, kIdentifierByte)) {
      do ++at;
      while (Has(*at, kIdentifierByte));
      return K::tkIdentifier;
    }
    return KeywordKind(start, static_cast<std::size_t>(at - start), hash);
  }
}

// The rest of a number after a byte that is not a digit: E, e, digits and
// dots not followed by a second dot (a dot makes it tkFloat). Such a number
// has no value of its own; TokenValue parses its text.
TangoTokenKind ScanNumberTail(const unsigned char*& at) {
  TangoTokenKind kind = K::tkNumber;
  for (;;) {
    if (Has(*at, kNumberByte)) {
      ++at;
    } else if (*at == '.' && at[1] != '.') {
      kind = K::tkFloat;
      ++at;
    } else {
      return kind;
    }
  }
}

// A number: decimal digits, then any of digits, E, e and dots that are not
// followed by a second dot. The value of digits alone is taken in the same pass.
SOLVANE_SCAN_STEP TangoTokenKind ScanNumber(const unsigned char*& at, State& s) {
  // Up to ten digits cannot overflow 64 bits; a longer run (leading zeros, or
  // too large) is left to TokenValue to parse.
  constexpr std::ptrdiff_t kMaxDigits = 10;
  const unsigned char* const first = at;
  std::uint64_t value = *at - '0';
  while (Has(*++at, kDigitByte)) value = value * 10 + (*at - '0');
  if (Has(*at, kNumberByte) || *at == '.') [[unlikely]] {
    s.numberFits = false;
    return ScanNumberTail(at);
  }
  constexpr std::uint64_t kMaxValue = std::numeric_limits<std::int32_t>::max();
  s.numberFits = at - first <= kMaxDigits && value <= kMaxValue;
  s.number = static_cast<std::int32_t>(value);
  return K::tkNumber;
}

// A string between two of the quote bytes it starts with; it stops at its line
// end and takes that one byte in (never the NUL).
void ScanString(const unsigned char*& at) {
  const unsigned char quote = *at;
  if (at[1] == quote && at[2] == quote) at += 2;
  for (;;) {
    if (Has(*at, kLineStopByte)) break;
    ++at;
    if (*at == quote) break;
  }
  if (*at != 0) ++at;
}

// Takes comment bytes up to and including "*)" (which closes the comment), or
// up to but not including the end of the line or of the input.
void ScanCommentBody(const unsigned char*& at, State& s) {
  for (;;) {
    const unsigned char b = *at;
    if (Has(b, kLineStopByte)) return;
    if (b == '*' && at[1] == ')') {
      at += 2;
      s.commentStartLine = 0;
      return;
    }
    ++at;
  }
}

// CR LF, a lone CR or a lone LF.
SOLVANE_SCAN_STEP TangoTokenKind ScanLineEnd(const unsigned char*& at, State& s) {
  at += at[0] == '\r' && at[1] == '\n' ? 2 : 1;
  ++s.line;
  return s.commentStartLine > 0 ? K::tkLineEndInComment : K::tkLineEnd;
}

// '(' alone, "(." or a comment: "(*$" a directive that ends with its line,
// "(*" a comment that goes on over line ends until "*)".
TangoTokenKind ScanParenthesis(const unsigned char*& at, State& s) {
  const unsigned char next = at[1];
  if (next == '*') {
    const bool directive = at[2] == '$';
    if (!directive) s.commentStartLine = s.line + 1;
    at += 2;
    ScanCommentBody(at, s);
    return directive ? K::tkDirective : K::tkComment;
  }
  if (next == '.') {
    at += 2;
    return K::tkSquareOpen;
  }
  ++at;
  return K::tkRoundOpen;
}

// The next piece of a comment left open on an earlier line.
TangoTokenKind ScanCommentContinuation(const unsigned char*& at, State& s) {
  const unsigned char b = *at;
  if (b == 0) return K::tkEnd;
  if (b == '\n' || b == '\r') return ScanLineEnd(at, s);
  ScanCommentBody(at, s);
  return K::tkComment;
}

// Scans the token at the cursor and returns its kind; the cursor ends after
// its last byte. At the NUL the cursor stays where it is.
template <Words words>
SOLVANE_SCAN_STEP TangoTokenKind ScanToken(const unsigned char*& at, State& s) {
  if (s.commentStartLine > 0) [[unlikely]] {
    return ScanCommentContinuation(at, s);
  }
  const ByteInfo& info = kByteTable[*at];
  switch (info.byteClass) {
    case ByteClass::end:
      return K::tkEnd;
    case ByteClass::space:
      do ++at;
      while (Has(*at, kBlankByte));
      return K::tkSpace;
    case ByteClass::lineEnd:
      return ScanLineEnd(at, s);
    case ByteClass::single:
      ++at;
      return info.kind;
    case ByteClass::quote:
      ScanString(at);
      return K::tkString;
    case ByteClass::hash:
      do ++at;
      while (Has(*at, kDigitByte));
      return K::tkCharCode;
    case ByteClass::dollar:
      do ++at;
      while (Has(*at, kHexDigitByte));
      return K::tkHexNumber;
    case ByteClass::parenOpen:
      return ScanParenthesis(at, s);
    case ByteClass::dot: {
      const unsigned char next = at[1];
      const TangoTokenKind kind = next == ')' ? K::tkSquareClose : next == '.' ? K::tkDotDot : K::tkDot;
      at += kind == K::tkDot ? 1 : 2;
      return kind;
    }
    case ByteClass::slash:
      if (at[1] != '/') {
        ++at;
        return K::tkSlash;
      }
      at += 2;
      while (!Has(*at, kLineStopByte)) ++at;
      return K::tkLineComment;
    case ByteClass::digit:
      return ScanNumber(at, s);
    case ByteClass::less: {
      const unsigned char next = at[1];
      const TangoTokenKind kind = next == '=' ? K::tkLessEqual : next == '>' ? K::tkNotEqual : K::tkLess;
      at += kind == K::tkLess ? 1 : 2;
      return kind;
    }
    case ByteClass::greater: {
      const TangoTokenKind kind = at[1] == '=' ? K::tkGreaterEqual : K::tkGreater;
      at += kind == K::tkGreater ? 1 : 2;
      return kind;
    }
    case ByteClass::letter:
      return ScanWord<words>(at);
  }
  return K::tkEnd;  // not reached: every class is handled above
}

// Scans tokens until one of `kind` (or the end) is current; `start` is left at
// that token's first byte.
template <Words words>
SOLVANE_SCAN_STEP TangoTokenKind ScanUntil(const unsigned char*& at, State& s, TangoTokenKind kind,
                                           const unsigned char*& start) {
  for (;;) {
    start = at;
    const TangoTokenKind found = ScanToken<words>(at, s);
    if (found == kind || found == K::tkEnd) return found;
  }
}

// ScanUntil, with words classified only when `kind` is a word's kind.
TangoTokenKind ScanUntilKind(const unsigned char*& at, State& s, TangoTokenKind kind, const unsigned char*& start) {
  return kWordKinds[static_cast<std::size_t>(kind)] ? ScanUntil<Words::classify>(at, s, kind, start)
                                                    : ScanUntil<Words::skip>(at, s, kind, start);
}

bool IsBlank(TangoTokenKind kind) {
  return kind == K::tkLineEndInComment || kind == K::tkLineEnd || kind == K::tkComment || kind == K::tkSpace;
}

}  // namespace

std::string_view TokenKindName(TangoTokenKind kind) {
  static constexpr std::string_view kNames[] = {
      "tkJunc",       "tkLine",         "tkAttr",       "tkPin",        "tkPindes",
      "tkPart",       "tkPartend",      "tkRectan",     "tkPoly",       "tkPnt",
      "tkArc",        "tkText",         "tkWire",       "tkSheet",      "tkBus",
      "tkTR",         "tkIdentifier",   "tkCharCode",   "tkBraceClose", "tkModule",
      "tkPort",       "tkSize",         "tkBraceOpen",  "tkEqual",      "tkComma",
      "tkLineEndInComment", "tkLineEnd", "tkColon",     "tkGreaterEqual", "tkGreater",
      "tkHexNumber",  "tkLessEqual",    "tkNotEqual",   "tkLess",       "tkMinus",
      "tkEnd",        "tkNumber",       "tkFloat",      "tkPlus",       "tkCaret",
      "tkDotDot",     "tkSquareClose",  "tkDot",        "tkRoundClose", "tkComment",
      "tkDirective",  "tkSquareOpen",   "tkRoundOpen",  "tkSemicolon",  "tkLineComment",
      "tkSlash",      "tkSpace",        "tkStar",       "tkString",     "tkUnknown",
      "tkSymbol",     "tkComp",         "tkBoard",      "tkVia",        "tkPad",
      "tkNet",
  };
  const auto index = static_cast<std::size_t>(kind);
  return index < std::size(kNames) ? kNames[index] : std::string_view("tk?");
}

void TmwTangoLex::SetBuffer(const char* buffer) {
  buffer_ = buffer;
  at_ = reinterpret_cast<const unsigned char*>(buffer);
  state_ = ScanState{};
  Next();
}

void TmwTangoLex::Next() {
  const unsigned char* at = at_;
  tokenStart_ = at;
  kind_ = ScanToken<Words::classify>(at, state_);
  at_ = at;
}

// The call the record handlers make most, NextOfKind(tkNumber) with only
// blanks before the number, is taken here without a call of its own; any
// other case goes on in ScanToKind.
void TmwTangoLex::NextOfKind(TangoTokenKind kind) {
  if (kind == K::tkNumber && kind_ != K::tkEnd && state_.commentStartLine == 0) {
    const unsigned char* at = at_;
    while (Has(*at, kBlankByte)) ++at;
    if (Has(*at, kDigitByte)) {
      tokenStart_ = at;
      kind_ = ScanNumber(at, state_);
      at_ = at;
      if (kind_ == K::tkNumber) return;
    } else {
      at_ = at;  // the blanks are passed over, whatever follows them
    }
  }
  ScanToKind(kind);
}

void TmwTangoLex::ScanToKind(TangoTokenKind kind) {
  if (kind_ == K::tkEnd) return;
  const unsigned char* at = at_;
  const unsigned char* start = at;
  kind_ = ScanUntilKind(at, state_, kind, start);
  tokenStart_ = start;
  at_ = at;
}

void TmwTangoLex::NextNonBlank() {
  const unsigned char* at = at_;
  const unsigned char* start = at;
  TangoTokenKind kind;
  do {
    start = at;
    kind = ScanToken<Words::classify>(at, state_);
  } while (IsBlank(kind));
  kind_ = kind;
  tokenStart_ = start;
  at_ = at;
}

TmwTangoLex::SourceLine TmwTangoLex::CurrentLine() const {
  const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
  std::size_t anchor = TokenStart();
  std::int64_t number = state_.line + 1;
  if (kind_ == K::tkLineEnd || kind_ == K::tkLineEndInComment) {
    --number;  // the token closes the line it belongs to and is already counted
  } else if (kind_ == K::tkEnd && anchor > 0 && isLineEnd(buffer_[anchor - 1]) && number > 1) {
    // Input ended after a final line end: point at the last line of the file.
    --number;
    --anchor;
    if (buffer_[anchor] == '\n' && anchor > 0 && buffer_[anchor - 1] == '\r') --anchor;
  }
  std::size_t begin = anchor;
  while (begin > 0 && !isLineEnd(buffer_[begin - 1])) --begin;
  std::size_t end = anchor;
  while (buffer_[end] != '\0' && !isLineEnd(buffer_[end])) ++end;
  return {number, std::string_view(buffer_ + begin, end - begin)};
}

std::optional<std::int32_t> TryParseTangoInteger(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t value = 0;
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9' || value > kLimit) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t ParseTangoInteger(std::string_view text) {
  const std::optional<std::int32_t> value = TryParseTangoInteger(text);
  if (!value) throw ConversionError(NotAValidIntegerMessage(text));
  return *value;
}

}  // namespace solvane

/*
 * Splits a NUL-terminated buffer into Tango tokens, one per call to Next, moving runPosition_ past
 * each token while tokenStart_ marks where it began. Two tables built at compile time drive it: a
 * per-byte table that classifies the first byte of a token and marks which bytes continue blanks,
 * numbers and identifiers, and a table of keywords grouped by the letter-weight hash of their
 * text. ScanToken dispatches on the class of the first byte to the helpers. A comment left open at
 * a line end sets commentState_, so the next Next resumes it through ScanCommentContinuation
 * instead of ScanToken. SetBuffer must come before any other call.
 */
#include "reference_lexer.h"

#include <array>

#include "conversion_error.h"
#include "tango_keywords.h"

namespace solvane::fuzz {
namespace {

using K = TangoTokenKind;

// What the scanner does at the first byte of a token.
enum class ByteClass : std::uint8_t {
  end,
  space,
  lineEnd,
  unknown,
  quote,
  hash,
  dollar,
  parenOpen,
  single,  // a one-byte token whose kind is in kSingleKind
  dot,
  slash,
  digit,
  colon,
  less,
  greater,
  letter,
  symbol,
};

// Every array is indexed by the byte as an unsigned char, so all 256 values have an entry.
struct ByteTables {
  std::array<ByteClass, 256> byteClass{};
  std::array<TangoTokenKind, 256> singleKind{};
  std::array<bool, 256> identifierByte{};
  std::array<bool, 256> blankByte{};   // continues a run of blanks: 1-32 but CR and LF
  std::array<bool, 256> numberByte{};  // continues a number: a digit, E or e
};

// Every byte starts as a one-byte symbol and later assignments override earlier ones: '\n' and
// '\r' are first made spaces by the 1-32 loop and then line ends, while their blankByte entries
// stay false.
constexpr ByteTables MakeByteTables() {
  ByteTables t{};
  for (int b = 0; b < 256; ++b) {
    t.byteClass[b] = ByteClass::symbol;
    t.singleKind[b] = K::tkSymbol;
  }
  t.byteClass[0] = ByteClass::end;
  for (int b = 1; b <= 32; ++b) {
    t.byteClass[b] = ByteClass::space;
    t.blankByte[b] = b != '\n' && b != '\r';
  }
  t.numberByte['E'] = true;
  t.numberByte['e'] = true;
  t.byteClass['\n'] = ByteClass::lineEnd;
  t.byteClass['\r'] = ByteClass::lineEnd;
  for (unsigned char b : {'!', '%', '&', '?', '\\', '`', '~', '@'}) {
    // '@' has no kind of its own in the format; it is taken as an unknown byte.
    t.byteClass[b] = ByteClass::unknown;
  }
  t.byteClass['"'] = ByteClass::quote;
  t.byteClass['\''] = ByteClass::quote;
  t.byteClass['#'] = ByteClass::hash;
  t.byteClass['$'] = ByteClass::dollar;
  t.byteClass['('] = ByteClass::parenOpen;
  const std::pair<unsigned char, TangoTokenKind> singles[] = {
      {')', K::tkRoundClose}, {'*', K::tkStar},        {'+', K::tkPlus},
      {',', K::tkComma},      {'-', K::tkMinus},       {';', K::tkSemicolon},
      {'=', K::tkEqual},      {'[', K::tkSquareOpen},  {']', K::tkSquareClose},
      {'^', K::tkCaret},      {'{', K::tkBraceOpen},   {'}', K::tkBraceClose},
  };
  for (auto [byte, kind] : singles) {
    t.byteClass[byte] = ByteClass::single;
    t.singleKind[byte] = kind;
  }
  t.byteClass['.'] = ByteClass::dot;
  t.byteClass['/'] = ByteClass::slash;
  t.byteClass[':'] = ByteClass::colon;
  t.byteClass['<'] = ByteClass::less;
  t.byteClass['>'] = ByteClass::greater;
  for (int b = '0'; b <= '9'; ++b) {
    t.byteClass[b] = ByteClass::digit;
    t.identifierByte[b] = true;
    t.numberByte[b] = true;
  }
  for (int b = 'A'; b <= 'Z'; ++b) {
    t.byteClass[b] = ByteClass::letter;
    // In ASCII the lowercase letter lies 32 above its capital, e.g. 'A' (65) and 'a' (97).
    t.byteClass[b + 32] = ByteClass::letter;
    t.identifierByte[b] = true;
    t.identifierByte[b + 32] = true;
  }
  t.byteClass['_'] = ByteClass::letter;
  t.identifierByte['_'] = true;
  return t;
}

constexpr ByteTables kTables = MakeByteTables();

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
    // The order of kTangoKeywords decides the order in which a slot's keywords are tested.
    s.slots[keyword.slot][filled[keyword.slot]++] = &keyword;
  }
  return s;
}

constexpr KeywordSlots kKeywordSlots = MakeKeywordSlots();

bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsHexDigit(unsigned char b) {
  return IsDigit(b) || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}
bool IsSpaceByte(unsigned char b) { return kTables.blankByte[b]; }
// The NUL counts as a line end, so every loop that stops at a line end also stops at the end of
// the buffer.
bool EndsLine(unsigned char b) { return b == 0 || b == '\n' || b == '\r'; }

// Classifies the word at `word`: measures letters plus at most one trailing
// digit or underscore, hashes the letter weights, and tests the slot's keywords.
TangoTokenKind ClassifyWord(const unsigned char* word, std::size_t& measuredLength) {
  int hash = 0;
  std::size_t length = 0;
  while (IsLetter(word[length])) hash += LetterWeight(word[length++]);
  // Only one trailing digit or underscore is measured; ScanWord then takes any further identifier
  // bytes, so "ab12" is classified on "ab1" but its token covers all four bytes.
  if (IsDigit(word[length]) || word[length] == '_') ++length;
  measuredLength = length;
  // A hash past the table cannot name a keyword, so no lookup is made.
  if (hash >= kKeywordSlotCount) return K::tkIdentifier;
  for (const TangoKeyword* candidate : kKeywordSlots.slots[hash]) {
    if (candidate == nullptr || candidate->text.size() != length) continue;
    bool same = true;
    for (std::size_t i = 0; i < length && same; ++i) {
      // Bytes compare equal when their LetterWeight values are equal, so a match is only as strict
      // as LetterWeight.
      same = LetterWeight(static_cast<unsigned char>(candidate->text[i])) == LetterWeight(word[i]);
    }
    if (same) return candidate->kind;
  }
  return K::tkIdentifier;
}

}  // namespace

// Clears all scan state and scans the first token, so Kind is valid as soon as SetBuffer returns.
void ReferenceTangoLex::SetBuffer(const char* buffer) {
  buffer_ = buffer;
  commentState_ = CommentState::none;
  lineNumber_ = 0;
  runPosition_ = 0;
  tokenStart_ = 0;
  Next();
}

void ReferenceTangoLex::Next() {
  tokenStart_ = runPosition_;
  // After a comment broke off at a line end, the bytes that follow still belong to it until "*)"
  // closes it.
  if (commentState_ == CommentState::insideComment) {
    ScanCommentContinuation();
  } else {
    ScanToken();
  }
}

void ReferenceTangoLex::NextOfKind(TangoTokenKind kind) {
  // Already at the end, the loop does not move at all; a kind that never comes leaves the scanner
  // on tkEnd.
  while (kind_ != K::tkEnd) {
    Next();
    if (kind_ == kind) return;
  }
}

void ReferenceTangoLex::NextNonBlank() {
  // The do-while moves at least once, even when the current token is not blank.
  do {
    Next();
  } while (kind_ == K::tkLineEndInComment || kind_ == K::tkLineEnd || kind_ == K::tkComment ||
           kind_ == K::tkSpace);
}

std::string_view ReferenceTangoLex::TokenText() const {
  return std::string_view(buffer_ + tokenStart_, runPosition_ - tokenStart_);
}

// Parses the token's text as it stands, whatever its kind.
std::int32_t ReferenceTangoLex::TokenValue() const { return ParseTangoInteger(TokenText()); }

void ReferenceTangoLex::ScanToken() {
  const unsigned char byte = ByteAt(runPosition_);
  const ByteClass byteClass = kTables.byteClass[byte];
  switch (byteClass) {
    case ByteClass::end:
      // runPosition_ stays on the NUL, so every later Next returns tkEnd again at the same
      // position.
      kind_ = K::tkEnd;
      return;
    case ByteClass::space:
      kind_ = K::tkSpace;
      // The first byte is any of 1-32 other than CR and LF; the run then continues over blankByte
      // bytes.
      do ++runPosition_;
      while (IsSpaceByte(ByteAt(runPosition_)));
      return;
    case ByteClass::lineEnd:
      ScanLineEnd();
      return;
    case ByteClass::unknown:
      kind_ = K::tkUnknown;
      ++runPosition_;
      return;
    case ByteClass::quote:
      ScanString();
      return;
    case ByteClass::hash:
      kind_ = K::tkCharCode;
      // A lone '#' is a one-byte token; "#65" takes three bytes.
      do ++runPosition_;
      while (IsDigit(ByteAt(runPosition_)));
      return;
    case ByteClass::dollar:
      kind_ = K::tkHexNumber;
      // "$1F" takes three bytes; digits past F end the token.
      do ++runPosition_;
      while (IsHexDigit(ByteAt(runPosition_)));
      return;
    case ByteClass::parenOpen:
      ScanParenthesis();
      return;
    case ByteClass::single:
      kind_ = kTables.singleKind[byte];
      ++runPosition_;
      return;
    case ByteClass::dot: {
      const unsigned char next = ByteAt(runPosition_ + 1);
      // ".)" is taken as a closing square bracket, the partner of "(." in ScanParenthesis.
      if (next == ')') {
        kind_ = K::tkSquareClose;
        runPosition_ += 2;
      } else if (next == '.') {
        kind_ = K::tkDotDot;
        runPosition_ += 2;
      } else {
        kind_ = K::tkDot;
        ++runPosition_;
      }
      return;
    }
    case ByteClass::slash:
      // The comment stops before the line end, which then becomes its own token and is counted.
      if (ByteAt(runPosition_ + 1) == '/') {
        kind_ = K::tkLineComment;
        runPosition_ += 2;
        while (!EndsLine(ByteAt(runPosition_))) ++runPosition_;
      } else {
        kind_ = K::tkSlash;
        ++runPosition_;
      }
      return;
    case ByteClass::digit:
      ScanNumber();
      return;
    case ByteClass::colon:
      kind_ = K::tkColon;
      ++runPosition_;
      return;
    case ByteClass::less: {
      const unsigned char next = ByteAt(runPosition_ + 1);
      kind_ = next == '=' ? K::tkLessEqual : next == '>' ? K::tkNotEqual : K::tkLess;
      // "<=" and "<>" take two bytes, a lone '<' one.
      runPosition_ += kind_ == K::tkLess ? 1 : 2;
      return;
    }
    case ByteClass::greater:
      kind_ = ByteAt(runPosition_ + 1) == '=' ? K::tkGreaterEqual : K::tkGreater;
      runPosition_ += kind_ == K::tkGreater ? 1 : 2;
      return;
    case ByteClass::letter:
      ScanWord();
      return;
    case ByteClass::symbol:
      kind_ = K::tkSymbol;
      ++runPosition_;
      return;
  }
}

void ReferenceTangoLex::ScanLineEnd() {
  kind_ = commentState_ == CommentState::insideComment ? K::tkLineEndInComment : K::tkLineEnd;
  // CR LF is one line end and one token; a lone CR or lone LF each count as one.
  if (ByteAt(runPosition_) == '\r' && ByteAt(runPosition_ + 1) == '\n') {
    runPosition_ += 2;
  } else {
    ++runPosition_;
  }
  ++lineNumber_;
}

void ReferenceTangoLex::ScanWord() {
  std::size_t measured = 0;
  const auto* word = reinterpret_cast<const unsigned char*>(buffer_ + runPosition_);
  kind_ = ClassifyWord(word, measured);
  runPosition_ += measured;
  while (kTables.identifierByte[ByteAt(runPosition_)]) ++runPosition_;
}

// Starts on a digit. Digits, E and e continue the number; a '.' makes it a float unless another
// '.' follows, so "12.5" is one float token of four bytes while "3..7" yields the number "3" and
// then tkDotDot.
void ReferenceTangoLex::ScanNumber() {
  kind_ = K::tkNumber;
  ++runPosition_;
  for (;;) {
    const unsigned char b = ByteAt(runPosition_);
    if (kTables.numberByte[b]) {
      ++runPosition_;
    } else if (b == '.' && ByteAt(runPosition_ + 1) != '.') {
      kind_ = K::tkFloat;
      ++runPosition_;
    } else {
      return;
    }
  }
}

void ReferenceTangoLex::ScanString() {
  kind_ = K::tkString;
  const unsigned char quote = ByteAt(runPosition_);
  // A tripled quote skips two bytes: "'''x'" moves to the third quote, then runs to the quote
  // after x, and the token covers all five bytes.
  if (ByteAt(runPosition_ + 1) == quote && ByteAt(runPosition_ + 2) == quote) runPosition_ += 2;
  for (;;) {
    if (EndsLine(ByteAt(runPosition_))) break;
    ++runPosition_;
    if (ByteAt(runPosition_) == quote) break;
  }
  // The NUL is never taken, so the next Next still finds the end.
  if (ByteAt(runPosition_) != 0) ++runPosition_;
}

void ReferenceTangoLex::ScanParenthesis() {
  const unsigned char next = ByteAt(runPosition_ + 1);
  // "(*$" is scanned like a comment body but leaves commentState_ alone unless "*)" is found.
  if (next == '*') {
    if (ByteAt(runPosition_ + 2) == '$') {
      kind_ = K::tkDirective;
    } else {
      kind_ = K::tkComment;
      commentState_ = CommentState::insideComment;
      // lineNumber_ counts line ends scanned, so the 1-based line of the comment is one more.
      commentStartLine_ = lineNumber_ + 1;
    }
    runPosition_ += 2;
    ScanCommentBody();
  } else if (next == '.') {
    kind_ = K::tkSquareOpen;
    runPosition_ += 2;
  } else {
    kind_ = K::tkRoundOpen;
    ++runPosition_;
  }
}

// Takes comment bytes up to and including "*)" (which closes the comment), or
// up to but not including the end of the line or of the input.
void ReferenceTangoLex::ScanCommentBody() {
  for (;;) {
    const unsigned char b = ByteAt(runPosition_);
    // The line end is left for the next Next, which returns it as tkLineEndInComment because the
    // comment is still open.
    if (EndsLine(b)) return;
    if (b == '*' && ByteAt(runPosition_ + 1) == ')') {
      runPosition_ += 2;
      commentState_ = CommentState::none;
      return;
    }
    ++runPosition_;
  }
}

void ReferenceTangoLex::ScanCommentContinuation() {
  const unsigned char b = ByteAt(runPosition_);
  // Input ending inside a comment keeps commentState_ set, so OpenCommentLine still reports where
  // it began.
  if (b == 0) {
    kind_ = K::tkEnd;
  } else if (b == '\n' || b == '\r') {
    ScanLineEnd();
  } else {
    kind_ = K::tkComment;
    ScanCommentBody();
  }
}

ReferenceTangoLex::SourceLine ReferenceTangoLex::CurrentLine() const {
  const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
  std::size_t anchor = tokenStart_;
  // One more than the line ends scanned so far: the line the token lies on.
  std::int64_t number = lineNumber_ + 1;
  if (kind_ == K::tkLineEnd || kind_ == K::tkLineEndInComment) {
    --number;  // the token closes the line it belongs to and is already counted
  } else if (kind_ == K::tkEnd && anchor > 0 && isLineEnd(buffer_[anchor - 1]) && number > 1) {
    // Input ended after a final line end: point at the last line of the file.
    --number;
    --anchor;
    // For "a\nb\n" at the end, tokenStart_ is 4 and lineNumber_ 2: the number drops from 3 to 2
    // and the anchor moves to the final '\n', so the text found is "b"; a CR LF pair is stepped
    // over as one line end.
    if (buffer_[anchor] == '\n' && anchor > 0 && buffer_[anchor - 1] == '\r') --anchor;
  }
  std::size_t begin = anchor;
  while (begin > 0 && !isLineEnd(buffer_[begin - 1])) --begin;
  std::size_t end = anchor;
  while (buffer_[end] != '\0' && !isLineEnd(buffer_[end])) ++end;
  return {number, std::string_view(buffer_ + begin, end - begin)};
}


}  // namespace solvane::fuzz

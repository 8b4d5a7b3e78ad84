/*
 * Tests the Tango lexer through its scanning loop: the tokens it yields for tricky inputs and for
 * every single byte, how NextOfKind and NextNonBlank skip ahead, its line counting, and its sticky
 * end of input. It also checks that the value of a number token agrees with ParseTangoInteger,
 * that each keyword sits in its hash slot, and that ParseTangoInteger keeps to the 32-bit range.
 */
#include "tango_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion_error.h"
#include "tango_keywords.h"

namespace solvane {
namespace {

using K = TangoTokenKind;

// A token's kind and text as a comparable value, so a whole scan can be checked with one
// EXPECT_EQ.
struct Token {
  K kind;
  std::string text;
  bool operator==(const Token&) const = default;
};

// Lets gtest print tokens as kind[text] when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << TokenKindName(token.kind) << "[" << token.text << "]";
}

// Scans `input` to the end and returns every token before tkEnd.
std::vector<Token> Scan(const std::string& input) {
  // The lexer stops at a NUL byte, so the input is closed with one explicitly. An input holding
  // its own NUL ends there, as NulEndsTheScan shows.
  const std::string buffer = input + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  std::vector<Token> tokens;
  // The lexer already stands on the first token after SetBuffer, so Kind() is read before the
  // first Next().
  while (lexer.Kind() != K::tkEnd) {
    tokens.push_back({lexer.Kind(), std::string(lexer.TokenText())});
    lexer.Next();
  }
  return tokens;
}

// name becomes the test's name through the lambda at the end of the instantiation.
struct ScanCase {
  const char* name;
  std::string input;
  std::vector<Token> tokens;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, YieldsTokens) { EXPECT_EQ(Scan(GetParam().input), GetParam().tokens); }

// Each case marks an edge of the scanner. Keywords match in any case but not inside a longer word,
// and a sign is its own token. A dot after digits makes a float unless a second dot follows. An
// unterminated string takes a following CR but stops before the LF. A directive, unlike a comment,
// ends at its line end.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ScanTest,
    ::testing::Values(
        ScanCase{"KeywordsIgnoreCase", "Line line LINE",
                 {{K::tkLine, "Line"}, {K::tkSpace, " "}, {K::tkLine, "line"}, {K::tkSpace, " "},
                  {K::tkLine, "LINE"}}},
        ScanCase{"KeywordWithDigitOrUnderscoreIsIdentifier", "Line1 Line_a Partx",
                 {{K::tkIdentifier, "Line1"}, {K::tkSpace, " "}, {K::tkIdentifier, "Line_a"},
                  {K::tkSpace, " "}, {K::tkIdentifier, "Partx"}}},
        ScanCase{"PartendIsItsOwnKeyword", "Partend", {{K::tkPartend, "Partend"}}},
        ScanCase{"SignIsSeparate", "-150", {{K::tkMinus, "-"}, {K::tkNumber, "150"}}},
        ScanCase{"Float", "12.5", {{K::tkFloat, "12.5"}}},
        ScanCase{"DotDotEndsNumber", "1..5",
                 {{K::tkNumber, "1"}, {K::tkDotDot, ".."}, {K::tkNumber, "5"}}},
        ScanCase{"ManyDots", "1.2.3", {{K::tkFloat, "1.2.3"}}},
        ScanCase{"ExponentWithoutSign", "1E-3",
                 {{K::tkNumber, "1E"}, {K::tkMinus, "-"}, {K::tkNumber, "3"}}},
        ScanCase{"AdjacentStrings", "\"ab\"\"cd\"", {{K::tkString, "\"ab\""}, {K::tkString, "\"cd\""}}},
        ScanCase{"EmptyString", "\"\"", {{K::tkString, "\"\""}}},
        ScanCase{"TripleQuoteSkipsAhead", "'''abc' x",
                 {{K::tkString, "'''abc'"}, {K::tkSpace, " "}, {K::tkIdentifier, "x"}}},
        ScanCase{"ApostropheStringKeepsDoubleQuote", "'a\"b'", {{K::tkString, "'a\"b'"}}},
        ScanCase{"UnterminatedStringTakesCr", "\"ab\r\nX",
                 {{K::tkString, "\"ab\r"}, {K::tkLineEnd, "\n"}, {K::tkIdentifier, "X"}}},
        ScanCase{"CommentAcrossLines", "(* x\ny *) z",
                 {{K::tkComment, "(* x"}, {K::tkLineEndInComment, "\n"}, {K::tkComment, "y *)"},
                  {K::tkSpace, " "}, {K::tkIdentifier, "z"}}},
        ScanCase{"DirectiveStaysOnItsLine", "(*$R x\ny",
                 {{K::tkDirective, "(*$R x"}, {K::tkLineEnd, "\n"}, {K::tkIdentifier, "y"}}},
        ScanCase{"LineComment", "a//b c\nd",
                 {{K::tkIdentifier, "a"}, {K::tkLineComment, "//b c"}, {K::tkLineEnd, "\n"},
                  {K::tkIdentifier, "d"}}},
        ScanCase{"AccentedBytesAreSymbols", "A\xE7\xE3o",
                 {{K::tkIdentifier, "A"}, {K::tkSymbol, "\xE7"}, {K::tkSymbol, "\xE3"},
                  {K::tkIdentifier, "o"}}},
        ScanCase{"ControlBytesAreBlanks", "a\t\f\x1A" "b",
                 {{K::tkIdentifier, "a"}, {K::tkSpace, "\t\f\x1A"}, {K::tkIdentifier, "b"}}},
        ScanCase{"LineEnds", "\r\n\rx\n",
                 {{K::tkLineEnd, "\r\n"}, {K::tkLineEnd, "\r"}, {K::tkIdentifier, "x"},
                  {K::tkLineEnd, "\n"}}},
        ScanCase{"Operators", "<=<>< >=>:=.).(.",
                 {{K::tkLessEqual, "<="}, {K::tkNotEqual, "<>"}, {K::tkLess, "<"}, {K::tkSpace, " "},
                  {K::tkGreaterEqual, ">="}, {K::tkGreater, ">"}, {K::tkColon, ":"},
                  {K::tkEqual, "="}, {K::tkSquareClose, ".)"}, {K::tkDot, "."},
                  {K::tkSquareOpen, "(."}}},
        ScanCase{"CodesAndUnknowns", "#12$1aG!@|",
                 {{K::tkCharCode, "#12"}, {K::tkHexNumber, "$1a"}, {K::tkIdentifier, "G"},
                  {K::tkUnknown, "!"}, {K::tkUnknown, "@"}, {K::tkSymbol, "|"}}},
        ScanCase{"NulEndsTheScan", std::string("Line\0Wire", 9), {{K::tkLine, "Line"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte value, alone before the NUL: its kind and how many bytes it takes.
TEST(ByteTable, EveryByteScansAsItsClass) {
  // The kind each byte should scan as on its own. A byte the switch does not list yields tkEnd
  // with length 0, which fails the checks below.
  const auto expected = [](int b) -> std::pair<K, std::size_t> {
    // Tested before the 1..32 range, which also holds CR and LF.
    if (b == '\n' || b == '\r') return {K::tkLineEnd, 1};
    if (b >= 1 && b <= 32) return {K::tkSpace, 1};
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_') return {K::tkIdentifier, 1};
    if (b >= '0' && b <= '9') return {K::tkNumber, 1};
    // 127 and every byte above it scan as one-byte symbols.
    if (b == '|' || b >= 127) return {K::tkSymbol, 1};
    switch (b) {
      case '!': case '%': case '&': case '?': case '\\': case '`': case '~': case '@': return {K::tkUnknown, 1};
      // A lone quote is an unterminated string of that one byte, cut off by the NUL.
      case '"': case '\'': return {K::tkString, 1};
      case '#': return {K::tkCharCode, 1};
      case '$': return {K::tkHexNumber, 1};
      case '(': return {K::tkRoundOpen, 1};
      case ')': return {K::tkRoundClose, 1};
      case '*': return {K::tkStar, 1};
      case '+': return {K::tkPlus, 1};
      case ',': return {K::tkComma, 1};
      case '-': return {K::tkMinus, 1};
      case '.': return {K::tkDot, 1};
      case '/': return {K::tkSlash, 1};
      case ':': return {K::tkColon, 1};
      case ';': return {K::tkSemicolon, 1};
      case '<': return {K::tkLess, 1};
      case '=': return {K::tkEqual, 1};
      case '>': return {K::tkGreater, 1};
      case '[': return {K::tkSquareOpen, 1};
      case ']': return {K::tkSquareClose, 1};
      case '^': return {K::tkCaret, 1};
      case '{': return {K::tkBraceOpen, 1};
      case '}': return {K::tkBraceClose, 1};
      default: return {K::tkEnd, 0};
    }
  };
  // Byte 0 is left out because it ends the scan and gives no token.
  for (int b = 1; b < 256; ++b) {
    const auto [kind, length] = expected(b);
    const auto tokens = Scan(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(tokens.size(), 1u) << "byte " << b;
    EXPECT_EQ(tokens[0].kind, kind) << "byte " << b;
    EXPECT_EQ(tokens[0].text.size(), length) << "byte " << b;
  }
}

struct NumberFieldCase {
  const char* name;
  std::string input;
  std::string text;  // of the number NextOfKind(tkNumber) lands on
  // Line ends passed before the number, counted from 0.
  std::int64_t line;
};

class NextNumberTest : public ::testing::TestWithParam<NumberFieldCase> {};

// NextOfKind(tkNumber) from the start of the input: the first number token,
// whatever stands before it, and the line ends it passed on the way.
TEST_P(NextNumberTest, LandsOnTheFirstNumberToken) {
  const std::string buffer = GetParam().input + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  // NextOfKind first moves past the token the lexer stands on, so for "9 8" it lands on 8, not 9.
  lexer.NextOfKind(K::tkNumber);
  EXPECT_EQ(lexer.Kind(), K::tkNumber);
  EXPECT_EQ(lexer.TokenText(), GetParam().text);
  EXPECT_EQ(lexer.LineNumber(), GetParam().line);
  // The run position sits right after the token the lexer stopped on.
  EXPECT_EQ(lexer.TokenStart() + lexer.TokenText().size(), lexer.RunPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NextNumberTest,
    ::testing::Values(NumberFieldCase{"AfterBlanks", "Line \t 12 34", "12", 0},
                      NumberFieldCase{"AfterLineEnds", "Pad\r\n\r\n  7", "7", 2},
                      NumberFieldCase{"NotInsideWords", "Line1 _2 a3b 4", "4", 0},
                      NumberFieldCase{"NotInsideCodes", "#12 $1F $ 5", "5", 0},
                      NumberFieldCase{"NotInsideStrings", "\"12\" '3' \"4\r\n5", "5", 1},
                      NumberFieldCase{"PastFloats", "12.5 1.2.3 6", "6", 0},
                      NumberFieldCase{"AfterADot", ".5", "5", 0},
                      NumberFieldCase{"BeforeDotDot", "x 1..5", "1", 0},
                      NumberFieldCase{"WithExponentLetter", "x 1E-3", "1E", 0},
                      NumberFieldCase{"NotInsideComments", "(* 1\n 2 *) 3", "3", 1},
                      NumberFieldCase{"AfterDirective", "(*$R 1 *)\n2", "2", 1},
                      NumberFieldCase{"NotInsideLineComments", "// 1\n2", "2", 1},
                      NumberFieldCase{"FirstTokenItself", "9 8", "8", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lexer, NextOfKindFindsWordsAndOtherKinds) {
  struct Case {
    std::string input;
    K kind;
    std::string text;
  };
  // Each search passes over near matches. Pnt1, pnts and _Pnt are identifiers, so only PNT is the
  // keyword, and neither a keyword nor a string counts as tkIdentifier. A minus inside a comment
  // is skipped.
  for (const Case& c : {Case{"Pnt1 pnts _Pnt PNT 5", K::tkPnt, "PNT"},
                        Case{"12 \"Pnt\" Line x", K::tkIdentifier, "x"},
                        Case{"Line 1 2 \"a\"", K::tkString, "\"a\""},
                        Case{"Pad (* -\n - *) - ", K::tkMinus, "-"},
                        Case{"1 2.5 3", K::tkFloat, "2.5"},
                        Case{"1 (* x\n y *)", K::tkLineEndInComment, "\n"}}) {
    const std::string buffer = c.input + '\0';
    TmwTangoLex lexer;
    lexer.SetBuffer(buffer.c_str());
    lexer.NextOfKind(c.kind);
    EXPECT_EQ(lexer.Kind(), c.kind) << c.input;
    EXPECT_EQ(lexer.TokenText(), c.text) << c.input;
  }
}

// The value of `convert()`, or the message of the error it raises.
template <typename Convert>
std::string ValueOrMessage(Convert convert) {
  // Both sides of a comparison go through this helper, so they match only when they give the same
  // value or throw with the same message.
  try {
    return std::to_string(convert());
  } catch (const ConversionError& error) {
    return error.message();
  }
}

// TokenValue of a number token is its text converted, exactly as
// ParseTangoInteger converts it: the value worked out while scanning must
// never differ from the text's.
TEST(Lexer, TokenValueOfNumbersIsTheirTextConverted) {
  // Texts at and beyond the 32-bit and 64-bit limits, with many leading zeros, and number tokens
  // ending in an exponent letter.
  for (const std::string text :
       {"0", "7", "150", "0000000042", "000000000000042", "2147483647", "02147483647", "2147483648", "4294967296",
        "18446744073709551616", "99999999999999999999999", "1E", "1e5", "12E3"}) {
    // The surrounding spaces make the text a whole token, and c_str() supplies the closing NUL.
    const std::string buffer = " " + text + " ";
    TmwTangoLex lexer;
    lexer.SetBuffer(buffer.c_str());
    lexer.NextOfKind(K::tkNumber);
    ASSERT_EQ(lexer.TokenText(), text);
    EXPECT_EQ(ValueOrMessage([&] { return lexer.TokenValue(); }),
              ValueOrMessage([&] { return ParseTangoInteger(text); }));
  }
  // Pins the message for one past INT32_MAX.
  EXPECT_EQ(ValueOrMessage([] { return ParseTangoInteger("2147483648"); }),
            "'2147483648' is not a valid integer value");
}

TEST(KeywordTable, EveryKeywordSitsInItsHashSlotAndScansAsItsKind) {
  for (const TangoKeyword& keyword : kTangoKeywords) {
    // Each keyword must sit at the slot its hash computes and scan as a single token of its own
    // kind.
    EXPECT_EQ(KeywordHash(keyword.text), keyword.slot) << keyword.text;
    const auto tokens = Scan(std::string(keyword.text));
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, keyword.kind) << keyword.text;
  }
}

TEST(Lexer, EndIsStickyAndDoesNotMove) {
  const std::string buffer = std::string("a") + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  lexer.Next();
  ASSERT_EQ(lexer.Kind(), K::tkEnd);
  // Taken at the end; each later move must leave the position there.
  const auto position = lexer.RunPosition();
  lexer.Next();
  lexer.NextOfKind(K::tkNumber);
  lexer.NextNonBlank();
  EXPECT_EQ(lexer.Kind(), K::tkEnd);
  EXPECT_EQ(lexer.RunPosition(), position);
  EXPECT_EQ(lexer.TokenText(), "");
}

TEST(Lexer, NextOfKindPassesOverSignsAndFloats) {
  // The minus is a separate token, so the first number is 150. The float 2.5 and the string are
  // passed over before 7.
  const std::string buffer = std::string("Wire -150 2.5 \"s\" 7") + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  lexer.NextOfKind(K::tkNumber);
  EXPECT_EQ(lexer.TokenValue(), 150);
  lexer.NextOfKind(K::tkNumber);
  EXPECT_EQ(lexer.TokenValue(), 7);
  lexer.NextOfKind(K::tkNumber);
  EXPECT_EQ(lexer.Kind(), K::tkEnd);
  // With no number left the lexer stands at the end, and TokenValue throws.
  EXPECT_THROW(lexer.TokenValue(), ConversionError);
}

TEST(Lexer, NextNonBlankSkipsCommentsButNotLineComments) {
  // Starting from a, NextNonBlank passes the space, the comment with its inner line end, the next
  // line end and the space, but stops at //c. The second call passes the LF and lands on b.
  const std::string buffer = std::string("a (* x\n y *)\n //c\nb") + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  lexer.NextNonBlank();
  EXPECT_EQ(lexer.Kind(), K::tkLineComment);
  lexer.NextNonBlank();
  EXPECT_EQ(lexer.TokenText(), "b");
}

TEST(Lexer, LineNumberCountsLineEndsPresent) {
  struct Case {
    std::string input;
    std::int64_t lines;
  };
  // In the unterminated string case the string takes the CR, so that CRLF counts once. In the
  // comment, CRLF and a lone CR are one line end each, and the final LF makes three.
  for (const Case& c : {Case{"a\nb\nc", 2}, Case{"a\r\nb\r\n", 2}, Case{"\"open\r\nx\n", 2},
                        Case{"(* a\r\n b\r c *)\n", 3}, Case{"", 0}}) {
    const std::string buffer = c.input + '\0';
    TmwTangoLex lexer;
    lexer.SetBuffer(buffer.c_str());
    while (lexer.Kind() != K::tkEnd) lexer.Next();
    EXPECT_EQ(lexer.LineNumber(), c.lines) << c.input;
  }
}

TEST(Lexer, CurrentLineNamesTheLineOfTheToken) {
  // CurrentLine numbers lines from 1 and gives the text without its line end.
  const std::string buffer = std::string("one\r\ntwo 2.5\r\n") + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  lexer.NextOfKind(K::tkFloat);
  EXPECT_EQ(lexer.CurrentLine().number, 2);
  EXPECT_EQ(lexer.CurrentLine().text, "two 2.5");
  lexer.NextOfKind(K::tkNumber);
  ASSERT_EQ(lexer.Kind(), K::tkEnd);
  // Reaching the end after the final CRLF still reports the last line with text, not an empty
  // third line.
  EXPECT_EQ(lexer.CurrentLine().number, 2);
  EXPECT_EQ(lexer.CurrentLine().text, "two 2.5");
}

TEST(ParseTangoInteger, AcceptsThirtyTwoBitDecimalsOnly) {
  struct Case {
    std::string text;
    bool valid;
    std::int32_t value;
  };
  // One leading minus and leading zeros are accepted. Values beyond int32, exponents, fractions,
  // empty text, a lone sign and leading blanks are all rejected with the same message.
  for (const Case& c : {Case{"0", true, 0}, Case{"150", true, 150}, Case{"-7", true, -7},
                        Case{"000000000000042", true, 42}, Case{"2147483647", true, 2147483647},
                        Case{"-2147483648", true, INT32_MIN}, Case{"2147483648", false, 0},
                        Case{"99999999999999999999", false, 0}, Case{"1E3", false, 0},
                        Case{"2.5", false, 0}, Case{"", false, 0}, Case{"-", false, 0},
                        Case{" 1", false, 0}}) {
    if (c.valid) {
      EXPECT_EQ(ParseTangoInteger(c.text), c.value) << c.text;
    } else {
      try {
        ParseTangoInteger(c.text);
        ADD_FAILURE() << "accepted " << c.text;
      } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "'" + c.text + "' is not a valid integer value");
      }
    }
  }
}

}  // namespace
}  // namespace solvane

#include "tango_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion_error.h"
#include "tango_keywords.h"

namespace solvane {
namespace {

using K = TangoTokenKind;

struct Token {
  K kind;
  std::string text;
  bool operator==(const Token&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << TokenKindName(token.kind) << "[" << token.text << "]";
}

// Scans `input` to the end and returns every token before tkEnd.
std::vector<Token> Scan(const std::string& input) {
  const std::string buffer = input + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  std::vector<Token> tokens;
  while (lexer.Kind() != K::tkEnd) {
    tokens.push_back({lexer.Kind(), std::string(lexer.TokenText())});
    lexer.Next();
  }
  return tokens;
}

struct ScanCase {
  const char* name;
  std::string input;
  std::vector<Token> tokens;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, YieldsTokens) { EXPECT_EQ(Scan(GetParam().input), GetParam().tokens); }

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

TEST(KeywordTable, EveryKeywordSitsInItsHashSlotAndScansAsItsKind) {
  for (const TangoKeyword& keyword : kTangoKeywords) {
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
  const auto position = lexer.RunPosition();
  lexer.Next();
  lexer.NextOfKind(K::tkNumber);
  lexer.NextNonBlank();
  EXPECT_EQ(lexer.Kind(), K::tkEnd);
  EXPECT_EQ(lexer.RunPosition(), position);
  EXPECT_EQ(lexer.TokenText(), "");
}

TEST(Lexer, NextOfKindPassesOverSignsAndFloats) {
  const std::string buffer = std::string("Wire -150 2.5 \"s\" 7") + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  lexer.NextOfKind(K::tkNumber);
  EXPECT_EQ(lexer.TokenValue(), 150);
  lexer.NextOfKind(K::tkNumber);
  EXPECT_EQ(lexer.TokenValue(), 7);
  lexer.NextOfKind(K::tkNumber);
  EXPECT_EQ(lexer.Kind(), K::tkEnd);
  EXPECT_THROW(lexer.TokenValue(), ConversionError);
}

TEST(Lexer, NextNonBlankSkipsCommentsButNotLineComments) {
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
  const std::string buffer = std::string("one\r\ntwo 2.5\r\n") + '\0';
  TmwTangoLex lexer;
  lexer.SetBuffer(buffer.c_str());
  lexer.NextOfKind(K::tkFloat);
  EXPECT_EQ(lexer.CurrentLine().number, 2);
  EXPECT_EQ(lexer.CurrentLine().text, "two 2.5");
  lexer.NextOfKind(K::tkNumber);
  ASSERT_EQ(lexer.Kind(), K::tkEnd);
  EXPECT_EQ(lexer.CurrentLine().number, 2);
  EXPECT_EQ(lexer.CurrentLine().text, "two 2.5");
}

TEST(ParseTangoInteger, AcceptsThirtyTwoBitDecimalsOnly) {
  struct Case {
    std::string text;
    bool valid;
    std::int32_t value;
  };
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

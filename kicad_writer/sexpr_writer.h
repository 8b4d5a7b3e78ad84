#pragma once

// The one way Solvane writes KiCad's s-expression files: a small typed
// emitter that opens and closes lists, writes tokens, quoted texts and
// lengths in millimetres, and lays the text out in KiCad's own style.
//
// Layout: an item follows the one before it on the same line after one blank
// (none after "(" or at the start of a line); NewLine starts a line indented
// by two blanks per open list; a list closes on the current line, or on a
// line of its own at its own indentation (CloseOnOwnLine). Nothing else
// breaks a line, so each writer says where KiCad's files break theirs.
//
// Every byte depends on the calls alone: no locale, no clock, no randomness.
// Misuse (a close without an open list, a text taken with lists still open)
// raises std::logic_error.
#include <cstdint>
#include <string>
#include <string_view>

#include "units.h"

namespace solvane::kicad {

// Nanometres in one unit of each coordinate type: a board unit is 0.0001
// inch, sheet and symbol units are mils.
template <typename Unit>
inline constexpr std::int64_t kNanometresPerUnit = 0;
template <>
inline constexpr std::int64_t kNanometresPerUnit<BoardUnit> = 2540;
template <>
inline constexpr std::int64_t kNanometresPerUnit<SheetUnit> = 25400;
template <>
inline constexpr std::int64_t kNanometresPerUnit<SymbolUnit> = 25400;

// Nanometres as millimetres the way KiCad writes them: a plain decimal with
// up to six decimals and no trailing zeros ("2.54", "-0.635", "0", "12").
void AppendMillimetres(std::string& out, std::int64_t nanometres);

// A text as KiCad's quoted string: a double quote and a backslash escaped
// with a backslash, a line feed written as \n and a carriage return as \r;
// every other byte, other control bytes included, as it is (KiCad's reader
// takes them into the text). `utf8` is the text's UTF-8.
void AppendQuoted(std::string& out, std::string_view utf8);

class SExpressionWriter {
 public:
  // "(head": opens a list on the current line.
  SExpressionWriter& Open(std::string_view head);
  // ")": closes the innermost list on the current line.
  SExpressionWriter& Close();
  // A line break, then the innermost list's ")" at that list's indentation.
  SExpressionWriter& CloseOnOwnLine();
  // A line break and the indentation of the open lists.
  SExpressionWriter& NewLine();
  // An empty line: a line break that the next NewLine follows.
  SExpressionWriter& BlankLine();
  // The next item follows the previous one without a blank, as KiCad's
  // library tables write "(name …)(type …)".
  SExpressionWriter& Glue();

  // A bare atom: a keyword, a flag, a UUID, a fixed number such as "1.6".
  SExpressionWriter& Token(std::string_view token);
  SExpressionWriter& Integer(std::int64_t value);
  // A Windows-1252 text, quoted as UTF-8.
  SExpressionWriter& Text(std::string_view windows1252);
  // A text that is UTF-8 already (a library nickname, a file name).
  SExpressionWriter& Utf8Text(std::string_view utf8);

  // A length or coordinate in millimetres, from its unit.
  template <typename Unit>
  SExpressionWriter& Millimetres(std::int64_t value) {
    BeginItem();
    AppendMillimetres(text_, value * kNanometresPerUnit<Unit>);
    return *this;
  }
  template <typename Unit>
  SExpressionWriter& Millimetres(Coordinate<Unit> value) {
    return Millimetres<Unit>(std::int64_t{value.value});
  }
  // "(keyword <x> <y>)" in millimetres.
  template <typename Unit>
  SExpressionWriter& Point(std::string_view keyword, std::int64_t x, std::int64_t y) {
    Open(keyword);
    Millimetres<Unit>(x);
    Millimetres<Unit>(y);
    return Close();
  }
  template <typename Unit>
  SExpressionWriter& Point(std::string_view keyword, solvane::Point<Unit> point) {
    return Point<Unit>(keyword, point.x.value, point.y.value);
  }

  int depth() const { return depth_; }
  // The text written, every list closed (std::logic_error otherwise).
  std::string Finish() &&;

 private:
  // The blank before an item, unless it starts a line, follows "(" or is glued.
  void BeginItem();
  void Indent(int depth);

  std::string text_;
  int depth_ = 0;
  bool glued_ = false;
};

}  // namespace solvane::kicad

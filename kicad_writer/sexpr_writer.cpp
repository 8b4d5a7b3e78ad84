/*
 * Accumulates one s-expression text in text_, tracking the open lists in depth_ and a one-shot
 * glued_ flag. Each atom or list start first calls BeginItem, which decides whether a separating
 * blank goes in. Close and CloseOnOwnLine throw std::logic_error when no list is open, and Finish
 * throws when a list is left open. Finish is rvalue-qualified and moves the text out.
 */
#include "sexpr_writer.h"

#include <charconv>
#include <stdexcept>

#include "windows1252.h"

namespace solvane::kicad {
namespace {

constexpr std::int64_t kNanometresPerMillimetre = 1'000'000;
constexpr int kFractionDigits = 6;

void AppendDecimal(std::string& out, std::uint64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

// Works on nanometres directly: -635000 gives "-0.635" and 1000000 gives "1".
void AppendMillimetres(std::string& out, std::int64_t nanometres) {
  if (nanometres < 0) out += '-';
  const std::uint64_t magnitude =
      nanometres < 0 ? 0 - static_cast<std::uint64_t>(nanometres) : static_cast<std::uint64_t>(nanometres);
  AppendDecimal(out, magnitude / kNanometresPerMillimetre);
  std::uint64_t fraction = magnitude % kNanometresPerMillimetre;
  if (fraction == 0) return;
  int digits = kFractionDigits;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out += '.';
  char text[8];
  const auto result = std::to_chars(text, text + sizeof text, fraction);
  out.append(static_cast<std::size_t>(digits - (result.ptr - text)), '0');
  out.append(text, result.ptr);
}

void AppendQuoted(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  out += '"';
}

// A glued item takes no blank and clears the flag. Otherwise a blank is added only when the text
// does not already end in "(", a line break or a blank, so Open("version") then Token gives
// "(version 20211014".
void SExpressionWriter::BeginItem() {
  if (glued_) {
    glued_ = false;
    return;
  }
  if (text_.empty()) return;
  const char last = text_.back();
  if (last != '(' && last != '\n' && last != ' ') text_ += ' ';
}

void SExpressionWriter::Indent(int depth) {
  text_ += '\n';
  // Two blanks per open list: depth 2 indents by four.
  text_.append(static_cast<std::size_t>(2 * depth), ' ');
}

SExpressionWriter& SExpressionWriter::Open(std::string_view head) {
  BeginItem();
  text_ += '(';
  text_ += head;
  ++depth_;
  return *this;
}

SExpressionWriter& SExpressionWriter::Close() {
  if (depth_ == 0) throw std::logic_error("s-expression: a close without an open list");
  --depth_;
  text_ += ')';
  return *this;
}

SExpressionWriter& SExpressionWriter::CloseOnOwnLine() {
  if (depth_ == 0) throw std::logic_error("s-expression: a close without an open list");
  // The ")" is placed at depth_ - 1, the indentation of the line that opened this list.
  Indent(depth_ - 1);
  return Close();
}

SExpressionWriter& SExpressionWriter::NewLine() {
  Indent(depth_);
  return *this;
}

// Adds only the line break; the next NewLine adds another, which leaves one empty line.
SExpressionWriter& SExpressionWriter::BlankLine() {
  text_ += '\n';
  return *this;
}

SExpressionWriter& SExpressionWriter::Glue() {
  glued_ = true;
  return *this;
}

SExpressionWriter& SExpressionWriter::Token(std::string_view token) {
  BeginItem();
  text_ += token;
  return *this;
}

SExpressionWriter& SExpressionWriter::Integer(std::int64_t value) {
  BeginItem();
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, result.ptr);
  return *this;
}

SExpressionWriter& SExpressionWriter::Text(std::string_view windows1252) { return Utf8Text(Windows1252ToUtf8(windows1252)); }

SExpressionWriter& SExpressionWriter::Utf8Text(std::string_view utf8) {
  BeginItem();
  AppendQuoted(text_, utf8);
  return *this;
}

std::string SExpressionWriter::Finish() && {
  // Checked before the move, so a failed Finish leaves text_ intact.
  if (depth_ != 0) throw std::logic_error("s-expression: a list left open");
  return std::move(text_);
}

}  // namespace solvane::kicad

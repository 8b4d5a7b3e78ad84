#include "kicad_line_limit.h"

#include <string_view>
#include <vector>

namespace solvane::kicad {
namespace {

// Where a quoted text's bytes lie in a line: from after its opening quote
// to its closing quote.
struct QuotedText {
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::vector<QuotedText> QuotedTexts(std::string_view line) {
  std::vector<QuotedText> texts;
  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    if (line[pos] != '"') continue;
    QuotedText& text = texts.emplace_back();
    text.begin = ++pos;
    while (pos < line.size() && line[pos] != '"') pos += line[pos] == '\\' ? 2 : 1;
    text.end = std::min(pos, line.size());
  }
  return texts;
}

// The length of the character or escape at the start of `bytes`.
std::size_t UnitLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes.front());
  std::size_t length = 1;
  if (lead == '\\') length = 2;
  if (lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return std::min(length, bytes.size());
}

// The longest start of `text` of at most `limit` bytes that ends between two
// characters.
std::size_t CutLength(std::string_view text, std::size_t limit) {
  std::size_t length = 0;
  while (length < text.size()) {
    const std::size_t unit = UnitLength(text.substr(length));
    if (length + unit > limit) break;
    length += unit;
  }
  return length;
}

// One line cut until it fits (or no text is left to cut); returns the texts cut.
std::size_t CutLine(std::string& line) {
  std::vector<bool> cut;
  for (std::size_t limit = kKicadTextCutBytes; line.size() > kKicadMaxLineBytes && limit > 0; limit /= 2) {
    const std::vector<QuotedText> texts = QuotedTexts(line);
    cut.resize(texts.size());
    std::string shorter;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string_view text = std::string_view(line).substr(texts[i].begin, texts[i].end - texts[i].begin);
      if (text.size() <= limit) continue;
      shorter.append(line, copied, texts[i].begin - copied);
      shorter.append(text.substr(0, CutLength(text, limit)));
      copied = texts[i].end;
      cut[i] = true;
    }
    shorter.append(line, copied);
    line = std::move(shorter);
  }
  std::size_t count = 0;
  for (const bool wasCut : cut) count += wasCut ? 1 : 0;
  return count;
}

}  // namespace

std::size_t CutTextsKicadCannotRead(std::string& text) {
  // Most files have no such line: they are looked at and left alone.
  std::size_t start = 0;
  std::size_t count = 0;
  std::string fitted;
  std::size_t copied = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end - start > kKicadMaxLineBytes) {
      std::string line = text.substr(start, end - start);
      count += CutLine(line);
      fitted.append(text, copied, start - copied);
      fitted += line;
      copied = end;
    }
    start = end + 1;
  }
  if (copied == 0) return count;
  fitted.append(text, copied);
  text = std::move(fitted);
  return count;
}

}  // namespace solvane::kicad

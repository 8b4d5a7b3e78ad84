#include "text_codec.h"

#include <array>

namespace solvane::ui {
namespace {

// Bytes 0x80-0x9F; the other bytes are their own Latin-1 code points.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline char16_t CharOf(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::optional<unsigned char> ByteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

void AppendBytes(QChar*& out, std::string_view bytes) {
  for (const char byte : bytes) *out++ = QChar(CharOf(static_cast<unsigned char>(byte)));
}

// Encodes one line; on failure fills `failure` (its line left for the caller).
bool EncodeLine(const QString& text, std::string& bytes, UnencodableCharacter& failure) {
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (const auto byte = ByteOf(c)) {
      bytes.push_back(static_cast<char>(*byte));
      continue;
    }
    failure.column = i;
    failure.character = c;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      failure.character = QChar::surrogateToUcs4(c, text[i + 1].unicode());
    }
    return false;
  }
  return true;
}

}  // namespace

QString FromWindows1252(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  AppendBytes(out, bytes);
  return text;
}

QString JoinLinesFromWindows1252(const std::vector<std::string>& lines) {
  qsizetype total = 0;
  for (const std::string& line : lines) total += static_cast<qsizetype>(line.size()) + 1;
  if (total > 0) --total;  // no line end after the last line
  QString text(total, Qt::Uninitialized);
  QChar* out = text.data();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) *out++ = QChar(u'\n');
    AppendBytes(out, lines[i]);
  }
  return text;
}

EncodedText ToWindows1252(const QString& text) {
  EncodedText result;
  UnencodableCharacter failure;
  if (!EncodeLine(text, result.bytes, failure)) result.failure = failure;
  return result;
}

EncodedLines LinesToWindows1252(const QStringList& lines) {
  EncodedLines result;
  result.lines.resize(static_cast<std::size_t>(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    UnencodableCharacter failure;
    if (!EncodeLine(lines[i], result.lines[static_cast<std::size_t>(i)], failure)) {
      failure.line = i;
      result.failure = failure;
      break;
    }
  }
  return result;
}

}  // namespace solvane::ui

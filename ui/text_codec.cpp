#include "text_codec.h"

#include <array>

#include "windows1252.h"

namespace solvane::ui {
namespace {

// Encodes one line with the core's table; on failure fills `failure` (its
// line is left for the caller).
bool EncodeLine(const QString& text, std::string& bytes, UnencodableCharacter& failure) {
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (pair) c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
    if (const auto byte = Windows1252Byte(c); byte && !pair) {
      bytes.push_back(static_cast<char>(*byte));
      continue;
    }
    failure.column = i;
    failure.character = c;
    return false;
  }
  return true;
}

}  // namespace

QString FromWindows1252(std::string_view bytes) { return QString::fromStdString(Windows1252ToUtf8(bytes)); }

namespace {

// Built once from the core's own conversion, so the two can never disagree.
struct ByteTable {
  std::array<char16_t, 256> chars{};
  ByteTable() {
    for (int byte = 0; byte < 256; ++byte) {
      const QString text = FromWindows1252(std::string(1, static_cast<char>(byte)));
      chars[static_cast<std::size_t>(byte)] = text.size() == 1 ? text[0].unicode() : u'\uFFFD';
    }
  }
};

const ByteTable& Table() {
  static const ByteTable table;
  return table;
}

}  // namespace

QChar* CopyFromWindows1252(std::string_view bytes, QChar* out) {
  const auto& chars = Table().chars;
  for (const char byte : bytes) *out++ = QChar(chars[static_cast<unsigned char>(byte)]);
  return out;
}

EncodedText ToWindows1252(const QString& text) {
  EncodedText result;
  UnencodableCharacter failure;
  if (!EncodeLine(text, result.bytes, failure)) result.failure = failure;
  return result;
}

}  // namespace solvane::ui

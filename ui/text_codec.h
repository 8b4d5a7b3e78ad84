#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>


namespace solvane::ui {

// The window's edge between the core's Windows-1252 bytes and Qt's Unicode,
// on the core's code-page table: every byte has a character, so any byte
// string survives the way there and back.
QString FromWindows1252(std::string_view bytes);

// Writes `bytes` converted at `out` (room for bytes.size() units) and returns
// the end of what it wrote: the same table, without a detour through UTF-8,
// for callers that convert many lines into one buffer. Every byte becomes a
// single UTF-16 unit, so a line keeps its length.
QChar* CopyFromWindows1252(std::string_view bytes, QChar* out);

// The position of the first character that has no Windows-1252 byte.
struct UnencodableCharacter {
  qsizetype line = 0;    // 0-based
  qsizetype column = 0;  // 0-based, in UTF-16 units
  char32_t character = 0;
};

// `text` as Windows-1252 bytes, or the first character that has none.
struct EncodedText {
  std::string bytes;
  std::optional<UnencodableCharacter> failure;
};
EncodedText ToWindows1252(const QString& text);

}  // namespace solvane::ui

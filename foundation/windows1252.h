#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

// The core keeps text as Windows-1252 bytes; these functions are the edge to
// UTF-8 for front ends and terminals.
//
// Every byte has a character: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same value,
// as Windows itself maps them, so any byte string survives a round trip.

// `bytes` as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// The Windows-1252 byte of a Unicode character, or nothing when it has none.
std::optional<unsigned char> Windows1252Byte(char32_t character);

// Where a UTF-8 text stops being Windows-1252.
struct Windows1252Failure {
  std::size_t offset = 0;       // byte offset in the UTF-8 text
  char32_t character = 0;       // the character without a byte (U+FFFD when malformed)
  bool malformedUtf8 = false;   // the bytes at `offset` are not UTF-8 at all
};

// A UTF-8 text converted to Windows-1252: `bytes` holds what was converted up
// to the first failure, if there was one.
struct Windows1252Text {
  std::string bytes;
  std::optional<Windows1252Failure> failure;
};
Windows1252Text Utf8ToWindows1252(std::string_view utf8);

// `bytes` as UTF-8 when they already are; a byte that begins no UTF-8
// sequence is taken as a Windows-1252 character. For names from the system
// (file names), which are UTF-8 but need not be.
std::string AsUtf8(std::string_view bytes);

// Like Utf8ToWindows1252, but every character without a byte (and every
// malformed sequence) becomes "?". For texts that come from the outside and
// must not stop a run, such as command-line arguments.
std::string Utf8ToWindows1252Lossy(std::string_view utf8);

// The upper-case form of a Windows-1252 letter: a-z, à-þ (except ÷, whose
// partner × is no letter) and š, œ, ž, ÿ; any other byte as it is.
unsigned char Windows1252Upper(unsigned char byte);
// `text` with every letter in its upper-case form: two names that fold alike
// are the same name (library symbols, settings sections and keys).
std::string FoldCase(std::string_view text);

// "U+00E9", "U+4E2D", "U+1F600": the usual name of a code point.
std::string CodePointName(char32_t character);

}  // namespace solvane

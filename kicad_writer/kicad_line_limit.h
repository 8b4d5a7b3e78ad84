#pragma once

// What KiCad 6 reads of a line. Its s-expression reader (LINE_READER) stops
// a file at the first line that reaches 1,000,000 bytes with its line end
// ("Maximum line length exceeded"); a text of a component or a note can be
// longer than that on its own.
#include <cstddef>
#include <string>

namespace solvane::kicad {

// The longest line KiCad 6 reads, in bytes, without its "\n".
inline constexpr std::size_t kKicadMaxLineBytes = 999'999;
// What a text on a line too long is cut to: its bytes between the quotes,
// escapes included. A line holds at most a few texts, so it then fits.
inline constexpr std::size_t kKicadTextCutBytes = 100'000;

// In an s-expression text ("\n" line ends, texts quoted on one line, as the
// writers make them), cuts the quoted texts of every line longer than
// kKicadMaxLineBytes: each text longer than kKicadTextCutBytes is cut to
// that length (at a character, never inside an escape), and to half that
// again while the line is still too long. Lines that fit are not touched.
// Returns how many texts were cut.
std::size_t CutTextsKicadCannotRead(std::string& text);

}  // namespace solvane::kicad

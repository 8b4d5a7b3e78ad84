#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solvane::kicad {

// The names of the footprints in the project's .pretty library. A name is the
// item part of a KiCad library id ("<library>:<name>") and, with
// ".kicad_mod", the file name of the footprint; all texts are Windows-1252.

// A board reference made legal as such a name (not yet unique):
// - every byte KiCad refuses in a library id or a footprint name, or that a
//   file system refuses in a file name, becomes "_": the controls (below
//   0x20, 0x7F and the five C1 controls Windows-1252 leaves undefined) and
//   : \ / < > " % $ | ? *
// - a leading "." becomes "_" (so never "." or "..", nor a hidden file);
// - a name that Windows keeps for a device (CON, PRN, AUX, NUL, COM1-COM9,
//   LPT1-LPT9, in any case, before the first ".") gets "_" after that part;
// - a name longer than kMaxFootprintNameBytes bytes is cut there (its file
//   name then stays within 255 bytes of UTF-8);
// - an empty name becomes "_".
std::string LegalFootprintName(std::string_view reference);

inline constexpr std::size_t kMaxFootprintNameBytes = 64;

// The library names of footprints with these references, in the same order:
// each reference's LegalFootprintName, unique ignoring case (FoldCase), so
// that the library also works on a file system that ignores case. A name that
// only one footprint has is kept as it is; where several have the same one,
// the first keeps it and the later ones get "_2", "_3", ... (the first of
// those no other footprint has).
std::vector<std::string> FootprintItemNames(std::span<const std::string_view> references);

}  // namespace solvane::kicad

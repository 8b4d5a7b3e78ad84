#pragma once

#include <string>

#include "display_list.h"

namespace solvane::preview {

// A display list as a plain SVG document (UTF-8, "\n" line ends): the
// list's own units as the user units, the view the list's extent with a
// margin, the page sized in millimetres, the background as a rectangle, then
// one group per layer back to front, each named by its layer (id and
// Inkscape layer label) and coloured with it. Integers only, written with
// std::to_chars: the same list always gives the same bytes.
std::string WriteSvg(const DisplayList& list);

}  // namespace solvane::preview

#pragma once

#include <string>
#include <vector>

namespace solvane::kicad {

// `names` (Windows-1252) made unique regardless of case (FoldCase), for the
// items of a library that may live on a file system that ignores case. A name
// keeps its text unless a name before it has taken it, the `preferred` ones
// (where that list is given) coming before all the others and each group
// in list order; it then becomes "<name>_2", "<name>_3", ..., the first that
// no name of the list has.
std::vector<std::string> UniqueIgnoringCase(std::vector<std::string> names, const std::vector<bool>& preferred = {});

}  // namespace solvane::kicad

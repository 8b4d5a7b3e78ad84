#pragma once

#include <string>
#include <string_view>

namespace solvane::kicad {

// The small files of a KiCad 6 project named `name` (Windows-1252): the
// project file, and the two library tables that name the project's own
// libraries "<name>.kicad_sym" and "<name>.pretty" through ${KIPRJMOD}.
// UTF-8, "\n" line ends.
std::string WriteKicadProjectFile(std::string_view name);
std::string WriteSymbolLibraryTable(std::string_view name);
std::string WriteFootprintLibraryTable(std::string_view name);

}  // namespace solvane::kicad

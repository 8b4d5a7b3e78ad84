#pragma once

#include <string>
#include <string_view>

namespace solvane::kicad {

// The small files of a KiCad 6 project named `name` (Windows-1252): the
// project file, and the two library tables that name the project's own
// libraries "<nickname>.kicad_sym" and "<nickname>.pretty" through
// ${KIPRJMOD}, where the nickname is LibraryNickname(name).
// UTF-8, "\n" line ends.
std::string WriteKicadProjectFile(std::string_view name);
std::string WriteSymbolLibraryTable(std::string_view name);
std::string WriteFootprintLibraryTable(std::string_view name);

// A project's name as the nickname of its own libraries, in the library
// tables and in every library id ("<nickname>:<item>"), and as the base name
// of the library files the tables point to: every byte KiCad refuses in a
// library nickname (the controls below 0x20, ":" and "\"), "/" (a folder in
// the library's path), "$" (a ${VARIABLE} in it), 0x7F and the five C1
// controls Windows-1252 leaves undefined become "_"; an empty name becomes
// "_". A nickname is its own nickname, so callers may pass either.
std::string LibraryNickname(std::string_view projectBaseName);

}  // namespace solvane::kicad

#pragma once

#include <string>
#include <string_view>

namespace solvane::kicad {

// The small files of a KiCad 6 project; all texts UTF-8, "\n" line ends.

// The project file "<name>.kicad_pro" (`name` is the file's name without
// its extension).
std::string WriteKicadProjectFile(std::string_view name);

// A library table holding only the project's own library, nicknamed
// LibraryNickname(name): "<nickname>.kicad_sym" or "<nickname>.pretty"
// through ${KIPRJMOD}, with the description `descr`.
std::string WriteSymbolLibraryTable(std::string_view name, std::string_view descr = {});
std::string WriteFootprintLibraryTable(std::string_view name, std::string_view descr = {});

// A project's name (UTF-8) as the nickname of its own libraries, in the
// library tables and in every library id ("<nickname>:<item>"), and as the
// base name of the library files the tables point to: every character KiCad
// refuses in a library nickname (the controls, ":" and "\"), "/" (a folder
// in the library's path) and "$" (a ${VARIABLE} in it) becomes "_"; every
// other character stays, whatever its script; an empty name becomes "_". A
// nickname is its own nickname, so callers may pass either.
std::string LibraryNickname(std::string_view projectBaseName);

}  // namespace solvane::kicad

#pragma once

// A project's entry in KiCad's library tables (sym-lib-table, fp-lib-table):
// how it is written, how an existing table is read, which nickname a project
// may take, and how its entry is merged into a table that holds others.
// Every text here is UTF-8.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sexpr_writer.h"

namespace solvane::kicad {

enum class LibraryTableKind { Symbol, Footprint };

// "sym_lib_table" or "fp_lib_table".
std::string_view TableKeyword(LibraryTableKind kind);
// The project library's file: "<nickname>.kicad_sym" or "<nickname>.pretty".
std::string LibraryFileName(LibraryTableKind kind, std::string_view nickname);
// "${KIPRJMOD}/<LibraryFileName>".
std::string LibraryUri(LibraryTableKind kind, std::string_view nickname);
// (lib (name "<nickname>")(type "KiCad")(uri "<LibraryUri>")(options "")(descr "<descr>")),
// written on the current line, or as a text of its own.
void WriteProjectLibraryEntry(SExpressionWriter& out, LibraryTableKind kind, std::string_view nickname,
                              std::string_view descr);
std::string ProjectLibraryEntry(LibraryTableKind kind, std::string_view nickname, std::string_view descr);

// What a project's entry says of the project it belongs to: nothing when the
// nickname is the project's name itself, else "<project name>.kicad_pro".
std::string OwnerDescription(std::string_view projectName, std::string_view nickname);

// One "(lib ...)" of a table, its texts as KiCad reads them.
struct LibraryTableEntry {
  std::string name;
  std::string uri;
  std::string descr;
  std::size_t begin = 0;  // where "(lib" starts in the table's text
  std::size_t end = 0;    // just after its ")"
};

struct LibraryTable {
  std::vector<LibraryTableEntry> entries;
  std::size_t close = 0;  // the table's final ")"
};

// The entries of a table of this kind as KiCad reads it: blanks, lines
// whose first non-blank character is "#", quoted or bare texts, and other
// lists (such as "(version 7)") passed over. Nothing when the text is not
// such a table.
std::optional<LibraryTable> ParseLibraryTable(std::string_view text, LibraryTableKind kind);

// An existing table the project writes its entry into.
struct ExistingTable {
  LibraryTableKind kind;
  const LibraryTable* table;
};

// The nickname of a project's libraries: LibraryNickname(projectName), or
// when that one is not free in one of `tables`, the first free one of
// "<nickname>_2", "<nickname>_3", ... A nickname is free in a table when
// its entry there, if any, names this project's library (LibraryUri) and
// belongs to this project (OwnerDescription), and no entry of another
// nickname points at that library.
std::string ChooseLibraryNickname(std::string_view projectName, std::span<const ExistingTable> tables);

// `existing` (read as `parsed`) with the project's entry put in: the first
// entry of that nickname replaced by it, or, when there is none, the entry
// added after the last one on a line of its own. Every other byte stays.
std::string MergeLibraryTable(std::string_view existing, const LibraryTable& parsed, LibraryTableKind kind,
                              std::string_view nickname, std::string_view descr);

}  // namespace solvane::kicad

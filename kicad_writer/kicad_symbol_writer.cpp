/*
 * Builds a whole .kicad_sym text: the version and generator header, each symbol in the list's
 * order under its fixed, unique name, then the root's ")" on its own line and a final line end.
 */
#include "kicad_symbol_writer.h"

#include "kicad_symbol_parts.h"
#include "sexpr_writer.h"
#include "windows1252.h"

namespace solvane::kicad {

std::string WriteKicadSymbolLibrary(const SymbolList& symbols) {
  SExpressionWriter out;
  out.Open("kicad_symbol_lib").Open("version").Token(kKicadSymbolVersion).Close();
  out.Open("generator").Token("solvane").Close();
  // The names are index-aligned with symbols.entries(). Each name is passed as UTF-8 for the
  // symbol and unconverted as the unit name prefix.
  const std::vector<std::string> names = LibrarySymbolNames(symbols);
  for (std::size_t index = 0; index < names.size(); ++index) {
    WriteLibrarySymbol(out, *symbols.entries()[index].second, Windows1252ToUtf8(names[index]), names[index]);
  }
  out.CloseOnOwnLine().NewLine();
  return std::move(out).Finish();
}

}  // namespace solvane::kicad

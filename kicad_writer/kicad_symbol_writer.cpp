#include "kicad_symbol_writer.h"

#include "kicad_symbol_parts.h"
#include "windows1252.h"

namespace solvane::kicad {

std::string WriteKicadSymbolLibrary(const SymbolList& symbols) {
  std::string out = "(kicad_symbol_lib (version ";
  out += kKicadSymbolVersion;
  out += ") (generator solvane)\n";
  const std::vector<std::string> names = LibrarySymbolNames(symbols);
  for (std::size_t index = 0; index < names.size(); ++index) {
    AppendLibrarySymbol(out, *symbols.entries()[index].second, Windows1252ToUtf8(names[index]), names[index], 2);
  }
  out += ")\n";
  return out;
}

}  // namespace solvane::kicad

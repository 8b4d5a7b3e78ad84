#pragma once

#include <string>

#include "conversion_host.h"
#include "language_table.h"

namespace solvane {

// The window's warning about what a board leaves out, in the interface's
// language: one line per kind there is, "\r\n" between them; the pads and
// lines are followed by msg14 (kept in the .kicad_pcb) or msg15 (not
// converted), the texts and arcs (msg16, msg17) are not converted.
// For example, in Portuguese:
//   "Ilhas sem componente: 570\r\n(mantidas como itens livres no .kicad_pcb)"
// Empty when nothing was left out.
std::string LeftOutItemsText(const LanguageTable& texts, const LeftOutItems& items);

}  // namespace solvane

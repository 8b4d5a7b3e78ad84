/*
 * Builds one library footprint for each board footprint, in board order. It names each one through
 * FootprintItemNames from the references, then writes a footprint head with version, generator,
 * layer F.Cu and tedit 0, followed by the shared body without nets.
 */
#include "kicad_footprint_library.h"

#include "kicad_footprint_body.h"
#include "sexpr_writer.h"

namespace solvane::kicad {

std::vector<LibraryFootprint> WriteKicadFootprintLibrary(const pcb::BoardRecords& records,
                                                         const pcb::KicadPcbOptions& options) {
  const std::vector<layout::FreeFootprint> freeFootprints = layout::FreeFootprints(records);
  const std::vector<pcb::BoardFootprint> footprints = pcb::BoardFootprints(records, freeFootprints);
  std::vector<std::string_view> references;
  references.reserve(footprints.size());
  for (const pcb::BoardFootprint& footprint : footprints) references.push_back(footprint.reference);
  // names[i] belongs to footprints[i]; each name is moved out once, below.
  std::vector<std::string> names = FootprintItemNames(references);
  // A library footprint has no nets: they belong to the board.
  const pcb::NetCodes noNets;
  std::vector<LibraryFootprint> library;
  library.reserve(footprints.size());
  for (std::size_t i = 0; i < footprints.size(); ++i) {
    LibraryFootprint& item = library.emplace_back();
    item.reference = footprints[i].reference;
    item.name = std::move(names[i]);
    SExpressionWriter out;
    out.Open("footprint").Text(item.name);
    out.Open("version").Token(pcb::kKicadPcbVersion).Close().Open("generator").Token("solvane").Close();
    out.NewLine().Open("layer").Text("F.Cu").Close();
    // The edit stamp is always 0, so every footprint is written the same way.
    out.NewLine().Open("tedit").Integer(0).Close();
    pcb::WriteFootprintBody(out, footprints[i], noNets, options);
    out.CloseOnOwnLine().NewLine();
    // Finish takes the writer as an rvalue, so the text is moved into the item.
    item.text = std::move(out).Finish();
  }
  return library;
}

}  // namespace solvane::kicad

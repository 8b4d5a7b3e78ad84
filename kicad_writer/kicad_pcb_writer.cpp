/*
 * Builds a whole .kicad_pcb as one string, in order: header and layer stack, net list, footprints,
 * then tracks, graphic lines and vias. WriteKicadPcb first computes the shared inputs: free
 * footprints, net codes from BoardNetNames, and the page placement. It passes these to each Append
 * function, so every position gets the same page shift and every net reference the same code.
 * Track and via nets come from ConnectCopper over the pads that CopperPads collects. UUIDs are
 * built from an item kind, a component number and an index or running counter.
 */
#include "kicad_pcb_writer.h"

#include <algorithm>
#include <span>
#include <vector>

#include "board_net_names.h"
#include "board_page.h"
#include "board_placement.h"
#include "board_units.h"
#include "copper_nets.h"
#include "coordinate_map.h"
#include "kicad_footprint_body.h"
#include "kicad_footprint_names.h"
#include "kicad_layers.h"
#include "kicad_project_files.h"
#include "kicad_sexpr.h"
#include "windows1252.h"

namespace solvane::pcb {
namespace {

// The component number given to the UUIDs of items outside any footprint: tracks, vias and graphic
// lines.
constexpr std::string_view kBoardComponentNumber = "0";

// The technical layers every KiCad 6 board declares after its copper layers.
constexpr std::string_view kTechnicalLayers[] = {
    "(32 \"B.Adhes\" user \"B.Adhesive\")", "(33 \"F.Adhes\" user \"F.Adhesive\")",
    "(34 \"B.Paste\" user)",                "(35 \"F.Paste\" user)",
    "(36 \"B.SilkS\" user \"B.Silkscreen\")", "(37 \"F.SilkS\" user \"F.Silkscreen\")",
    "(38 \"B.Mask\" user)",                 "(39 \"F.Mask\" user)",
    "(40 \"Dwgs.User\" user \"User.Drawings\")", "(41 \"Cmts.User\" user \"User.Comments\")",
    "(42 \"Eco1.User\" user \"User.Eco1\")", "(43 \"Eco2.User\" user \"User.Eco2\")",
    "(44 \"Edge.Cuts\" user)",              "(45 \"Margin\" user)",
    "(46 \"B.CrtYd\" user \"B.Courtyard\")", "(47 \"F.CrtYd\" user \"F.Courtyard\")",
    "(48 \"B.Fab\" user)",                  "(49 \"F.Fab\" user)",
};

NetCodes CollectNets(const BoardRecords& records, const KicadPcbOptions& options) {
  NetCodes codes;
  std::int32_t code = 0;
  // Codes run 1, 2, 3, ... in the order BoardNetNames yields the nets. Code 0 is left for the
  // unnamed net that AppendNets writes first.
  for (auto& [net, name] : BoardNetNames(records, options.schematicNets)) codes.emplace(net, BoardNet{++code, name});
  return codes;
}

void AppendHead(std::string& out, const KicadPcbOptions& options, std::int32_t innerLayers, std::string_view paper) {
  out += "(kicad_pcb (version ";
  out += kKicadPcbVersion;
  out += ") (generator solvane)\n\n";
  out += "  (general\n    (thickness 1.6)\n  )\n\n";
  out += "  (paper \"";
  out += paper;
  out += "\")\n";
  out += "  (title_block\n    (title " + Quoted(options.title) + ")\n";
  out += "    (comment 4 \"Convertido por Solvane\")\n  )\n\n";
  out += "  (layers\n    (0 \"F.Cu\" signal)\n";
  // The stack uses KiCad 6 numbering rather than the legacy numbers of kKicadLayerNames: F.Cu is
  // 0, In1.Cu to InN.Cu are 1 to N, and B.Cu is 31. With innerLayers 2, only In1.Cu and In2.Cu are
  // declared.
  for (std::int32_t inner = 1; inner <= innerLayers; ++inner) {
    out += "    (";
    out += IntText(inner);
    out += " \"In";
    out += IntText(inner);
    out += ".Cu\" signal)\n";
  }
  out += "    (31 \"B.Cu\" signal)\n";
  for (const std::string_view layer : kTechnicalLayers) {
    out += "    ";
    out += layer;
    out += '\n';
  }
  out += "  )\n\n";
  out += "  (setup\n    (pad_to_mask_clearance 0)\n  )\n\n";
}

void AppendNets(std::string& out, const NetCodes& nets) {
  // Net 0 with an empty name is written first. NetCodeOf returns 0 for copper without a net, and
  // that code must exist in the list.
  out += "  (net 0 \"\")\n";
  for (const auto& [net, board] : nets) {
    out += "  (net " + IntText(board.code) + " " + Quoted(board.name) + ")\n";
  }
  out += '\n';
}

// The footprint's library id (UTF-8): "<library>:<item>" when the board
// names its library, else the footprint's reference as the item, without
// ":" (which would split it into a library nickname and a footprint name).
std::string LibraryId(const BoardFootprint& footprint, std::string_view itemName, const KicadPcbOptions& options) {
  if (!options.libraryName.empty()) {
    return kicad::LibraryNickname(options.libraryName) + ":" + Windows1252ToUtf8(itemName);
  }
  std::string id(footprint.reference);
  // Only ":" is replaced, before conversion to UTF-8. For example, the reference "U:1" becomes the
  // id "U_1".
  std::replace(id.begin(), id.end(), ':', '_');
  return Windows1252ToUtf8(id);
}

void AppendFootprint(std::string& out, const BoardFootprint& footprint, std::string_view itemName,
                     const NetCodes& nets, const KicadPcbOptions& options, const BoardPage& page) {
  // Every footprint is written on F.Cu. Its UUID comes from ItemKind::Footprint with the
  // footprint's component number and index.
  out += "  (footprint " + QuotedUtf8(LibraryId(footprint, itemName, options)) + " (layer \"F.Cu\")\n    (tedit 0) ";
  AppendUuid(out, ItemKind::Footprint, footprint.componentNumber, footprint.index, 0);
  out += "\n    ";
  // The page shift moves the board to where PlaceBoardOnPage put it on the paper. Tracks, vias and
  // graphic lines get the same shift.
  AppendPoint(out, "at", footprint.x + page.shiftX, footprint.y + page.shiftY);
  out += '\n';
  // Sheetfile, Sheetname and path are written only for references found in options.symbolPaths.
  // Footprints without a symbol path get none of them.
  if (const auto path = options.symbolPaths.find(std::string(footprint.reference)); path != options.symbolPaths.end()) {
    out += "    (property \"Sheetfile\" " + QuotedUtf8(options.sheetFile) + ")\n";
    out += "    (property \"Sheetname\" \"\")\n";
    out += "    (path " + Quoted(path->second) + ")\n";
  }
  AppendFootprintBody(out, footprint, nets, options, "    ");
  out += "  )\n\n";
}

// The footprints' names in the board's library (FootprintItemNames); none
// when the board names no library.
std::vector<std::string> ItemNames(std::span<const BoardFootprint> footprints, const KicadPcbOptions& options) {
  // One empty name per footprint keeps itemNames indexable by footprint in WriteKicadPcb.
  // LibraryId does not use these names when no library is named.
  if (options.libraryName.empty()) return std::vector<std::string>(footprints.size());
  std::vector<std::string_view> references;
  references.reserve(footprints.size());
  for (const BoardFootprint& footprint : footprints) references.push_back(footprint.reference);
  return kicad::FootprintItemNames(references);
}

void AppendGraphicLine(std::string& out, const BoardLine& line, const BoardPage& page, std::uint64_t item) {
  out += "  ";
  AppendLineItem(out, "gr_line", line, page.shiftX, page.shiftY);
  // The item argument is a running counter that AppendBoardItems shares across off-copper tracks,
  // polygon edges, free lines and outline edges, so these UUIDs stay distinct from one another.
  AppendUuid(out, ItemKind::GraphicLine, kBoardComponentNumber, 0, item);
  out += ")\n";
}

void AppendNetCode(std::string& out, std::int32_t code) {
  out += "(net ";
  out += IntText(code);
  out += ") ";
}

void AppendSegment(std::string& out, const BoardLine& line, std::int32_t netCode, const BoardPage& page,
                   std::uint64_t item) {
  out += "  (segment ";
  AppendPoint(out, "start", line.from.x.value + page.shiftX, line.from.y.value + page.shiftY);
  out += ' ';
  AppendPoint(out, "end", line.to.x.value + page.shiftX, line.to.y.value + page.shiftY);
  out += " (width ";
  AppendMillimetres(out, line.width);
  out += ") ";
  AppendLayer(out, line.kicadLayer);
  out += ' ';
  AppendNetCode(out, netCode);
  AppendUuid(out, ItemKind::Segment, kBoardComponentNumber, 0, item);
  out += ")\n";
}

void AppendVia(std::string& out, const BoardVia& via, std::int32_t netCode, const BoardPage& page,
               std::uint64_t item) {
  out += "  (via ";
  AppendPoint(out, "at", via.at.x.value + page.shiftX, via.at.y.value + page.shiftY);
  out += " (size ";
  AppendMillimetres(out, via.diameter);
  out += ") (drill ";
  AppendMillimetres(out, ViaDrill(via));
  out += ") (layers \"F.Cu\" \"B.Cu\") ";
  AppendNetCode(out, netCode);
  AppendUuid(out, ItemKind::Via, kBoardComponentNumber, 0, item);
  out += ")\n";
}

// The KiCad net code of a Tango net a track or via took; 0 for none.
std::int32_t NetCodeOf(const NetCodes& nets, std::int32_t net) {
  const auto code = nets.find(net);
  // Net 0 means no net. A net missing from the codes also becomes 0, so the item is written
  // unconnected rather than with a code the net list lacks.
  return net == 0 || code == nets.end() ? 0 : code->second.code;
}

// The pads with a net, placed as the footprints place them, for ConnectCopper.
std::vector<CopperPad> CopperPads(const BoardRecords& records, std::span<const FreeFootprint> freeFootprints) {
  std::vector<CopperPad> pads;
  // Pads that PadHasNet rejects, those without a net or mechanical ones, are left out. Each kept
  // pad is passed with whether it is other than SMD.
  const auto add = [&pads](std::int64_t x, std::int64_t y, const Tpad& pad) {
    if (!PadHasNet(pad)) return;
    pads.push_back({x, y, pad.sizeX, pad.sizeY, pad.shape, pad.attribute != PadAttribute::Smd, pad.net});
  };
  for (const Tmodulo& module : records.moduleList()) {
    for (const Tpad& pad : module.pads) {
      // A module pad sits at the module's placement plus the pad's board offset. The sum is taken
      // in 64 bits.
      add(std::int64_t{module.placement.x.value} + pad.boardOffset.x.value,
          std::int64_t{module.placement.y.value} + pad.boardOffset.y.value, pad);
    }
  }
  for (const FreeFootprint& free : freeFootprints) add(free.x, free.y, free.pad);
  return pads;
}

void AppendBoardItems(std::string& out, const BoardRecords& records, const CopperNets& copperNets,
                      const NetCodes& nets, const BoardPage& page) {
  std::uint64_t graphicLine = 0;
  std::uint64_t segment = 0;
  // i also indexes copperNets.tracks, which ConnectCopper fills with one net per track, so the
  // tracks are walked in record order.
  for (std::size_t i = 0; i < records.tracks().size(); ++i) {
    const BoardLine& track = records.tracks()[i];
    if (IsCopperLayer(track.kicadLayer)) {
      // The segment counter counts copper tracks only. Tracks on other layers become gr_line items
      // and use the graphic-line counter.
      AppendSegment(out, track, NetCodeOf(nets, copperNets.tracks[i]), page, segment++);
    } else {
      AppendGraphicLine(out, track, page, graphicLine++);
    }
  }
  for (const BoardLine& edge : records.polygonSegments()) AppendGraphicLine(out, edge, page, graphicLine++);
  for (const FreeLine& line : records.freeLines()) {
    AppendGraphicLine(out, FreeBoardLine(line, records.extent), page, graphicLine++);
  }
  // When the records have no outline, the lines ExtentOutline derives from records.extent are
  // written instead.
  if (!HasOutline(records)) {
    for (const BoardLine& edge : ExtentOutline(records.extent)) AppendGraphicLine(out, edge, page, graphicLine++);
  }
  for (std::size_t i = 0; i < records.vias().size(); ++i) {
    // Vias use their record index both for the copperNets lookup and as their UUID item.
    AppendVia(out, records.vias()[i], NetCodeOf(nets, copperNets.vias[i]), page, i);
  }
}

}  // namespace

// A pad counts as connected only with a nonzero net and an attribute other than Meca.
bool PadHasNet(const Tpad& pad) { return pad.net != 0 && pad.attribute != PadAttribute::Meca; }

std::string WriteKicadPcb(const BoardRecords& records, const KicadPcbOptions& options) {
  std::string out;
  const std::vector<FreeFootprint> freeFootprints = FreeFootprints(records);
  const NetCodes nets = CollectNets(records, options);
  const BoardPage page = PlaceBoardOnPage(records, options.paper);
  // InnerLayerCount decides how many InN.Cu layers the header declares. Nets and page must be
  // ready before the header and footprints are written.
  AppendHead(out, options, InnerLayerCount(records), page.paper.name);
  AppendNets(out, nets);
  const std::vector<BoardFootprint> footprints = BoardFootprints(records, freeFootprints);
  const std::vector<std::string> itemNames = ItemNames(footprints, options);
  for (std::size_t i = 0; i < footprints.size(); ++i) {
    AppendFootprint(out, footprints[i], itemNames[i], nets, options, page);
  }
  // The pads here include those of free footprints, so tracks and vias that touch them can take
  // their nets.
  const CopperNets copperNets = ConnectCopper(records, CopperPads(records, freeFootprints));
  AppendBoardItems(out, records, copperNets, nets, page);
  // Closes the (kicad_pcb list opened in AppendHead.
  out += ")\n";
  return out;
}

}  // namespace solvane::pcb

/*
 * Writes the legacy footprint library, the board modules, the netlist and the component link file
 * from the scanned modules. gerar_pcb converts every placement first, then writes the frames and
 * the library index. It then walks the modules once, appending each module's block to all four
 * outputs, so they stay in the same module order. Each drawing line is formatted once and copied
 * from the library to the board. The closings come last.
 */
#include "pcb_writer.h"

#include <optional>
#include <vector>

#include "coordinate_map.h"
#include "pad_rules.h"
#include "pcb_fields.h"

namespace solvane::pcb {
namespace {

constexpr const char* kLibraryFirstLine = "PCBNEW-LibModule-V1  17/5/2005-07:34:19";
constexpr const char* kNetlistFirstLine = "( { Netlist by Cvpcb 31-jan-05, date = 23/3/2005-16:33:29 }";
constexpr const char* kLinkFirstLine = "Cmp-Mod V01 Genere par Cvpcb 16-sep le 24/11/2005-03:40:47";
constexpr const char* kTimeStamp = "432A4387";

// A module's position, mapped onto the board and scaled to board units.
struct BoardPlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

std::vector<BoardPlacement> BoardPlacements(const std::deque<Tmodulo>& modules, const Extent& extent) {
  std::vector<BoardPlacement> placements;
  placements.reserve(modules.size());
  for (const Tmodulo& module : modules) {
    // MapXValue and MapYValue place the coordinate within the extent, then ToBoardUnits scales it
    // by ten; placements[i] belongs to modules[i].
    placements.push_back({ToBoardUnits(MapXValue(module.x, extent), "Coordinate"),
                          ToBoardUnits(MapYValue(module.y, extent), "Coordinate")});
  }
  return placements;
}

// "T0 ..." / "T1 ..." text lines; the library's are visible on layer 21, the
// board's on layer 10, hidden ("I") when the option says so.
void AppendTextLine(OutputLineList& out, std::string_view field, std::string_view offsetY,
                    std::string_view visibility, std::string_view layer, std::string_view text) {
  // For example, field "T0", offset "2500", visibility "V", layer "21" and text U1 give: T0 0 2500
  // 500 500 0 10 N V 21 "U1".
  out.AppendJoined(field, " 0 ", offsetY, " 500 500 0 10 N ", visibility, ' ', layer, " \"", text, '"');
}

// The module's opening lines up to "Op"; `linkName` follows "Li ".
void AppendModuleOpening(OutputLineList& out, const Tmodulo& module, std::string_view placementLine,
                         std::string_view linkName) {
  out.AppendJoined("$MODULE ", module.name);
  out.Append(placementLine);
  // The library passes the project base name here; the board passes the module's own name.
  out.AppendJoined("Li ", linkName);
  out.Append("Cd Convertido por Solvane");
  out.Append("Kw Solvane");
  out.Append("Sc 00000000");
  out.Append("Op 0 0 0");
}

// A pad block. The library's pads have no net (`net` empty); the board's
// carry "Ne <net> "N-<net>"".
void AppendPad(OutputLineList& out, const Tpad& pad, std::optional<std::int32_t> net) {
  out.Append("$PAD");
  // For example, pad "1", shape "R" and size 600 by 600 give: Sh "1" R 600 600 0  0  0 (the double
  // spaces are kept).
  out.AppendJoined("Sh \"", pad.name, "\" ", pad.shape, ' ', pad.sizeX, ' ', pad.sizeY, " 0  0  0");
  out.AppendJoined("Dr ", pad.drill, " 0 0");
  out.AppendJoined("At ", pad.attribute, " N ", PadLayerMask(pad.attribute));
  if (net) {
    // For example, net 5 gives: Ne 5 "N-5", the same net name the netlist uses.
    out.AppendJoined("Ne ", *net, " \"N-", *net, '"');
  } else {
    out.Append("Ne 0 \"\"");
  }
  // The offsets are the only Tpad fields still in Tango units, so they are scaled here: an offset
  // of 25 is written as 250.
  const std::int32_t x = ToBoardUnits(pad.offsetX, "Pad offset");
  const std::int32_t y = ToBoardUnits(pad.offsetY, "Pad offset");
  out.AppendJoined("Po ", x, ' ', y);
  out.Append("$EndPAD");
}

void AppendLinkEntry(OutputLineList& link, const Tmodulo& module) {
  link.Append("BeginCmp");
  // The same constant timestamp is used for every component, in both this file and the netlist.
  link.AppendJoined("TimeStamp = ", kTimeStamp, ';');
  link.AppendJoined("Reference = ", module.name, ';');
  link.AppendJoined("ValeurCmp = ", module.value, ';');
  // The module name serves as both the reference and the module id.
  link.AppendJoined("IdModule  = ", module.name, ';');
  link.Append("EndCmp");
  // A line holding a single space separates entries.
  link.Append(" ");
}

}  // namespace

void gerar_pcb(const PcbRecords& records, const PcbWriterOptions& options, ConversionState& state) {
  const std::deque<Tmodulo>& modules = records.moduleList();
  const std::vector<BoardPlacement> placements = BoardPlacements(modules, state.extent);
  OutputLineList& board = state.boardOut;
  OutputLineList& library = state.moduleOut;
  OutputLineList& netlist = state.netlistOut;
  OutputLineList& link = state.linkOut;

  // The board gets no header here; its modules are appended after what it already holds.
  library.ReplaceFirst(kLibraryFirstLine);
  library.Append("$INDEX");
  netlist.ReplaceFirst(kNetlistFirstLine);
  link.ReplaceFirst(kLinkFirstLine);
  link.Append("");

  // The index lists every module name in module order, duplicates included.
  for (const Tmodulo& module : modules) library.Append(module.name);
  library.Append("$EndINDEX");

  // Every library module uses this one fixed placement; only board modules get their mapped
  // position.
  const std::string_view libraryPlacement = "Po 65750 23500 0 15 00200000 00000000 ~~";
  // Line breaks are removed so the name stays on its "Li" line.
  const std::string libraryLink = WithoutLineBreaks(options.projectBaseName);
  // Only the board's texts follow the options; the library's texts are always visible ("V").
  const char* const boardNameVisibility = options.noReferenceNames ? "I" : "V";
  const char* const boardValueVisibility = options.noValues ? "I" : "V";

  for (std::size_t i = 0; i < modules.size(); ++i) {
    const Tmodulo& module = modules[i];
    // For example, placement (12340, 5670) gives: Po 12340 5670 0 15 00200000 00000000 ~~.
    const std::string boardPlacement =
        JoinedText("Po ", placements[i].x, ' ', placements[i].y, " 0 15 00200000 00000000 ~~");

    AppendModuleOpening(library, module, libraryPlacement, libraryLink);
    AppendModuleOpening(board, module, boardPlacement, module.name);
    AppendTextLine(library, "T0", "2500", "V", "21", module.name);
    AppendTextLine(library, "T1", "-2500", "V", "21", module.value);
    AppendTextLine(board, "T0", "2500", boardNameVisibility, "10", module.name);
    AppendTextLine(board, "T1", "-2500", boardValueVisibility, "10", module.value);

    // Opens the netlist entry: the timestamp, the name twice, then the value.
    netlist.AppendJoined(" ( ", kTimeStamp, ' ', module.name, ' ', module.name, ' ', module.value);
    CountOne(state.stats.netlistComponentCount);
    AppendLinkEntry(link, module);

    for (const BoardLine& line : module.drawingSegments) {
      library.AppendJoined("DS ", line.x1, ' ', line.y1, ' ', line.x2, ' ', line.y2, ' ', line.width, ' ',
                           line.kicadLayer);
      // Copies the line just formatted, so the board and library carry identical DS text.
      board.Append(library.back());
    }
    for (const Tpad& pad : module.pads) {
      AppendPad(library, pad, std::nullopt);
      // The library pad gets no net; the board pad carries the pad's net.
      AppendPad(board, pad, pad.net);
      // For example, pad "1" on net 5 gives:   (    1 N-5).
      netlist.AppendJoined("  (    ", pad.name, " N-", pad.net, ')');
    }
    // Closes this component's netlist entry.
    netlist.Append(" )");
    library.AppendJoined("$EndMODULE ", module.name);
    board.AppendJoined("$EndMODULE ", module.name);
  }

  // The closings come only after every module, so they end each file.
  netlist.Append(")");
  netlist.Append("*");
  link.Append("EndListe");
  library.Append("$EndLIBRARY");
}

}  // namespace solvane::pcb

#include "pcb_writer.h"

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

struct BoardPlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

std::vector<BoardPlacement> BoardPlacements(const std::deque<Tmodulo>& modules, const Extent& extent) {
  std::vector<BoardPlacement> placements;
  placements.reserve(modules.size());
  for (const Tmodulo& module : modules) {
    placements.push_back({ToBoardUnits(MapXValue(module.x, extent), "Coordinate"),
                          ToBoardUnits(MapYValue(module.y, extent), "Coordinate")});
  }
  return placements;
}

std::string Joined(std::string_view a, std::string_view b) {
  std::string line(a);
  line += b;
  return line;
}

// "T0 ..." / "T1 ..." text lines; the library's are visible on layer 21, the
// board's on layer 10, hidden ("I") when the option says so.
std::string TextLine(std::string_view field, std::string_view offsetY, std::string_view visibility,
                     std::string_view layer, std::string_view text) {
  std::string line(field);
  line += " 0 ";
  line += offsetY;
  line += " 500 500 0 10 N ";
  line += visibility;
  line += ' ';
  line += layer;
  line += " \"";
  line += text;
  line += '"';
  return line;
}

void AppendModuleOpening(OutputLineList& out, const Tmodulo& module, const std::string& placementLine,
                         const std::string& linkLine) {
  out.Append(Joined("$MODULE ", module.name));
  out.Append(placementLine);
  out.Append(linkLine);
  out.Append("Cd Convertido por Solvane");
  out.Append("Kw Solvane");
  out.Append("Sc 00000000");
  out.Append("Op 0 0 0");
}

void AppendPad(OutputLineList& out, const Tpad& pad, const std::string& netLine) {
  out.Append("$PAD");
  std::string shape = "Sh \"";
  shape += pad.name;
  shape += "\" ";
  shape += pad.shape;
  shape += ' ';
  AppendInt(shape, pad.sizeX);
  shape += ' ';
  AppendInt(shape, pad.sizeY);
  shape += " 0  0  0";
  out.Append(std::move(shape));
  std::string drill = "Dr ";
  AppendInt(drill, pad.drill);
  drill += " 0 0";
  out.Append(std::move(drill));
  std::string attribute = "At ";
  attribute += pad.attribute;
  attribute += " N ";
  attribute += PadLayerMask(pad.attribute);
  out.Append(std::move(attribute));
  out.Append(netLine);
  std::string position = "Po ";
  AppendInt(position, ToBoardUnits(pad.offsetX, "Pad offset"));
  position += ' ';
  AppendInt(position, ToBoardUnits(pad.offsetY, "Pad offset"));
  out.Append(std::move(position));
  out.Append("$EndPAD");
}

void AppendLinkEntry(OutputLineList& link, const Tmodulo& module) {
  link.Append("BeginCmp");
  link.Append(Joined("TimeStamp = ", Joined(kTimeStamp, ";")));
  link.Append(Joined("Reference = ", Joined(module.name, ";")));
  link.Append(Joined("ValeurCmp = ", Joined(module.value, ";")));
  link.Append(Joined("IdModule  = ", Joined(module.name, ";")));
  link.Append("EndCmp");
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

  library.ReplaceFirst(kLibraryFirstLine);
  library.Append("$INDEX");
  netlist.ReplaceFirst(kNetlistFirstLine);
  link.ReplaceFirst(kLinkFirstLine);
  link.Append("");

  for (const Tmodulo& module : modules) library.Append(module.name);
  library.Append("$EndINDEX");

  const std::string libraryPlacement = "Po 65750 23500 0 15 00200000 00000000 ~~";
  const std::string libraryLink = Joined("Li ", WithoutLineBreaks(options.projectBaseName));
  const char* const boardNameVisibility = options.noReferenceNames ? "I" : "V";
  const char* const boardValueVisibility = options.noValues ? "I" : "V";

  for (std::size_t i = 0; i < modules.size(); ++i) {
    const Tmodulo& module = modules[i];
    std::string boardPlacement = "Po ";
    AppendInt(boardPlacement, placements[i].x);
    boardPlacement += ' ';
    AppendInt(boardPlacement, placements[i].y);
    boardPlacement += " 0 15 00200000 00000000 ~~";

    AppendModuleOpening(library, module, libraryPlacement, libraryLink);
    AppendModuleOpening(board, module, boardPlacement, Joined("Li ", module.name));
    library.Append(TextLine("T0", "2500", "V", "21", module.name));
    library.Append(TextLine("T1", "-2500", "V", "21", module.value));
    board.Append(TextLine("T0", "2500", boardNameVisibility, "10", module.name));
    board.Append(TextLine("T1", "-2500", boardValueVisibility, "10", module.value));

    std::string component = " ( ";
    component += kTimeStamp;
    for (const std::string* field : {&module.name, &module.name, &module.value}) {
      component += ' ';
      component += *field;
    }
    netlist.Append(std::move(component));
    CountOne(state.stats.netlistComponentCount);
    AppendLinkEntry(link, module);

    for (const std::string& line : module.drawingLines) {
      library.Append(line);
      board.Append(line);
    }
    for (const Tpad& pad : module.pads) {
      const std::string netName = Joined("N-", IntText(pad.net));
      AppendPad(library, pad, "Ne 0 \"\"");
      AppendPad(board, pad, "Ne " + IntText(pad.net) + " \"" + netName + "\"");
      netlist.Append("  (    " + pad.name + " " + netName + ")");
    }
    netlist.Append(" )");
    library.Append(Joined("$EndMODULE ", module.name));
    board.Append(Joined("$EndMODULE ", module.name));
  }

  netlist.Append(")");
  netlist.Append("*");
  link.Append("EndListe");
  library.Append("$EndLIBRARY");
}

}  // namespace solvane::pcb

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
#include "board_layers.h"
#include "kicad_project_files.h"
#include "sexpr_writer.h"
#include "windows1252.h"

namespace solvane::pcb {
namespace {

using kicad::ItemKind;
using kicad::SExpressionWriter;

constexpr std::string_view kBoardComponentNumber = "0";

// The technical layers every KiCad 6 board declares after its copper layers:
// number, canonical name and, where KiCad gives one, the user name.
struct TechnicalLayer {
  std::int32_t number;
  std::string_view name;
  std::string_view userName;
};
constexpr TechnicalLayer kTechnicalLayers[] = {
    {32, "B.Adhes", "B.Adhesive"}, {33, "F.Adhes", "F.Adhesive"},     {34, "B.Paste", ""},
    {35, "F.Paste", ""},           {36, "B.SilkS", "B.Silkscreen"},   {37, "F.SilkS", "F.Silkscreen"},
    {38, "B.Mask", ""},            {39, "F.Mask", ""},                {40, "Dwgs.User", "User.Drawings"},
    {41, "Cmts.User", "User.Comments"}, {42, "Eco1.User", "User.Eco1"}, {43, "Eco2.User", "User.Eco2"},
    {44, "Edge.Cuts", ""},         {45, "Margin", ""},                {46, "B.CrtYd", "B.Courtyard"},
    {47, "F.CrtYd", "F.Courtyard"}, {48, "B.Fab", ""},                {49, "F.Fab", ""},
};

NetCodes CollectNets(const BoardRecords& records, const KicadPcbOptions& options) {
  NetCodes codes;
  std::int32_t code = 0;
  for (auto& [net, name] : layout::BoardNetNames(records, options.schematicNets)) codes.emplace(net, BoardNet{++code, name});
  return codes;
}

void WriteLayerDeclaration(SExpressionWriter& out, std::int32_t number, std::string_view name, std::string_view type,
                           std::string_view userName = {}) {
  out.NewLine().Open(IntText(number)).Text(name).Token(type);
  if (!userName.empty()) out.Text(userName);
  out.Close();
}

void WriteHead(SExpressionWriter& out, const KicadPcbOptions& options, std::int32_t innerLayers,
               std::string_view paper) {
  out.Open("kicad_pcb").Open("version").Token(kKicadPcbVersion).Close().Open("generator").Token("solvane").Close();
  out.BlankLine();
  out.NewLine().Open("general").NewLine().Open("thickness").Token("1.6").Close().CloseOnOwnLine();
  out.BlankLine();
  out.NewLine().Open("paper").Text(paper).Close();
  out.NewLine().Open("title_block");
  out.NewLine().Open("title").Text(options.title).Close();
  out.NewLine().Open("comment").Integer(4).Text("Convertido por Solvane").Close();
  out.CloseOnOwnLine();
  out.BlankLine();
  out.NewLine().Open("layers");
  WriteLayerDeclaration(out, 0, "F.Cu", "signal");
  for (std::int32_t inner = 1; inner <= innerLayers; ++inner) {
    WriteLayerDeclaration(out, inner, "In" + IntText(inner) + ".Cu", "signal");
  }
  WriteLayerDeclaration(out, 31, "B.Cu", "signal");
  for (const TechnicalLayer& layer : kTechnicalLayers) {
    WriteLayerDeclaration(out, layer.number, layer.name, "user", layer.userName);
  }
  out.CloseOnOwnLine();
  out.BlankLine();
  out.NewLine().Open("setup").NewLine().Open("pad_to_mask_clearance").Integer(0).Close().CloseOnOwnLine();
  out.BlankLine();
}

void WriteNets(SExpressionWriter& out, const NetCodes& nets) {
  out.NewLine().Open("net").Integer(0).Text("").Close();
  for (const auto& [net, board] : nets) out.NewLine().Open("net").Integer(board.code).Text(board.name).Close();
  out.BlankLine();
}

// The footprint's library id (UTF-8): "<library>:<item>" when the board
// names its library, else the footprint's reference as the item, without
// ":" (which would split it into a library nickname and a footprint name).
std::string LibraryId(const BoardFootprint& footprint, std::string_view itemName, const KicadPcbOptions& options) {
  if (!options.libraryName.empty()) {
    return kicad::LibraryNickname(options.libraryName) + ":" + Windows1252ToUtf8(itemName);
  }
  std::string id(footprint.reference);
  std::replace(id.begin(), id.end(), ':', '_');
  return Windows1252ToUtf8(id);
}

void WriteFootprint(SExpressionWriter& out, const BoardFootprint& footprint, std::string_view itemName,
                    const NetCodes& nets, const KicadPcbOptions& options, const layout::BoardPage& page) {
  out.NewLine().Open("footprint").Utf8Text(LibraryId(footprint, itemName, options));
  out.Open("layer").Text("F.Cu").Close();
  out.NewLine().Open("tedit").Integer(0).Close();
  kicad::WriteTstamp(out, ItemKind::Footprint, footprint.componentNumber, footprint.index, 0);
  out.NewLine().Point<BoardUnit>("at", footprint.x + page.shiftX, footprint.y + page.shiftY);
  if (const auto path = options.symbolPaths.find(std::string(footprint.reference)); path != options.symbolPaths.end()) {
    out.NewLine().Open("property").Text("Sheetfile").Utf8Text(options.sheetFile).Close();
    out.NewLine().Open("property").Text("Sheetname").Text("").Close();
    out.NewLine().Open("path").Text(path->second).Close();
  }
  WriteFootprintBody(out, footprint, nets, options);
  out.CloseOnOwnLine();
  out.BlankLine();
}

// The footprints' names in the board's library (FootprintItemNames); none
// when the board names no library.
std::vector<std::string> ItemNames(std::span<const BoardFootprint> footprints, const KicadPcbOptions& options) {
  if (options.libraryName.empty()) return std::vector<std::string>(footprints.size());
  std::vector<std::string_view> references;
  references.reserve(footprints.size());
  for (const BoardFootprint& footprint : footprints) references.push_back(footprint.reference);
  return kicad::FootprintItemNames(references);
}

void WriteGraphicLine(SExpressionWriter& out, const BoardLine& line, const layout::BoardPage& page, std::uint64_t item) {
  out.NewLine();
  WriteLineItem(out, "gr_line", line, ItemKind::GraphicLine, kBoardComponentNumber, 0, item, page.shiftX, page.shiftY);
}

void WriteSegment(SExpressionWriter& out, const BoardLine& line, std::int32_t netCode, const layout::BoardPage& page,
                  std::uint64_t item) {
  out.NewLine().Open("segment");
  out.Point<BoardUnit>("start", line.from.x.value + page.shiftX, line.from.y.value + page.shiftY);
  out.Point<BoardUnit>("end", line.to.x.value + page.shiftX, line.to.y.value + page.shiftY);
  out.Open("width").Millimetres<BoardUnit>(line.width).Close();
  WriteLayer(out, line.kicadLayer);
  out.Open("net").Integer(netCode).Close();
  kicad::WriteTstamp(out, ItemKind::Segment, kBoardComponentNumber, 0, item);
  out.Close();
}

void WriteVia(SExpressionWriter& out, const BoardVia& via, std::int32_t netCode, const layout::BoardPage& page,
              std::uint64_t item) {
  out.NewLine().Open("via").Point<BoardUnit>("at", via.at.x.value + page.shiftX, via.at.y.value + page.shiftY);
  out.Open("size").Millimetres<BoardUnit>(via.diameter).Close();
  out.Open("drill").Millimetres<BoardUnit>(layout::ViaDrill(via)).Close();
  out.Open("layers").Text("F.Cu").Text("B.Cu").Close();
  out.Open("net").Integer(netCode).Close();
  kicad::WriteTstamp(out, ItemKind::Via, kBoardComponentNumber, 0, item);
  out.Close();
}

// The KiCad net code of a Tango net a track or via took; 0 for none.
std::int32_t NetCodeOf(const NetCodes& nets, std::int32_t net) {
  const auto code = nets.find(net);
  return net == 0 || code == nets.end() ? 0 : code->second.code;
}

void WriteBoardItems(SExpressionWriter& out, const BoardRecords& records, const layout::CopperNets& copperNets,
                     const NetCodes& nets, const layout::BoardPage& page) {
  std::uint64_t graphicLine = 0;
  std::uint64_t segment = 0;
  for (std::size_t i = 0; i < records.tracks().size(); ++i) {
    const BoardLine& track = records.tracks()[i];
    if (layout::IsCopperLayer(track.kicadLayer)) {
      WriteSegment(out, track, NetCodeOf(nets, copperNets.tracks[i]), page, segment++);
    } else {
      WriteGraphicLine(out, track, page, graphicLine++);
    }
  }
  for (const BoardLine& edge : records.polygonSegments()) WriteGraphicLine(out, edge, page, graphicLine++);
  for (const FreeLine& line : records.freeLines()) {
    WriteGraphicLine(out, layout::FreeBoardLine(line, records.extent), page, graphicLine++);
  }
  if (!layout::HasOutline(records)) {
    for (const BoardLine& edge : layout::ExtentOutline(records.extent)) WriteGraphicLine(out, edge, page, graphicLine++);
  }
  for (std::size_t i = 0; i < records.vias().size(); ++i) {
    WriteVia(out, records.vias()[i], NetCodeOf(nets, copperNets.vias[i]), page, i);
  }
}

}  // namespace

std::string WriteKicadPcb(const BoardRecords& records, const KicadPcbOptions& options) {
  const layout::BoardLayout board = layout::LayOutBoard(records, options.paper);
  const layout::BoardPage& page = board.page;
  const NetCodes nets = CollectNets(records, options);
  SExpressionWriter out;
  WriteHead(out, options, layout::InnerLayerCount(records), page.paper.name);
  WriteNets(out, nets);
  const std::vector<BoardFootprint> footprints = BoardFootprints(records, board.freeFootprints);
  const std::vector<std::string> itemNames = ItemNames(footprints, options);
  for (std::size_t i = 0; i < footprints.size(); ++i) {
    WriteFootprint(out, footprints[i], itemNames[i], nets, options, page);
  }
  const layout::CopperNets copperNets = layout::ConnectCopper(records, layout::CopperPads(records, board.freeFootprints));
  WriteBoardItems(out, records, copperNets, nets, page);
  out.CloseOnOwnLine().NewLine();
  return std::move(out).Finish();
}

}  // namespace solvane::pcb

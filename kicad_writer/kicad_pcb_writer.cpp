#include "kicad_pcb_writer.h"

#include <algorithm>
#include <map>
#include <span>
#include <unordered_set>
#include <vector>

#include "board_placement.h"
#include "copper_nets.h"
#include "kicad_layers.h"
#include "kicad_sexpr.h"
#include "board_units.h"

namespace solvane::pcb {
namespace {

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

// Tango net number -> KiCad net code, 1, 2, ... in ascending Tango order.
using NetCodes = std::map<std::int32_t, std::int32_t>;

NetCodes CollectNets(const BoardRecords& records, std::span<const FreeFootprint> freeFootprints) {
  NetCodes codes;
  for (const Tmodulo& module : records.moduleList()) {
    for (const Tpad& pad : module.pads) {
      if (PadHasNet(pad)) codes.emplace(pad.net, 0);
    }
  }
  for (const FreeFootprint& footprint : freeFootprints) {
    if (PadHasNet(footprint.pad)) codes.emplace(footprint.pad.net, 0);
  }
  std::int32_t code = 0;
  for (auto& [net, netCode] : codes) netCode = ++code;
  return codes;
}

std::string NetName(std::int32_t net) { return "N-" + IntText(net); }

void AppendPoint(std::string& out, std::string_view keyword, std::int64_t x, std::int64_t y) {
  out += '(';
  out += keyword;
  out += ' ';
  AppendMillimetres(out, x);
  out += ' ';
  AppendMillimetres(out, y);
  out += ')';
}

void AppendPoint(std::string& out, std::string_view keyword, BoardPoint point) {
  AppendPoint(out, keyword, point.x.value, point.y.value);
}

void AppendLayer(std::string& out, std::int32_t legacyLayer) {
  out += "(layer \"";
  out += KicadLayerNameOf(legacyLayer);
  out += "\")";
}

void AppendUuid(std::string& out, ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                std::uint64_t itemIndex) {
  out += "(tstamp ";
  out += DerivedUuid(kind, componentNumber, moduleIndex, itemIndex);
  out += ')';
}

void AppendHead(std::string& out, const KicadPcbOptions& options, std::int32_t innerLayers) {
  out += "(kicad_pcb (version ";
  out += kKicadPcbVersion;
  out += ") (generator solvane)\n\n";
  out += "  (general\n    (thickness 1.6)\n  )\n\n";
  out += "  (paper \"A2\")\n";
  out += "  (title_block\n    (title " + Quoted(options.title) + ")\n";
  out += "    (comment 4 \"Convertido por Solvane\")\n  )\n\n";
  out += "  (layers\n    (0 \"F.Cu\" signal)\n";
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
  out += "  (net 0 \"\")\n";
  for (const auto& [net, code] : nets) {
    out += "  (net " + IntText(code) + " " + Quoted(NetName(net)) + ")\n";
  }
  out += '\n';
}

// What a footprint's items are written with: the component number and the
// footprint's index (for the UUIDs), and the nets.
struct FootprintContext {
  std::string_view componentNumber;
  std::uint32_t index;
  const NetCodes& nets;
};

void AppendText(std::string& out, const FootprintContext& fp, std::string_view field, std::string_view text,
                std::int32_t offsetY, bool hidden, ItemKind kind) {
  out += "    (fp_text ";
  out += field;
  out += ' ';
  out += Quoted(text);
  out += ' ';
  AppendPoint(out, "at", 0, offsetY);
  out += ' ';
  AppendLayer(out, kModuleTextLayer);
  if (hidden) out += " hide";
  out += "\n      (effects (font (size ";
  AppendMillimetres(out, kModuleTextSize);
  out += ' ';
  AppendMillimetres(out, kModuleTextSize);
  out += ") (thickness ";
  AppendMillimetres(out, kModuleTextThickness);
  out += ")))\n      ";
  AppendUuid(out, kind, fp.componentNumber, fp.index, 0);
  out += "\n    )\n";
}

void AppendDrawingLine(std::string& out, const FootprintContext& fp, const BoardLine& line, std::uint64_t item) {
  out += "    (fp_line ";
  AppendPoint(out, "start", line.from);
  out += ' ';
  AppendPoint(out, "end", line.to);
  out += ' ';
  AppendLayer(out, line.kicadLayer);
  out += " (width ";
  AppendMillimetres(out, line.width);
  out += ") ";
  AppendUuid(out, ItemKind::FootprintLine, fp.componentNumber, fp.index, item);
  out += ")\n";
}

std::string_view PadType(PadAttribute attribute) {
  switch (attribute) {
    case PadAttribute::Smd:
      return "smd";
    case PadAttribute::Meca:
      return "np_thru_hole";
    case PadAttribute::Std:
      break;
  }
  return "thru_hole";
}

std::string_view PadShapeName(PadShape shape) {
  switch (shape) {
    case PadShape::Rect:
      return "rect";
    case PadShape::Oval:
      return "oval";
    case PadShape::Round:
      break;
  }
  return "circle";
}

void AppendPad(std::string& out, const FootprintContext& fp, const Tpad& pad, std::uint64_t item) {
  const bool smd = pad.attribute == PadAttribute::Smd;
  out += "    (pad " + Quoted(pad.name) + " ";
  out += PadType(pad.attribute);
  out += ' ';
  out += PadShapeName(pad.shape);
  out += ' ';
  AppendPoint(out, "at", pad.boardOffset);
  out += ' ';
  AppendPoint(out, "size", pad.sizeX, pad.sizeY);
  if (!smd) {
    out += " (drill ";
    AppendMillimetres(out, pad.drill);
    out += ')';
  }
  out += smd ? " (layers \"F.Cu\" \"F.Paste\" \"F.Mask\")" : " (layers *.Cu *.Mask)";
  if (const auto net = fp.nets.find(pad.net); PadHasNet(pad) && net != fp.nets.end()) {
    out += "\n      (net " + IntText(net->second) + " " + Quoted(NetName(pad.net)) + ")";
  }
  out += ' ';
  AppendUuid(out, ItemKind::Pad, fp.componentNumber, fp.index, item);
  out += ")\n";
}

// "through_hole" when a pad is drilled and plated, "smd" when every plated
// pad is SMD; nothing for a module of mounting holes or without pads.
template <typename Pads>
std::string_view FootprintAttribute(const Pads& pads) {
  bool smd = false;
  for (const Tpad& pad : pads) {
    if (pad.attribute == PadAttribute::Std) return "through_hole";
    smd = smd || pad.attribute == PadAttribute::Smd;
  }
  return smd ? "smd" : "";
}

// What a footprint opens with: its name, board position and attribute.
struct FootprintHead {
  std::string_view reference;
  std::string_view value;
  std::int32_t x = 0;  // board units
  std::int32_t y = 0;
  std::string_view attribute;  // FootprintAttribute
};

// A footprint up to its texts; its drawing lines and pads follow.
void OpenFootprint(std::string& out, const FootprintContext& fp, const FootprintHead& head,
                   const KicadPcbOptions& options) {
  std::string libraryName(head.reference);
  // ":" would split the name into a library nickname and a footprint name.
  std::replace(libraryName.begin(), libraryName.end(), ':', '_');
  out += "  (footprint " + Quoted(libraryName) + " (layer \"F.Cu\")\n    (tedit 0) ";
  AppendUuid(out, ItemKind::Footprint, fp.componentNumber, fp.index, 0);
  out += "\n    ";
  AppendPoint(out, "at", head.x, head.y);
  out += "\n    (descr \"Convertido por Solvane\")\n    (tags \"Solvane\")\n";
  if (!head.attribute.empty()) {
    out += "    (attr ";
    out += head.attribute;
    out += ")\n";
  }
  AppendText(out, fp, "reference", head.reference, kModuleTextOffsetY, options.noReferenceNames, ItemKind::ReferenceText);
  AppendText(out, fp, "value", head.value, -kModuleTextOffsetY, options.noValues, ItemKind::ValueText);
}

void CloseFootprint(std::string& out) { out += "  )\n\n"; }

void AppendFootprint(std::string& out, const Tmodulo& module, const FootprintContext& fp,
                     const KicadPcbOptions& options) {
  OpenFootprint(out, fp,
                {module.name, module.value, module.placement.x.value, module.placement.y.value,
                 FootprintAttribute(module.pads)},
                options);
  std::uint64_t item = 0;
  for (const BoardLine& line : module.drawingSegments) AppendDrawingLine(out, fp, line, item++);
  item = 0;
  for (const Tpad& pad : module.pads) AppendPad(out, fp, pad, item++);
  CloseFootprint(out);
}

// A free pad's footprint: the reference, an empty value, the one pad.
void AppendFreeFootprint(std::string& out, const FreeFootprint& free, const FootprintContext& fp,
                         const KicadPcbOptions& options) {
  const std::span<const Tpad> pads(&free.pad, 1);
  OpenFootprint(out, fp, {free.reference, "", free.x, free.y, FootprintAttribute(pads)}, options);
  AppendPad(out, fp, free.pad, 0);
  CloseFootprint(out);
}

void AppendGraphicLine(std::string& out, const BoardLine& line, std::uint64_t item) {
  out += "  (gr_line ";
  AppendPoint(out, "start", line.from);
  out += ' ';
  AppendPoint(out, "end", line.to);
  out += ' ';
  AppendLayer(out, line.kicadLayer);
  out += " (width ";
  AppendMillimetres(out, line.width);
  out += ") ";
  AppendUuid(out, ItemKind::GraphicLine, kBoardComponentNumber, 0, item);
  out += ")\n";
}

void AppendNetCode(std::string& out, std::int32_t code) {
  out += "(net ";
  out += IntText(code);
  out += ") ";
}

void AppendSegment(std::string& out, const BoardLine& line, std::int32_t netCode, std::uint64_t item) {
  out += "  (segment ";
  AppendPoint(out, "start", line.from);
  out += ' ';
  AppendPoint(out, "end", line.to);
  out += " (width ";
  AppendMillimetres(out, line.width);
  out += ") ";
  AppendLayer(out, line.kicadLayer);
  out += ' ';
  AppendNetCode(out, netCode);
  AppendUuid(out, ItemKind::Segment, kBoardComponentNumber, 0, item);
  out += ")\n";
}

void AppendVia(std::string& out, const BoardVia& via, std::int32_t netCode, std::uint64_t item) {
  out += "  (via ";
  AppendPoint(out, "at", via.at);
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
  return net == 0 || code == nets.end() ? 0 : code->second;
}

// The pads with a net, placed as the footprints place them, for ConnectCopper.
std::vector<CopperPad> CopperPads(const BoardRecords& records, std::span<const FreeFootprint> freeFootprints) {
  std::vector<CopperPad> pads;
  const auto add = [&pads](std::int64_t x, std::int64_t y, const Tpad& pad) {
    if (!PadHasNet(pad)) return;
    pads.push_back({x, y, pad.sizeX, pad.sizeY, pad.shape, pad.attribute != PadAttribute::Smd, pad.net});
  };
  for (const Tmodulo& module : records.moduleList()) {
    for (const Tpad& pad : module.pads) {
      add(std::int64_t{module.placement.x.value} + pad.boardOffset.x.value,
          std::int64_t{module.placement.y.value} + pad.boardOffset.y.value, pad);
    }
  }
  for (const FreeFootprint& free : freeFootprints) add(free.x, free.y, free.pad);
  return pads;
}

void AppendBoardItems(std::string& out, const BoardRecords& records, const CopperNets& copperNets,
                      const NetCodes& nets) {
  std::uint64_t graphicLine = 0;
  std::uint64_t segment = 0;
  for (std::size_t i = 0; i < records.tracks().size(); ++i) {
    const BoardLine& track = records.tracks()[i];
    if (IsCopperLayer(track.kicadLayer)) {
      AppendSegment(out, track, NetCodeOf(nets, copperNets.tracks[i]), segment++);
    } else {
      AppendGraphicLine(out, track, graphicLine++);
    }
  }
  for (const BoardLine& edge : records.polygonSegments()) AppendGraphicLine(out, edge, graphicLine++);
  for (const FreeLine& line : records.freeLines()) {
    AppendGraphicLine(out, FreeBoardLine(line, records.extent), graphicLine++);
  }
  if (!HasOutline(records)) {
    for (const BoardLine& edge : ExtentOutline(records.extent)) AppendGraphicLine(out, edge, graphicLine++);
  }
  for (std::size_t i = 0; i < records.vias().size(); ++i) {
    AppendVia(out, records.vias()[i], NetCodeOf(nets, copperNets.vias[i]), i);
  }
}

}  // namespace

bool PadHasNet(const Tpad& pad) { return pad.net != 0 && pad.attribute != PadAttribute::Meca; }

std::string WriteKicadPcb(const BoardRecords& records, const KicadPcbOptions& options) {
  std::string out;
  const std::vector<FreeFootprint> freeFootprints = FreeFootprints(records);
  const NetCodes nets = CollectNets(records, freeFootprints);
  AppendHead(out, options, InnerLayerCount(records));
  AppendNets(out, nets);
  std::uint32_t index = 0;
  for (const Tmodulo& module : records.moduleList()) {
    AppendFootprint(out, module, FootprintContext{module.componentNumber, index++, nets}, options);
  }
  // Free footprints go on numbering after the modules, so that no two
  // footprints share a UUID whatever their component numbers.
  for (const FreeFootprint& free : freeFootprints) {
    AppendFreeFootprint(out, free, FootprintContext{kBoardComponentNumber, index++, nets}, options);
  }
  const CopperNets copperNets = ConnectCopper(records, CopperPads(records, freeFootprints));
  AppendBoardItems(out, records, copperNets, nets);
  out += ")\n";
  return out;
}

}  // namespace solvane::pcb

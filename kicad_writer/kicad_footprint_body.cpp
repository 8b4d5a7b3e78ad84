#include "kicad_footprint_body.h"

#include "board_layers.h"
#include "board_net_names.h"
#include "board_units.h"
#include "coordinate_map.h"

namespace solvane::pcb {
namespace {

using kicad::ItemKind;
using kicad::SExpressionWriter;

constexpr std::string_view kFreeComponentNumber = "0";

// What a footprint's items are written with: the component number and the
// footprint's index (for the UUIDs) and the nets.
struct FootprintContext {
  std::string_view componentNumber;
  std::uint32_t index;
  const NetCodes& nets;
};

void WriteText(SExpressionWriter& out, const FootprintContext& fp, std::string_view field, std::string_view text,
               std::int32_t offsetY, bool hidden, ItemKind kind) {
  out.NewLine().Open("fp_text").Token(field).Text(text).Point<BoardUnit>("at", 0, offsetY);
  WriteLayer(out, layout::kModuleTextLayer);
  if (hidden) out.Token("hide");
  out.NewLine().Open("effects").Open("font");
  out.Open("size").Millimetres<BoardUnit>(layout::kModuleTextSize).Millimetres<BoardUnit>(layout::kModuleTextSize).Close();
  out.Open("thickness").Millimetres<BoardUnit>(layout::kModuleTextThickness).Close();
  out.Close().Close();
  out.NewLine();
  kicad::WriteTstamp(out, kind, fp.componentNumber, fp.index, 0);
  out.CloseOnOwnLine();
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

void WritePad(SExpressionWriter& out, const FootprintContext& fp, const Pad& pad, std::uint64_t item) {
  const bool smd = pad.attribute == PadAttribute::Smd;
  out.NewLine().Open("pad").Text(pad.name).Token(PadType(pad.attribute)).Token(PadShapeName(pad.shape));
  out.Point("at", pad.boardOffset).Point<BoardUnit>("size", pad.sizeX, pad.sizeY);
  if (!smd) out.Open("drill").Millimetres<BoardUnit>(pad.drill).Close();
  out.Open("layers");
  if (smd) {
    out.Text("F.Cu").Text("F.Paste").Text("F.Mask");
  } else {
    out.Token("*.Cu").Token("*.Mask");
  }
  out.Close();
  if (const auto net = fp.nets.find(pad.net); layout::PadHasNet(pad) && net != fp.nets.end()) {
    out.NewLine().Open("net").Integer(net->second.code).Text(net->second.name).Close();
  }
  kicad::WriteTstamp(out, ItemKind::Pad, fp.componentNumber, fp.index, item);
  out.Close();
}

// "through_hole" when a pad is drilled and plated, "smd" when every plated
// pad is SMD; nothing for a module of mounting holes or without pads.
template <typename Pads>
std::string_view FootprintAttribute(const Pads& pads) {
  bool smd = false;
  for (const Pad& pad : pads) {
    if (pad.attribute == PadAttribute::Std) return "through_hole";
    smd = smd || pad.attribute == PadAttribute::Smd;
  }
  return smd ? "smd" : "";
}

}  // namespace

void WriteLayer(SExpressionWriter& out, std::int32_t legacyLayer) {
  out.Open("layer").Text(layout::KicadLayerNameOf(legacyLayer)).Close();
}

void WriteLineItem(SExpressionWriter& out, std::string_view keyword, const BoardLine& line, ItemKind kind,
                   std::string_view componentNumber, std::uint32_t moduleIndex, std::uint64_t itemIndex,
                   std::int64_t dx, std::int64_t dy) {
  out.Open(keyword);
  out.Point<BoardUnit>("start", line.from.x.value + dx, line.from.y.value + dy);
  out.Point<BoardUnit>("end", line.to.x.value + dx, line.to.y.value + dy);
  WriteLayer(out, line.kicadLayer);
  out.Open("width").Millimetres<BoardUnit>(line.width).Close();
  kicad::WriteTstamp(out, kind, componentNumber, moduleIndex, itemIndex);
  out.Close();
}

std::vector<BoardFootprint> BoardFootprints(const BoardRecords& records,
                                            std::span<const layout::FreeFootprint> freeFootprints) {
  std::vector<BoardFootprint> footprints;
  footprints.reserve(records.modules().size() + freeFootprints.size());
  std::uint32_t index = 0;
  for (const BoardModule& module : records.modules()) {
    footprints.push_back({module.name, module.value, module.componentNumber, index++, module.placement.x.value,
                          module.placement.y.value, &module, nullptr});
  }
  // Free footprints go on numbering after the modules, so that no two
  // footprints share a UUID whatever their component numbers.
  for (const layout::FreeFootprint& free : freeFootprints) {
    footprints.push_back({free.reference, "", kFreeComponentNumber, index++, free.x, free.y, nullptr, &free.pad});
  }
  return footprints;
}

void WriteFootprintBody(SExpressionWriter& out, const BoardFootprint& footprint, const NetCodes& nets,
                        const KicadPcbOptions& options) {
  const FootprintContext fp{footprint.componentNumber, footprint.index, nets};
  const std::string_view attribute = footprint.module != nullptr
                                         ? FootprintAttribute(footprint.module->pads)
                                         : FootprintAttribute(std::span<const Pad>(footprint.freePad, 1));
  out.NewLine().Open("descr").Text("Convertido por Solvane").Close();
  out.NewLine().Open("tags").Text("Solvane").Close();
  if (!attribute.empty()) out.NewLine().Open("attr").Token(attribute).Close();
  WriteText(out, fp, "reference", footprint.reference, layout::kModuleTextOffsetY, options.noReferenceNames,
            ItemKind::ReferenceText);
  WriteText(out, fp, "value", footprint.value, -layout::kModuleTextOffsetY, options.noValues, ItemKind::ValueText);
  if (footprint.module == nullptr) {
    WritePad(out, fp, *footprint.freePad, 0);
    return;
  }
  std::uint64_t item = 0;
  for (const BoardLine& line : footprint.module->drawingSegments) {
    out.NewLine();
    WriteLineItem(out, "fp_line", line, ItemKind::FootprintLine, fp.componentNumber, fp.index, item++);
  }
  item = 0;
  for (const Pad& pad : footprint.module->pads) WritePad(out, fp, pad, item++);
}

}  // namespace solvane::pcb

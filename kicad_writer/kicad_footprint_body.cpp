/*
 * Writes the inside of each footprint as s-expression text, used both for the .kicad_pcb and for
 * the footprint library. BoardFootprints lists every module and then every free pad's footprint,
 * numbering them in one sequence. AppendFootprintBody writes the description, tags and attribute,
 * then the reference and value texts, drawing lines and pads. Every item carries a tstamp that
 * DerivedUuid builds from the item kind, component number, footprint index and item index. Pad
 * nets are looked up in the given NetCodes; a pad whose net is missing there gets no net line.
 */
#include "kicad_footprint_body.h"

#include <unordered_set>

#include "board_units.h"
#include "coordinate_map.h"
#include "kicad_layers.h"

namespace solvane::pcb {
namespace {

// All free pads share this number; their footprint index keeps their UUIDs apart.
constexpr std::string_view kFreeComponentNumber = "0";

// What a footprint's items are written with: the component number and the
// footprint's index (for the UUIDs), the nets and the indentation.
struct FootprintContext {
  std::string_view componentNumber;
  std::uint32_t index;
  // Held by reference, so a context must not outlive the map it points to.
  const NetCodes& nets;
  std::string_view indent;
};

// The text sits at (0, offsetY) from the footprint origin: the reference is given
// +kModuleTextOffsetY and the value the negative. When hidden is set, " hide" is added after the
// layer.
void AppendText(std::string& out, const FootprintContext& fp, std::string_view field, std::string_view text,
                std::int32_t offsetY, bool hidden, ItemKind kind) {
  out += fp.indent;
  out += "(fp_text ";
  out += field;
  out += ' ';
  out += Quoted(text);
  out += ' ';
  AppendPoint(out, "at", 0, offsetY);
  out += ' ';
  AppendLayer(out, kModuleTextLayer);
  if (hidden) out += " hide";
  out += '\n';
  out += fp.indent;
  out += "  (effects (font (size ";
  AppendMillimetres(out, kModuleTextSize);
  out += ' ';
  AppendMillimetres(out, kModuleTextSize);
  out += ") (thickness ";
  AppendMillimetres(out, kModuleTextThickness);
  out += ")))\n";
  out += fp.indent;
  out += "  ";
  // Both texts use item 0; their different kinds keep their UUIDs apart.
  AppendUuid(out, kind, fp.componentNumber, fp.index, 0);
  out += '\n';
  out += fp.indent;
  out += ")\n";
}

// AppendLineItem leaves the parenthesis open, so this adds the UUID and then closes it. Item
// counts lines within one footprint.
void AppendDrawingLine(std::string& out, const FootprintContext& fp, const BoardLine& line, std::uint64_t item) {
  out += fp.indent;
  AppendLineItem(out, "fp_line", line);
  AppendUuid(out, ItemKind::FootprintLine, fp.componentNumber, fp.index, item);
  out += ")\n";
}

// Std falls out of the switch and is written as "thru_hole".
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

// Round falls out of the switch and is written as "circle".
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
  // SMD pads get no drill and only the front copper, paste and mask layers; other pads get a drill
  // and every copper and mask layer.
  const bool smd = pad.attribute == PadAttribute::Smd;
  out += fp.indent;
  out += "(pad " + Quoted(pad.name) + " ";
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
  // Both tests must pass for the net to be written: the pad must have a net, and the map must know
  // it. The library passes an empty map, so its pads carry no net.
  if (const auto net = fp.nets.find(pad.net); PadHasNet(pad) && net != fp.nets.end()) {
    out += '\n';
    out += fp.indent;
    out += "  (net " + IntText(net->second.code) + " " + Quoted(net->second.name) + ")";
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
    // The first Std pad settles it. Meca pads count as neither kind, so Smd plus Meca gives "smd",
    // while Meca alone gives nothing.
    if (pad.attribute == PadAttribute::Std) return "through_hole";
    smd = smd || pad.attribute == PadAttribute::Smd;
  }
  return smd ? "smd" : "";
}

}  // namespace

// For example, net 12 is named "N-12".
std::string NetName(std::int32_t net) { return "N-" + IntText(net); }

void AppendLayer(std::string& out, std::int32_t legacyLayer) {
  out += "(layer \"";
  out += KicadLayerNameOf(legacyLayer);
  out += "\")";
}

void AppendLineItem(std::string& out, std::string_view keyword, const BoardLine& line, std::int64_t dx,
                    std::int64_t dy) {
  // The output ends with a trailing space and an open parenthesis; the caller appends the UUID and
  // ")".
  out += '(';
  out += keyword;
  out += ' ';
  AppendPoint(out, "start", line.from.x.value + dx, line.from.y.value + dy);
  out += ' ';
  AppendPoint(out, "end", line.to.x.value + dx, line.to.y.value + dy);
  out += ' ';
  AppendLayer(out, line.kicadLayer);
  out += " (width ";
  AppendMillimetres(out, line.width);
  out += ") ";
}

void AppendUuid(std::string& out, ItemKind kind, std::string_view componentNumber, std::uint32_t moduleIndex,
                std::uint64_t itemIndex) {
  out += "(tstamp ";
  out += DerivedUuid(kind, componentNumber, moduleIndex, itemIndex);
  out += ')';
}

std::vector<BoardFootprint> BoardFootprints(const BoardRecords& records,
                                            std::span<const FreeFootprint> freeFootprints) {
  std::vector<BoardFootprint> footprints;
  footprints.reserve(records.moduleList().size() + freeFootprints.size());
  std::uint32_t index = 0;
  for (const Tmodulo& module : records.moduleList()) {
    // Index runs through the modules first, so the first free footprint takes the number after the
    // last module.
    footprints.push_back({module.name, module.value, module.componentNumber, index++, module.placement.x.value,
                          module.placement.y.value, &module, nullptr});
  }
  // Free footprints go on numbering after the modules, so that no two
  // footprints share a UUID whatever their component numbers.
  for (const FreeFootprint& free : freeFootprints) {
    footprints.push_back({free.reference, "", kFreeComponentNumber, index++, free.x, free.y, nullptr, &free.pad});
  }
  return footprints;
}

void AppendFootprintBody(std::string& out, const BoardFootprint& footprint, const NetCodes& nets,
                         const KicadPcbOptions& options, std::string_view indent) {
  const FootprintContext fp{footprint.componentNumber, footprint.index, nets, indent};
  // A free pad is wrapped as a one-element span so that the same template can read it.
  const std::string_view attribute = footprint.module != nullptr
                                         ? FootprintAttribute(footprint.module->pads)
                                         : FootprintAttribute(std::span<const Tpad>(footprint.freePad, 1));
  out += indent;
  // Every footprint gets the same description and tags.
  out += "(descr \"Convertido por Solvane\")\n";
  out += indent;
  out += "(tags \"Solvane\")\n";
  if (!attribute.empty()) {
    out += indent;
    out += "(attr ";
    out += attribute;
    out += ")\n";
  }
  AppendText(out, fp, "reference", footprint.reference, kModuleTextOffsetY, options.noReferenceNames,
             ItemKind::ReferenceText);
  AppendText(out, fp, "value", footprint.value, -kModuleTextOffsetY, options.noValues, ItemKind::ValueText);
  // A free pad's footprint has no drawing lines, only its one pad, with item index 0.
  if (footprint.module == nullptr) {
    AppendPad(out, fp, *footprint.freePad, 0);
    return;
  }
  std::uint64_t item = 0;
  for (const BoardLine& line : footprint.module->drawingSegments) AppendDrawingLine(out, fp, line, item++);
  // The count restarts for pads; the Pad kind keeps their UUIDs apart from those of the lines.
  item = 0;
  for (const Tpad& pad : footprint.module->pads) AppendPad(out, fp, pad, item++);
}

}  // namespace solvane::pcb

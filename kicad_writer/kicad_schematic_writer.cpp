#include "kicad_schematic_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "coordinate_map.h"
#include "kicad_label_snap.h"
#include "kicad_sexpr.h"
#include "kicad_symbol_orientation.h"
#include "kicad_symbol_parts.h"
#include "windows1252.h"

namespace solvane::kicad {
namespace {

using pcb::AppendMilsAsMillimetres;
using pcb::AppendMilsPoint;
using pcb::DerivedUuid;
using pcb::ItemKind;
using pcb::Quoted;
using pcb::QuotedUtf8;

// The sheet's own items belong to no component.
constexpr std::string_view kSheetComponent = "0";
constexpr std::int32_t kSheetTextSize = 60;  // mils, as the legacy .sch writes them
constexpr std::string_view kStroke = "(stroke (width 0) (type default) (color 0 0 0 0))";

// The page names KiCad 6 knows among those a Tango sheet can have.
constexpr std::string_view kPaperNames[] = {"A4", "A3", "A2", "A1", "A0", "A", "B", "C", "D", "E"};
constexpr std::string_view kDefaultPaper = "A4";


std::string_view PaperName(std::string_view name) {
  const auto* found = std::find(std::begin(kPaperNames), std::end(kPaperNames), name);
  return found == std::end(kPaperNames) ? kDefaultPaper : *found;
}

std::string Uuid(ItemKind kind, std::size_t itemIndex, std::uint64_t part = 0) {
  return DerivedUuid(kind, kSheetComponent, static_cast<std::uint32_t>(itemIndex), part);
}

void AppendXy(std::string& out, std::string_view keyword, SheetPoint point) {
  AppendMilsPoint(out, keyword, point.x.value, point.y.value);
}

void AppendAt(std::string& out, SheetPoint point, std::int32_t angle) {
  kicad::AppendAt(out, point.x.value, point.y.value, IntText(angle));
}

void AppendEffects(std::string& out, std::string_view justify, bool hidden) {
  out += "(effects (font (size ";
  AppendMilsAsMillimetres(out, kSheetTextSize);
  out += ' ';
  AppendMilsAsMillimetres(out, kSheetTextSize);
  out += ")) (justify ";
  out += justify;
  out += hidden ? ") hide)" : "))";
}

// The four sides of a module frame, clockwise from its first corner.
std::array<WireSegment, 4> FrameSides(const ModuleFrame& frame) {
  const SheetCoordinate a = frame.corner1.x, b = frame.corner1.y;
  const SheetCoordinate c = frame.corner2.x, d = frame.corner2.y;
  return {{{{a, b}, {c, b}}, {{c, b}, {c, d}}, {{c, d}, {a, d}}, {{a, d}, {a, b}}}};
}

// Every label's place on the wires a label may sit on, by its item index.
std::unordered_map<std::size_t, SheetPoint> LabelPlaces(const std::vector<SheetItem>& items,
                                                        std::span<const WireSegment> wires) {
  std::unordered_map<std::size_t, SheetPoint> places;
  const LabelPlacer placer(wires);
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (const auto* label = std::get_if<SheetLabel>(&items[index])) places[index] = placer.Place(label->at).at;
  }
  return places;
}

// A placed component with what the file says of it.
struct PlacedSymbol {
  const ComponentPlacement* part;
  std::size_t itemIndex;
  std::size_t symbolIndex;
  std::string reference;
  std::int32_t unit;
  std::string uuid;
  bool power;  // a power symbol, renumbered #PWR01, #PWR02, ...
};

// The wires a label may sit on: plain ones and the sides of module frames.
struct SheetWires {
  std::vector<WireSegment> wires;
  std::unordered_map<std::size_t, std::vector<std::size_t>> ofItem;  // item -> its entries in `wires`
};

SheetWires CollectWires(const std::vector<SheetItem>& items) {
  SheetWires collected;
  const auto add = [&collected](std::size_t item, const WireSegment& segment) {
    collected.ofItem[item].push_back(collected.wires.size());
    collected.wires.push_back(segment);
  };
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (const auto* wire = std::get_if<SheetWire>(&items[index]); wire && wire->kind == WireKind::wire) {
      add(index, {wire->from, wire->to});
    }
    if (const auto* frame = std::get_if<ModuleFrame>(&items[index])) {
      for (const WireSegment& side : FrameSides(*frame)) add(index, side);
    }
  }
  return collected;
}

// Everything worked out before the first line is written.
struct SheetPlan {
  const SheetHeader* header = nullptr;
  std::vector<std::string> names;  // the library's symbol names
  SheetWires wires;
  std::unordered_map<std::size_t, SheetPoint> labelAt;  // item -> label position
  std::vector<PlacedSymbol> placed;
  std::vector<bool> symbolUsed;
};

// Power symbols get "#PWR01", "#PWR02", ... in placement order; two digits
// at least, as KiCad numbers them.
std::string PowerReference(std::int32_t number) {
  std::string digits = IntText(number);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return std::string(kPowerReferencePrefix) + digits;
}

SheetPlan PlanSheet(const SchematicRecords& records) {
  SheetPlan plan;
  plan.wires = CollectWires(records.items);
  plan.names = LibrarySymbolNames(records.symbols);
  plan.symbolUsed.assign(records.symbols.size(), false);
  std::vector<bool> powerSymbol;
  powerSymbol.reserve(records.symbols.size());
  for (const auto& entry : records.symbols.entries()) powerSymbol.push_back(IsPowerSymbol(*entry.second));
  std::int32_t powerCount = 0;
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    const SheetItem& item = records.items[index];
    if (const auto* header = std::get_if<SheetHeader>(&item)) plan.header = header;
    if (const auto* part = std::get_if<ComponentPlacement>(&item)) {
      const auto symbolIndex = records.symbols.IndexOf(part->typeName);
      if (!symbolIndex) continue;  // a symbol an interrupted scan never finished
      plan.symbolUsed[*symbolIndex] = true;
      const bool power = powerSymbol[*symbolIndex];
      plan.placed.push_back({part, index, *symbolIndex, power ? PowerReference(++powerCount) : part->reference,
                             std::max<std::int32_t>(part->unit, 1), Uuid(ItemKind::Symbol, index), power});
    }
  }
  return plan;
}

void AppendHead(std::string& out, const SheetPlan& plan, const KicadSchematicOptions& options) {
  out += "(kicad_sch (version ";
  out += kKicadSchematicVersion;
  out += ") (generator solvane)\n\n";
  out += "  (uuid " + Uuid(ItemKind::Sheet, 0) + ")\n\n";
  out += "  (paper \"";
  out += PaperName(plan.header ? std::string_view(plan.header->paperName) : std::string_view());
  out += "\")\n\n";
  out += "  (title_block\n";
  out += "    (title " + Quoted(TitleBlockTexts::title) + ")\n";
  out += "    (date " + Quoted(options.dateText) + ")\n";
  out += "    (rev " + Quoted(TitleBlockTexts::revision) + ")\n";
  out += "    (company " + Quoted(TitleBlockTexts::company) + ")\n";
  out += "    (comment 3 " + Quoted(plan.header ? std::string_view(plan.header->sourceFile) : "") + ")\n";
  out += "    (comment 4 " + Quoted(TitleBlockTexts::convertedBy) + ")\n";
  out += "  )\n\n";
}

void AppendLibrarySymbols(std::string& out, const SchematicRecords& records, const SheetPlan& plan,
                          const KicadSchematicOptions& options) {
  out += "  (lib_symbols\n";
  for (std::size_t index = 0; index < plan.names.size(); ++index) {
    if (!plan.symbolUsed[index]) continue;
    AppendLibrarySymbol(out, *records.symbols.entries()[index].second,
                        options.libraryName + ":" + Windows1252ToUtf8(plan.names[index]), plan.names[index], 4);
  }
  out += "  )\n\n";
}

void AppendLine(std::string& out, std::string_view keyword, const WireSegment& segment, const std::string& uuid) {
  out += "  (";
  out += keyword;
  out += " (pts ";
  AppendXy(out, "xy", segment.from);
  out += ' ';
  AppendXy(out, "xy", segment.to);
  out += ")\n    ";
  out += kStroke;
  out += "\n    (uuid " + uuid + ")\n  )\n";
}

// A wire item: one wire, or the four sides of a module frame.
void AppendWires(std::string& out, const SheetPlan& plan, std::size_t itemIndex) {
  std::uint64_t piece = 0;
  for (const std::size_t wireIndex : plan.wires.ofItem.at(itemIndex)) {
    AppendLine(out, "wire", plan.wires.wires[wireIndex], Uuid(ItemKind::Wire, itemIndex, piece++));
  }
}

void AppendText(std::string& out, std::string_view keyword, std::string_view text, SheetPoint at,
                const std::string& uuid) {
  out += "  (";
  out += keyword;
  out += ' ' + Quoted(text) + ' ';
  AppendAt(out, at, 0);
  out += "\n    ";
  AppendEffects(out, "left bottom", false);
  out += "\n    (uuid " + uuid + ")\n  )\n";
}

// A field whose value is given quoted already (Quoted or QuotedUtf8).
void AppendField(std::string& out, std::string_view name, const std::string& quotedValue, int id, SheetPoint at,
                 bool hidden) {
  out += "    (property " + Quoted(name) + ' ' + quotedValue + " (id " + IntText(id) + ") ";
  AppendAt(out, at, 0);
  out += "\n      ";
  AppendEffects(out, "left", hidden);
  out += "\n    )\n";
}

std::string FootprintOf(const KicadSchematicOptions& options, const std::string& reference) {
  const auto found = options.footprints.find(reference);
  return found == options.footprints.end() ? std::string() : found->second;
}

void AppendSymbol(std::string& out, const SchematicRecords& records, const SheetPlan& plan,
                  const PlacedSymbol& placed, const KicadSchematicOptions& options) {
  const ComponentPlacement& part = *placed.part;
  const Tcomponente& symbol = *records.symbols.entries()[placed.symbolIndex].second;
  const SymbolOrientation orientation = OrientationOf(LegacyTransform(part.rotation, part.mirror));
  out += "  (symbol (lib_id " + QuotedUtf8(options.libraryName + ":" + Windows1252ToUtf8(plan.names[placed.symbolIndex])) +
         ") ";
  AppendAt(out, part.origin, orientation.angle);
  if (orientation.mirror != MirrorAxis::none) {
    out += " (mirror ";
    out += MirrorAxisName(orientation.mirror);
    out += ')';
  }
  out += " (unit " + IntText(placed.unit) + ")\n";
  out += "    (in_bom yes) (on_board yes)\n";
  out += "    (uuid " + placed.uuid + ")\n";
  const bool power = IsPowerSymbol(symbol);
  AppendField(out, "Reference", Quoted(placed.reference), 0, part.referenceField, power);
  AppendField(out, "Value", Quoted(part.shownValue), 1, part.valueField, false);
  AppendField(out, "Footprint", QuotedUtf8(FootprintOf(options, part.reference)), 2, part.origin, true);
  AppendField(out, "Datasheet", Quoted(""), 3, part.origin, true);
  std::uint64_t pinIndex = 0;
  for (const LibraryPin& pin : symbol.pins) {
    if (pin.unit != 0 && pin.unit != placed.unit) continue;
    out += "    (pin " + Quoted(pin.number) + " (uuid " +
           Uuid(ItemKind::SymbolPin, placed.itemIndex, pinIndex++) + "))\n";
  }
  out += "  )\n";
}

void AppendItems(std::string& out, const SchematicRecords& records, const SheetPlan& plan,
                 const KicadSchematicOptions& options) {
  auto placed = plan.placed.begin();
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    std::visit(
        [&](const auto& item) {
          using Item = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<Item, SheetWire>) {
            if (item.kind == WireKind::wire) {
              AppendWires(out, plan, index);
            } else {
              AppendLine(out, "bus", {item.from, item.to}, Uuid(ItemKind::Bus, index));
            }
          } else if constexpr (std::is_same_v<Item, ModuleFrame>) {
            AppendWires(out, plan, index);
          } else if constexpr (std::is_same_v<Item, SheetJunction>) {
            out += "  (junction ";
            AppendXy(out, "at", item.at);
            out += " (diameter 0) (color 0 0 0 0)\n    (uuid " + Uuid(ItemKind::Junction, index) + ")\n  )\n";
          } else if constexpr (std::is_same_v<Item, SheetNote>) {
            AppendText(out, "text", item.text, item.at, Uuid(ItemKind::Note, index));
          } else if constexpr (std::is_same_v<Item, SheetLabel>) {
            AppendText(out, "label", item.text, plan.labelAt.at(index), Uuid(ItemKind::Label, index));
          } else if constexpr (std::is_same_v<Item, ComponentPlacement>) {
            if (placed != plan.placed.end() && placed->itemIndex == index) {
              AppendSymbol(out, records, plan, *placed++, options);
            }
          }
        },
        records.items[index]);
  }
}

void AppendInstances(std::string& out, const SheetPlan& plan, const KicadSchematicOptions& options) {
  out += "\n  (sheet_instances\n    (path \"/\" (page \"1\"))\n  )\n\n";
  out += "  (symbol_instances\n";
  for (const PlacedSymbol& placed : plan.placed) {
    out += "    (path \"/" + placed.uuid + "\"\n";
    out += "      (reference " + Quoted(placed.reference) + ") (unit " + IntText(placed.unit) + ") (value " +
           Quoted(placed.part->shownValue) + ") (footprint " +
           QuotedUtf8(FootprintOf(options, placed.part->reference)) + ")\n";
    out += "    )\n";
  }
  out += "  )\n";
}

}  // namespace

std::map<std::string, std::string> KicadSymbolPaths(const SchematicRecords& records) {
  std::map<std::string, std::string> paths;
  for (const PlacedSymbol& placed : PlanSheet(records).placed) {
    if (placed.power) continue;
    paths.emplace(placed.reference, "/" + placed.uuid);
  }
  return paths;
}

std::unordered_map<std::size_t, SheetPoint> KicadLabelPlaces(const SchematicRecords& records) {
  return LabelPlaces(records.items, CollectWires(records.items).wires);
}

std::string WriteKicadSchematic(const SchematicRecords& records, const KicadSchematicOptions& options) {
  SheetPlan plan = PlanSheet(records);
  plan.labelAt = LabelPlaces(records.items, plan.wires.wires);
  std::string out;
  AppendHead(out, plan, options);
  AppendLibrarySymbols(out, records, plan, options);
  AppendItems(out, records, plan, options);
  AppendInstances(out, plan, options);
  out += ")\n";
  return out;
}

}  // namespace solvane::kicad

/*
 * Writes one schematic sheet as KiCad 6 s-expression text. WriteKicadSchematic first builds a
 * SheetPlan from the records and their layout: the Sheet header, the library symbol names, the
 * placed components, and which library symbols those placements use. It then appends the head with
 * paper and title block, the used library symbols, every sheet item in record order, and the sheet
 * and symbol instances. Each UUID comes from DerivedUuid with the sheet component "0", the item
 * kind and the item's index in records.items, so the same records give the same text.
 * KicadSymbolPaths rebuilds the same symbol UUIDs, so the board can link its footprints to them.
 */
#include "kicad_schematic_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "coordinate_map.h"
#include "kicad_label_snap.h"
#include "kicad_sexpr.h"
#include "kicad_symbol_orientation.h"
#include "kicad_symbol_parts.h"
#include "symbol_fields.h"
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
// Used for both font dimensions of every text and field; 60 mils is 1.524 mm.
constexpr std::int32_t kSheetTextSize = 60;  // mils, as the legacy .sch writes them
// The stroke of wires and buses; the frame stroke differs only in its solid type.
constexpr std::string_view kStroke = "(stroke (width 0) (type default) (color 0 0 0 0))";
// A module frame is drawn as the legacy file's wires were: solid.
constexpr std::string_view kFrameStroke = "(stroke (width 0) (type solid) (color 0 0 0 0))";

// The page names KiCad 6 knows among those a Tango sheet can have.
constexpr std::string_view kPaperNames[] = {"A4", "A3", "A2", "A1", "A0", "A", "B", "C", "D", "E"};
// Used when the header names a paper KiCad 6 does not know, or when there is no Sheet record at
// all.
constexpr std::string_view kDefaultPaper = "A4";

// Returns the table's own entry rather than the argument, so the view stays valid after the header
// it came from is gone.
std::string_view PaperName(std::string_view name) {
  const auto* found = std::find(std::begin(kPaperNames), std::end(kPaperNames), name);
  return found == std::end(kPaperNames) ? kDefaultPaper : *found;
}

// part tells apart the several UUIDs of one item, such as the four frame sides or a symbol's pins;
// the item index is cut to 32 bits.
std::string Uuid(ItemKind kind, std::size_t itemIndex, std::uint64_t part = 0) {
  return DerivedUuid(kind, kSheetComponent, static_cast<std::uint32_t>(itemIndex), part);
}

void AppendXy(std::string& out, std::string_view keyword, SheetPoint point) {
  AppendMilsPoint(out, keyword, point.x.value, point.y.value);
}

void AppendAt(std::string& out, SheetPoint point, std::int32_t angle) {
  // Passes the coordinates on as numbers to the kicad::AppendAt that takes them that way, with the
  // angle as text.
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

// "yyyy-mm-dd", the date KiCad's own page settings write.
std::string IsoDate(const LocalDateTime& date) {
  // Left-pads with zeros: month 3 becomes "03" and year 987 becomes "0987"; a longer value is kept
  // whole.
  const auto padded = [](int value, std::size_t digits) {
    std::string text = IntText(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
  };
  return padded(date.year, 4) + "-" + padded(date.month, 2) + "-" + padded(date.day, 2);
}

// The file's name without the folders the path names.
std::string_view FileNameOf(std::string_view path) {
  // Both separators count, so "C:\x\a.sch" and "x/a.sch" both give "a.sch"; a path with neither is
  // returned whole.
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// A placed component with what the file says of it.
struct PlacedSymbol {
  // Both pointers point into the records and the layout, which must outlive the plan.
  const ComponentPlacement* part;
  const SymbolAnnotation* annotation;
  std::string uuid;
};

// Everything worked out before the first line is written.
struct SheetPlan {
  const SheetHeader* header = nullptr;
  std::vector<std::string> names;  // the library's symbol names
  std::vector<PlacedSymbol> placed;
  // Indexed like records.symbols and names; it marks the library symbols some placement uses, so
  // only those go into lib_symbols.
  std::vector<bool> symbolUsed;
};

SheetPlan PlanSheet(const SchematicRecords& records, const SheetLayout& layout) {
  SheetPlan plan;
  plan.names = LibrarySymbolNames(records.symbols);
  plan.symbolUsed.assign(records.symbols.size(), false);
  for (const SheetItem& item : records.items) {
    // If there are several Sheet headers, the last one wins; if there are none, header stays null
    // and the head falls back to its defaults.
    if (const auto* header = std::get_if<SheetHeader>(&item)) plan.header = header;
  }
  for (const SymbolAnnotation& annotation : layout.symbols) {
    // symbolIndex is taken to lie within records.symbols, and itemIndex must name a
    // ComponentPlacement, otherwise std::get throws bad_variant_access.
    plan.symbolUsed[annotation.symbolIndex] = true;
    // placed keeps the order of layout.symbols; AppendItems needs that order to rise with
    // itemIndex.
    plan.placed.push_back({&std::get<ComponentPlacement>(records.items[annotation.itemIndex]), &annotation,
                           Uuid(ItemKind::Symbol, annotation.itemIndex)});
  }
  return plan;
}

void AppendHead(std::string& out, const SheetPlan& plan, const KicadSchematicOptions& options) {
  out += "(kicad_sch (version ";
  out += kKicadSchematicVersion;
  out += ") (generator solvane)\n\n";
  // The sheet's own UUID: kind Sheet, index 0.
  out += "  (uuid " + Uuid(ItemKind::Sheet, 0) + ")\n\n";
  out += "  (paper \"";
  out += PaperName(plan.header ? std::string_view(plan.header->paperName) : std::string_view());
  out += "\")\n\n";
  out += "  (title_block\n";
  out += "    (title " + QuotedUtf8(options.title) + ")\n";
  // Without a Sheet record, the title block has no date and no source file name.
  if (plan.header) {
    out += "    (date " + Quoted(IsoDate(plan.header->date)) + ")\n";
    out += "    (comment 3 " + Quoted(FileNameOf(plan.header->sourceFile)) + ")\n";
  }
  out += "    (comment 4 " + Quoted(TitleBlockTexts::convertedBy) + ")\n";
  out += "  )\n\n";
}

void AppendLibrarySymbols(std::string& out, const SchematicRecords& records, const SheetPlan& plan,
                          const KicadSchematicOptions& options) {
  out += "  (lib_symbols\n";
  for (std::size_t index = 0; index < plan.names.size(); ++index) {
    if (!plan.symbolUsed[index]) continue;
    // entries()[index] pairs with names[index]; the lib_id joins the nickname to the name
    // converted to UTF-8.
    AppendLibrarySymbol(out, *records.symbols.entries()[index].second,
                        options.libraryName + ":" + Windows1252ToUtf8(plan.names[index]), plan.names[index], 4);
  }
  out += "  )\n\n";
}

void AppendLine(std::string& out, std::string_view keyword, SheetPoint from, SheetPoint to, std::string_view stroke,
                const std::string& uuid) {
  out += "  (";
  out += keyword;
  out += " (pts ";
  AppendXy(out, "xy", from);
  out += ' ';
  AppendXy(out, "xy", to);
  out += ")\n    ";
  out += stroke;
  out += "\n    (uuid " + uuid + ")\n  )\n";
}

// The four sides of a module frame, clockwise from its first corner, as
// graphic lines.
void AppendFrame(std::string& out, const ModuleFrame& frame, std::size_t itemIndex) {
  // (a,b) is the first corner and (c,d) the second, so a frame from (0,0) to (10,5) runs through
  // (10,0), (10,5) and (0,5) and back.
  const SheetCoordinate a = frame.corner1.x, b = frame.corner1.y;
  const SheetCoordinate c = frame.corner2.x, d = frame.corner2.y;
  const std::array<SheetPoint, 4> corners{{{a, b}, {c, b}, {c, d}, {a, d}}};
  for (std::size_t side = 0; side < corners.size(); ++side) {
    // The modulo closes the last side back to the first corner, and the side number keeps the four
    // UUIDs distinct.
    AppendLine(out, "polyline", corners[side], corners[(side + 1) % corners.size()], kFrameStroke,
               Uuid(ItemKind::Wire, itemIndex, side));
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
void AppendField(std::string& out, std::string_view name, const std::string& quotedValue, int id,
                 const FieldPlace& place) {
  out += "    (property " + Quoted(name) + ' ' + quotedValue + " (id " + IntText(id) + ") ";
  AppendAt(out, place.at, place.angle);
  out += "\n      ";
  AppendEffects(out, place.rightJustified ? "right" : "left", place.hidden);
  out += "\n    )\n";
}

void AppendHiddenField(std::string& out, std::string_view name, const std::string& quotedValue, int id,
                       SheetPoint at) {
  // The field is hidden and set at the given point; everything else comes from a default
  // FieldPlace.
  FieldPlace place;
  place.at = at;
  place.hidden = true;
  AppendField(out, name, quotedValue, id, place);
}

// The footprint of the board component of the symbol's reference; none for
// a symbol whose reference is not the file's own.
std::string FootprintOf(const KicadSchematicOptions& options, const SymbolAnnotation& annotation) {
  // A symbol that took another reference gets an empty Footprint, even if the map holds a
  // footprint under its name.
  if (!annotation.ownReference) return {};
  const auto found = options.footprints.find(annotation.reference);
  return found == options.footprints.end() ? std::string() : found->second;
}

void AppendSymbol(std::string& out, const SchematicRecords& records, const SheetPlan& plan,
                  const PlacedSymbol& placed, const KicadSchematicOptions& options) {
  const ComponentPlacement& part = *placed.part;
  const SymbolAnnotation& annotation = *placed.annotation;
  const Tcomponente& symbol = *records.symbols.entries()[annotation.symbolIndex].second;
  // The Tango rotation and mirror pass through the legacy transform to KiCad's angle and mirror
  // axis; a mirror clause is written only for an axis other than none.
  const SymbolOrientation orientation = OrientationOf(LegacyTransform(part.rotation, part.mirror));
  out += "  (symbol (lib_id " +
         QuotedUtf8(options.libraryName + ":" + Windows1252ToUtf8(plan.names[annotation.symbolIndex])) + ") ";
  AppendAt(out, part.origin, orientation.angle);
  if (orientation.mirror != MirrorAxis::none) {
    out += " (mirror ";
    out += MirrorAxisName(orientation.mirror);
    out += ')';
  }
  out += " (unit " + IntText(annotation.unit) + ")\n";
  out += "    (in_bom yes) (on_board yes)\n";
  out += "    (uuid " + placed.uuid + ")\n";
  const SymbolFieldPlaces fields = FieldPlacesOf(part, annotation);
  // Field ids 0 to 3 are Reference, Value, Footprint and Datasheet; the last two are hidden at the
  // symbol's origin.
  AppendField(out, "Reference", Quoted(annotation.reference), 0, fields.reference);
  AppendField(out, "Value", Quoted(annotation.value), 1, fields.value);
  AppendHiddenField(out, "Footprint", QuotedUtf8(FootprintOf(options, annotation)), 2, part.origin);
  AppendHiddenField(out, "Datasheet", Quoted(""), 3, part.origin);
  // pinIndex counts only the pins written, so pin UUIDs run 0, 1, 2, ... within each placement;
  // BelongsToUnit drops pins of other units.
  std::uint64_t pinIndex = 0;
  for (const LibraryPin& pin : symbol.pins) {
    if (!BelongsToUnit(pin.unit, annotation.unit)) continue;
    out += "    (pin " + Quoted(pin.number) + " (uuid " +
           Uuid(ItemKind::SymbolPin, annotation.itemIndex, pinIndex++) + "))\n";
  }
  out += "  )\n";
}

void AppendItems(std::string& out, const SchematicRecords& records, const SheetLayout& layout, const SheetPlan& plan,
                 const KicadSchematicOptions& options) {
  // placed advances only when a ComponentPlacement's index matches it, so a placement with no
  // annotation is skipped, and plan.placed must rise with item index or later symbols are lost.
  auto placed = plan.placed.begin();
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    std::visit(
        [&](const auto& item) {
          using Item = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<Item, SheetWire>) {
            if (item.kind == WireKind::wire) {
              AppendLine(out, "wire", item.from, item.to, kStroke, Uuid(ItemKind::Wire, index));
            } else {
              AppendLine(out, "bus", item.from, item.to, kStroke, Uuid(ItemKind::Bus, index));
            }
          } else if constexpr (std::is_same_v<Item, ModuleFrame>) {
            AppendFrame(out, item, index);
          } else if constexpr (std::is_same_v<Item, SheetJunction>) {
            out += "  (junction ";
            AppendXy(out, "at", item.at);
            out += " (diameter 0) (color 0 0 0 0)\n    (uuid " + Uuid(ItemKind::Junction, index) + ")\n  )\n";
          } else if constexpr (std::is_same_v<Item, SheetNote>) {
            AppendText(out, "text", item.text, item.at, Uuid(ItemKind::Note, index));
          } else if constexpr (std::is_same_v<Item, SheetLabel>) {
            // A label stands where LayOutSheet put it, not at the record's own point; labelAt.at
            // throws for a label the layout did not place.
            AppendText(out, "label", item.text, layout.labelAt.at(index), Uuid(ItemKind::Label, index));
          } else if constexpr (std::is_same_v<Item, ComponentPlacement>) {
            if (placed != plan.placed.end() && placed->annotation->itemIndex == index) {
              AppendSymbol(out, records, plan, *placed++, options);
            }
          }
        },
        records.items[index]);
  }
}

void AppendInstances(std::string& out, const SheetPlan& plan, const KicadSchematicOptions& options) {
  // One root sheet, page 1; each symbol path below is "/" plus its UUID, the same form
  // KicadSymbolPaths builds.
  out += "\n  (sheet_instances\n    (path \"/\" (page \"1\"))\n  )\n\n";
  out += "  (symbol_instances\n";
  for (const PlacedSymbol& placed : plan.placed) {
    const SymbolAnnotation& annotation = *placed.annotation;
    out += "    (path \"/" + placed.uuid + "\"\n";
    out += "      (reference " + Quoted(annotation.reference) + ") (unit " + IntText(annotation.unit) +
           ") (value " + Quoted(annotation.value) + ") (footprint " +
           QuotedUtf8(FootprintOf(options, annotation)) + ")\n";
    out += "    )\n";
  }
  out += "  )\n";
}

}  // namespace

std::map<std::string, std::string> KicadSymbolPaths(const SheetLayout& layout) {
  std::map<std::string, std::string> paths;
  for (const SymbolAnnotation& annotation : layout.symbols) {
    // Power symbols, and symbols whose reference differs from the file's DESIGNATOR, get no path.
    if (annotation.power || !annotation.ownReference) continue;
    std::string path(1, '/');
    path += Uuid(ItemKind::Symbol, annotation.itemIndex);
    // insert_or_assign keeps the last annotation of a reference, so a package placed unit by unit
    // maps to its last placement.
    paths.insert_or_assign(annotation.reference, std::move(path));
  }
  return paths;
}

std::string WriteKicadSchematic(const SchematicRecords& records, const SheetLayout& layout,
                                const KicadSchematicOptions& options) {
  // The plan comes first because lib_symbols, written before any item, must already know every
  // placement.
  const SheetPlan plan = PlanSheet(records, layout);
  std::string out;
  AppendHead(out, plan, options);
  AppendLibrarySymbols(out, records, plan, options);
  AppendItems(out, records, layout, plan, options);
  AppendInstances(out, plan, options);
  out += ")\n";
  return out;
}

std::string WriteKicadSchematic(const SchematicRecords& records, const KicadSchematicOptions& options) {
  // Lays out the sheet here, for a caller that has no layout.
  return WriteKicadSchematic(records, LayOutSheet(records), options);
}

}  // namespace solvane::kicad

#include "kicad_schematic_writer.h"

#include <algorithm>
#include <array>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "coordinate_map.h"
#include "label_places.h"
#include "kicad_uuid.h"
#include "sexpr_writer.h"
#include "symbol_orientation.h"
#include "kicad_symbol_parts.h"
#include "symbol_fields.h"
#include "windows1252.h"

namespace solvane::kicad {
namespace {

// The sheet's own items belong to no component.
constexpr std::string_view kSheetComponent = "0";
constexpr std::int32_t kSheetTextSize = 60;  // mils, as the legacy .sch writes them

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

// "(uuid <uuid>)" on a line of its own.
void WriteUuid(SExpressionWriter& out, const std::string& uuid) { out.NewLine().Open("uuid").Token(uuid).Close(); }

// How a line is drawn: KiCad's default, or solid, as a module frame's sides
// were drawn as the legacy file's wires.
void WriteStroke(SExpressionWriter& out, std::string_view type) {
  out.Open("stroke").Open("width").Integer(0).Close().Open("type").Token(type).Close();
  out.Open("color").Integer(0).Integer(0).Integer(0).Integer(0).Close().Close();
}

// "(effects (font (size …)) (justify …) hide)".
void WriteEffects(SExpressionWriter& out, std::initializer_list<std::string_view> justify, bool hidden) {
  out.Open("effects").Open("font").Open("size");
  out.Millimetres<SheetUnit>(kSheetTextSize).Millimetres<SheetUnit>(kSheetTextSize).Close().Close();
  out.Open("justify");
  for (const std::string_view word : justify) out.Token(word);
  out.Close();
  if (hidden) out.Token("hide");
  out.Close();
}

// "yyyy-mm-dd", the date KiCad's own page settings write.
std::string IsoDate(const LocalDateTime& date) {
  const auto padded = [](int value, std::size_t digits) {
    std::string text = IntText(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
  };
  return padded(date.year, 4) + "-" + padded(date.month, 2) + "-" + padded(date.day, 2);
}

// The file's name without the folders the path names.
std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// A placed component with what the file says of it.
struct PlacedSymbol {
  const ComponentPlacement* part;
  const layout::SymbolAnnotation* annotation;
  std::string uuid;
};

// Everything worked out before the first line is written.
struct SheetPlan {
  const SheetHeader* header = nullptr;
  std::vector<std::string> names;  // the library's symbol names
  std::vector<PlacedSymbol> placed;
  std::vector<bool> symbolUsed;
};

SheetPlan PlanSheet(const SchematicRecords& records, const layout::SheetLayout& layout) {
  SheetPlan plan;
  plan.names = LibrarySymbolNames(records.symbols);
  plan.symbolUsed.assign(records.symbols.size(), false);
  for (const SheetItem& item : records.items) {
    if (const auto* header = std::get_if<SheetHeader>(&item)) plan.header = header;
  }
  for (const layout::SymbolAnnotation& annotation : layout.symbols) {
    plan.symbolUsed[annotation.symbolIndex] = true;
    plan.placed.push_back({&std::get<ComponentPlacement>(records.items[annotation.itemIndex]), &annotation,
                           Uuid(ItemKind::Symbol, annotation.itemIndex)});
  }
  return plan;
}

void WriteHead(SExpressionWriter& out, const SheetPlan& plan, const KicadSchematicOptions& options) {
  out.Open("kicad_sch").Open("version").Token(kKicadSchematicVersion).Close();
  out.Open("generator").Token("solvane").Close();
  out.BlankLine();
  WriteUuid(out, Uuid(ItemKind::Sheet, 0));
  out.BlankLine();
  out.NewLine().Open("paper");
  out.Text(PaperName(plan.header ? std::string_view(plan.header->paperName) : std::string_view())).Close();
  out.BlankLine();
  out.NewLine().Open("title_block");
  out.NewLine().Open("title").Utf8Text(options.title).Close();
  if (plan.header) {
    out.NewLine().Open("date").Text(IsoDate(plan.header->date)).Close();
    out.NewLine().Open("comment").Integer(3).Text(FileNameOf(plan.header->sourceFile)).Close();
  }
  out.NewLine().Open("comment").Integer(4).Text(TitleBlockTexts::convertedBy).Close();
  out.CloseOnOwnLine();
  out.BlankLine();
}

void WriteLibrarySymbols(SExpressionWriter& out, const SchematicRecords& records, const SheetPlan& plan,
                         const KicadSchematicOptions& options) {
  out.NewLine().Open("lib_symbols");
  for (std::size_t index = 0; index < plan.names.size(); ++index) {
    if (!plan.symbolUsed[index]) continue;
    WriteLibrarySymbol(out, *records.symbols.entries()[index].second,
                       options.libraryName + ":" + Windows1252ToUtf8(plan.names[index]), plan.names[index]);
  }
  out.CloseOnOwnLine();
  out.BlankLine();
}

void WriteLine(SExpressionWriter& out, std::string_view keyword, SheetPoint from, SheetPoint to,
               std::string_view strokeType, const std::string& uuid) {
  out.NewLine().Open(keyword).Open("pts").Point("xy", from).Point("xy", to).Close();
  out.NewLine();
  WriteStroke(out, strokeType);
  WriteUuid(out, uuid);
  out.CloseOnOwnLine();
}

// The four sides of a module frame, clockwise from its first corner, as
// graphic lines.
void WriteFrame(SExpressionWriter& out, const ModuleFrame& frame, std::size_t itemIndex) {
  const SheetCoordinate a = frame.corner1.x, b = frame.corner1.y;
  const SheetCoordinate c = frame.corner2.x, d = frame.corner2.y;
  const std::array<SheetPoint, 4> corners{{{a, b}, {c, b}, {c, d}, {a, d}}};
  for (std::size_t side = 0; side < corners.size(); ++side) {
    WriteLine(out, "polyline", corners[side], corners[(side + 1) % corners.size()], "solid",
              Uuid(ItemKind::Wire, itemIndex, side));
  }
}

void WriteText(SExpressionWriter& out, std::string_view keyword, std::string_view text, SheetPoint at,
               const std::string& uuid) {
  out.NewLine().Open(keyword).Text(text);
  WriteAt(out, at, 0);
  out.NewLine();
  WriteEffects(out, {"left", "bottom"}, false);
  WriteUuid(out, uuid);
  out.CloseOnOwnLine();
}

// A field of a placed symbol; its value is UTF-8.
void WriteField(SExpressionWriter& out, std::string_view name, std::string_view utf8Value, int id,
                const layout::FieldPlace& place) {
  out.NewLine().Open("property").Text(name).Utf8Text(utf8Value).Open("id").Integer(id).Close();
  WriteAt(out, place.at, place.angle);
  out.NewLine();
  WriteEffects(out, {place.rightJustified ? "right" : "left"}, place.hidden);
  out.CloseOnOwnLine();
}

void WriteHiddenField(SExpressionWriter& out, std::string_view name, std::string_view utf8Value, int id,
                      SheetPoint at) {
  layout::FieldPlace place;
  place.at = at;
  place.hidden = true;
  WriteField(out, name, utf8Value, id, place);
}

// The footprint of the board component of the symbol's reference; none for
// a symbol whose reference is not the file's own.
std::string FootprintOf(const KicadSchematicOptions& options, const layout::SymbolAnnotation& annotation) {
  if (!annotation.ownReference) return {};
  const auto found = options.footprints.find(annotation.reference);
  return found == options.footprints.end() ? std::string() : found->second;
}

void WriteSymbol(SExpressionWriter& out, const SchematicRecords& records, const SheetPlan& plan,
                 const PlacedSymbol& placed, const KicadSchematicOptions& options) {
  const ComponentPlacement& part = *placed.part;
  const layout::SymbolAnnotation& annotation = *placed.annotation;
  const LibrarySymbol& symbol = *records.symbols.entries()[annotation.symbolIndex].second;
  const layout::SymbolOrientation orientation = layout::OrientationOf(layout::LegacyTransform(part.rotation, part.mirror));
  out.NewLine().Open("symbol").Open("lib_id");
  out.Utf8Text(options.libraryName + ":" + Windows1252ToUtf8(plan.names[annotation.symbolIndex])).Close();
  WriteAt(out, part.origin, orientation.angle);
  if (orientation.mirror != layout::MirrorAxis::none) out.Open("mirror").Token(layout::MirrorAxisName(orientation.mirror)).Close();
  out.Open("unit").Integer(annotation.unit).Close();
  out.NewLine().Open("in_bom").Token("yes").Close().Open("on_board").Token("yes").Close();
  WriteUuid(out, placed.uuid);
  const layout::SymbolFieldPlaces fields = layout::FieldPlacesOf(part, annotation);
  WriteField(out, "Reference", Windows1252ToUtf8(annotation.reference), 0, fields.reference);
  WriteField(out, "Value", Windows1252ToUtf8(annotation.value), 1, fields.value);
  WriteHiddenField(out, "Footprint", FootprintOf(options, annotation), 2, part.origin);
  WriteHiddenField(out, "Datasheet", "", 3, part.origin);
  std::uint64_t pinIndex = 0;
  for (const LibraryPin& pin : symbol.pins) {
    if (!layout::BelongsToUnit(pin.unit, annotation.unit)) continue;
    out.NewLine().Open("pin").Text(pin.number);
    out.Open("uuid").Token(Uuid(ItemKind::SymbolPin, annotation.itemIndex, pinIndex++)).Close().Close();
  }
  out.CloseOnOwnLine();
}

void WriteItems(SExpressionWriter& out, const SchematicRecords& records, const layout::SheetLayout& layout,
                const SheetPlan& plan, const KicadSchematicOptions& options) {
  auto placed = plan.placed.begin();
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    std::visit(
        [&](const auto& item) {
          using Item = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<Item, SheetWire>) {
            if (item.kind == WireKind::wire) {
              WriteLine(out, "wire", item.from, item.to, "default", Uuid(ItemKind::Wire, index));
            } else {
              WriteLine(out, "bus", item.from, item.to, "default", Uuid(ItemKind::Bus, index));
            }
          } else if constexpr (std::is_same_v<Item, ModuleFrame>) {
            WriteFrame(out, item, index);
          } else if constexpr (std::is_same_v<Item, SheetJunction>) {
            out.NewLine().Open("junction").Point("at", item.at).Open("diameter").Integer(0).Close();
            out.Open("color").Integer(0).Integer(0).Integer(0).Integer(0).Close();
            WriteUuid(out, Uuid(ItemKind::Junction, index));
            out.CloseOnOwnLine();
          } else if constexpr (std::is_same_v<Item, SheetNote>) {
            WriteText(out, "text", item.text, item.at, Uuid(ItemKind::Note, index));
          } else if constexpr (std::is_same_v<Item, SheetLabel>) {
            WriteText(out, "label", item.text, layout.labelAt.at(index), Uuid(ItemKind::Label, index));
          } else if constexpr (std::is_same_v<Item, ComponentPlacement>) {
            if (placed != plan.placed.end() && placed->annotation->itemIndex == index) {
              WriteSymbol(out, records, plan, *placed++, options);
            }
          }
        },
        records.items[index]);
  }
}

void WriteInstances(SExpressionWriter& out, const SheetPlan& plan, const KicadSchematicOptions& options) {
  out.BlankLine();
  out.NewLine().Open("sheet_instances").NewLine().Open("path").Text("/");
  out.Open("page").Text("1").Close().Close().CloseOnOwnLine();
  out.BlankLine();
  out.NewLine().Open("symbol_instances");
  for (const PlacedSymbol& placed : plan.placed) {
    const layout::SymbolAnnotation& annotation = *placed.annotation;
    out.NewLine().Open("path").Text("/" + placed.uuid).NewLine();
    out.Open("reference").Text(annotation.reference).Close().Open("unit").Integer(annotation.unit).Close();
    out.Open("value").Text(annotation.value).Close().Open("footprint").Utf8Text(FootprintOf(options, annotation));
    out.Close().CloseOnOwnLine();
  }
  out.CloseOnOwnLine();
}

}  // namespace

std::map<std::string, std::string> KicadSymbolPaths(const layout::SheetLayout& layout) {
  std::map<std::string, std::string> paths;
  for (const layout::SymbolAnnotation& annotation : layout.symbols) {
    if (annotation.power || !annotation.ownReference) continue;
    std::string path(1, '/');
    path += Uuid(ItemKind::Symbol, annotation.itemIndex);
    paths.insert_or_assign(annotation.reference, std::move(path));
  }
  return paths;
}

std::string WriteKicadSchematic(const SchematicRecords& records, const layout::SheetLayout& layout,
                                const KicadSchematicOptions& options) {
  const SheetPlan plan = PlanSheet(records, layout);
  SExpressionWriter out;
  WriteHead(out, plan, options);
  WriteLibrarySymbols(out, records, plan, options);
  WriteItems(out, records, layout, plan, options);
  WriteInstances(out, plan, options);
  out.CloseOnOwnLine().NewLine();
  return std::move(out).Finish();
}

std::string WriteKicadSchematic(const SchematicRecords& records, const KicadSchematicOptions& options) {
  return WriteKicadSchematic(records, layout::LayOutSheet(records), options);
}

}  // namespace solvane::kicad

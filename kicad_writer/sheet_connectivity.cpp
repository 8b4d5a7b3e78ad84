#include "sheet_connectivity.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_set>

#include "kicad_label_snap.h"

namespace solvane::kicad {
namespace {

struct XYHash {
  std::size_t operator()(const SheetXY& p) const {
    return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(p.x) * 1000003u + static_cast<std::uint64_t>(p.y));
  }
};

// A direction in lowest terms, its larger component positive; (0, 0) for a
// wire of no length.
struct Direction {
  std::int64_t x = 0;
  std::int64_t y = 0;

  friend bool operator==(const Direction&, const Direction&) = default;
};

Direction DirectionOf(SheetXY from, SheetXY to) {
  std::int64_t dx = to.x - from.x, dy = to.y - from.y;
  const std::int64_t divisor = std::gcd(std::llabs(dx), std::llabs(dy));
  if (divisor == 0) return {};
  dx /= divisor;
  dy /= divisor;
  const bool negate = std::llabs(dx) >= std::llabs(dy) ? dx < 0 : dy < 0;
  return negate ? Direction{-dx, -dy} : Direction{dx, dy};
}

std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A line of a direction, named by its point whose larger coordinate (along
// the direction's larger component) lies in [0, that component): every point
// of the line is that point plus k times the direction. The products stay
// within 64 bits: k times the smaller component is at most the point's
// coordinate plus the larger component.
struct LineKey {
  Direction direction;
  std::int64_t baseX = 0;
  std::int64_t baseY = 0;

  friend bool operator==(const LineKey&, const LineKey&) = default;
};

struct LineKeyHash {
  std::size_t operator()(const LineKey& key) const {
    std::size_t hash = std::hash<std::int64_t>{}(key.direction.x);
    for (const std::int64_t part : {key.direction.y, key.baseX, key.baseY}) {
      hash = hash * 1000003u ^ std::hash<std::int64_t>{}(part);
    }
    return hash;
  }
};

// The line of `direction` through `point`, and the point's k on it.
std::pair<LineKey, std::int64_t> Locate(Direction direction, SheetXY point) {
  if (direction == Direction{}) return {{direction, point.x, point.y}, 0};
  const std::int64_t k = std::llabs(direction.x) >= std::llabs(direction.y) ? FloorDivide(point.x, direction.x)
                                                                          : FloorDivide(point.y, direction.y);
  return {{direction, point.x - k * direction.x, point.y - k * direction.y}, k};
}

}  // namespace

// The stretch [low, high] of k each line covers, sorted by `low`, with the
// highest `high` so far beside each, so that the stretches holding a k are
// found by walking back from the last one that starts at or before it.
struct SheetLines::Index {
  struct Stretch {
    std::int64_t low;
    std::int64_t high;
    std::size_t item;
  };
  struct Line {
    std::vector<Stretch> stretches;
    std::vector<std::int64_t> reach;
  };
  std::unordered_map<LineKey, Line, LineKeyHash> lines;
  std::vector<Direction> directions;

  template <typename Visit>
  void Through(SheetXY point, Visit&& visit) const {
    for (const Direction& direction : directions) {
      const auto [key, k] = Locate(direction, point);
      const auto line = lines.find(key);
      if (line == lines.end()) continue;
      const std::vector<Stretch>& stretches = line->second.stretches;
      auto j = static_cast<std::size_t>(
          std::upper_bound(stretches.begin(), stretches.end(), k,
                           [](std::int64_t value, const Stretch& s) { return value < s.low; }) -
          stretches.begin());
      while (j > 0 && line->second.reach[j - 1] >= k) {
        --j;
        if (stretches[j].high >= k && visit(stretches[j].item)) return;
      }
    }
  }
};

SheetLines::SheetLines(const std::vector<SheetItem>& items) : index_(std::make_unique<Index>()) {
  for (std::size_t item = 0; item < items.size(); ++item) {
    const auto* wire = std::get_if<SheetWire>(&items[item]);
    if (wire == nullptr) continue;
    const Direction direction = DirectionOf(XYOf(wire->from), XYOf(wire->to));
    const auto [key, kFrom] = Locate(direction, XYOf(wire->from));
    const std::int64_t kTo = Locate(direction, XYOf(wire->to)).second;
    Index::Line& line = index_->lines[key];
    if (line.stretches.empty() &&
        std::find(index_->directions.begin(), index_->directions.end(), direction) == index_->directions.end()) {
      index_->directions.push_back(direction);
    }
    line.stretches.push_back({std::min(kFrom, kTo), std::max(kFrom, kTo), item});
  }
  for (auto& [key, line] : index_->lines) {
    std::sort(line.stretches.begin(), line.stretches.end(),
              [](const Index::Stretch& a, const Index::Stretch& b) { return a.low < b.low; });
    std::int64_t reach = std::numeric_limits<std::int64_t>::min();
    for (const Index::Stretch& stretch : line.stretches) line.reach.push_back(reach = std::max(reach, stretch.high));
  }
}

SheetLines::~SheetLines() = default;

void SheetLines::ForEachThrough(SheetXY point, const std::function<void(std::size_t item)>& visit) const {
  index_->Through(point, [&visit](std::size_t item) {
    visit(item);
    return false;
  });
}

bool SheetLines::AnyOtherThrough(SheetXY point, std::size_t ownItem) const {
  bool found = false;
  index_->Through(point, [&](std::size_t item) { return found = item != ownItem; });
  return found;
}

namespace {

// The wire a label follows, when this scan read it.
const SheetWire* LabelledWire(const std::vector<SheetItem>& items, const SheetLabel& label) {
  if (!label.wireItem || *label.wireItem >= items.size()) return nullptr;
  const auto* wire = std::get_if<SheetWire>(&items[*label.wireItem]);
  return wire != nullptr && wire->kind == WireKind::wire ? wire : nullptr;
}

const ComponentPlacement& PartOf(const SchematicRecords& records, const SymbolAnnotation& symbol) {
  return std::get<ComponentPlacement>(records.items[symbol.itemIndex]);
}

const Tcomponente& SymbolOf(const SchematicRecords& records, const SymbolAnnotation& symbol) {
  return *records.symbols.entries()[symbol.symbolIndex].second;
}

// A disjoint-set forest over node numbers.
class Groups {
 public:
  std::size_t Add() {
    parent_.push_back(parent_.size());
    return parent_.size() - 1;
  }
  std::size_t Find(std::size_t node) {
    while (parent_[node] != node) node = parent_[node] = parent_[parent_[node]];
    return node;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<std::size_t> parent_;
};

// A power pin names its net unless it has no name ("~", as the library writes an empty one).
bool NamesANet(const LibraryPin& pin) {
  return pin.type == PinType::hiddenPowerInput && !pin.name.empty() && pin.name != "~";
}

}  // namespace

SheetLayout LayOutSheet(const SchematicRecords& records) {
  SheetLayout layout;
  layout.symbols = AnnotateSymbols(records);
  const SheetLines lines(records.items);
  // Where pins and junctions connect: no label may stand there.
  std::unordered_set<SheetXY, XYHash> taken;
  for (const SymbolAnnotation& symbol : layout.symbols) {
    for (const PlacedPin& pin : PlacedPins(PartOf(records, symbol), SymbolOf(records, symbol))) taken.insert(pin.at);
  }
  for (const SheetItem& item : records.items) {
    if (const auto* junction = std::get_if<SheetJunction>(&item)) taken.insert(XYOf(junction->at));
  }
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    const auto* label = std::get_if<SheetLabel>(&records.items[index]);
    if (label == nullptr) continue;
    const SheetWire* wire = LabelledWire(records.items, *label);
    if (wire == nullptr) {
      layout.labelAt.emplace(index, label->at);
      continue;
    }
    const std::size_t wireItem = *label->wireItem;
    const SheetPoint named{label->at.x, {label->at.y.value - kLabelDrop}};
    layout.labelAt.emplace(index, LabelPointOnWire({wire->from, wire->to}, named, [&](SheetPoint point) {
                             return !taken.contains(XYOf(point)) && !lines.AnyOtherThrough(XYOf(point), wireItem);
                           }));
  }
  return layout;
}

SheetNets NetsOf(const SchematicRecords& records, const SheetLayout& layout) {
  Groups groups;
  std::unordered_map<SheetXY, std::size_t, XYHash> pointNode;
  const auto nodeAt = [&](SheetXY point) {
    const auto [found, added] = pointNode.try_emplace(point, 0);
    if (added) found->second = groups.Add();
    return found->second;
  };
  // Wires, joined to their ends.
  std::unordered_map<std::size_t, std::size_t> wireNode;  // item -> node
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    const auto* wire = std::get_if<SheetWire>(&records.items[index]);
    if (wire == nullptr || wire->kind != WireKind::wire) continue;
    const std::size_t node = groups.Add();
    wireNode.emplace(index, node);
    groups.Join(node, nodeAt(XYOf(wire->from)));
    groups.Join(node, nodeAt(XYOf(wire->to)));
  }
  // Junctions, joined to every wire through them.
  const SheetLines lines(records.items);
  for (const SheetItem& item : records.items) {
    const auto* junction = std::get_if<SheetJunction>(&item);
    if (junction == nullptr) continue;
    const std::size_t node = nodeAt(XYOf(junction->at));
    lines.ForEachThrough(XYOf(junction->at), [&](std::size_t through) {
      if (const auto wire = wireNode.find(through); wire != wireNode.end()) groups.Join(node, wire->second);
    });
  }
  // Pins at their ends; the names of power pins.
  struct PinAt {
    SheetPin pin;
    std::size_t node;
  };
  std::vector<PinAt> pins;
  std::vector<std::pair<std::size_t, std::string>> powerNames, labelNames;  // node, name
  for (const SymbolAnnotation& symbol : layout.symbols) {
    for (const PlacedPin& placed : PlacedPins(PartOf(records, symbol), SymbolOf(records, symbol))) {
      const std::size_t node = nodeAt(placed.at);
      pins.push_back({{symbol.reference, placed.pin->number, symbol.ownReference}, node});
      if (NamesANet(*placed.pin)) powerNames.emplace_back(node, placed.pin->name);
    }
  }
  // Labels on their wires (or, without one, at their place).
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    const auto* label = std::get_if<SheetLabel>(&records.items[index]);
    if (label == nullptr) continue;
    std::size_t node = 0;
    if (const auto wire = label->wireItem ? wireNode.find(*label->wireItem) : wireNode.end(); wire != wireNode.end()) {
      node = wire->second;
    } else {
      const auto place = layout.labelAt.find(index);
      node = nodeAt(XYOf(place != layout.labelAt.end() ? place->second : label->at));
    }
    labelNames.emplace_back(node, label->text);
  }
  // Labels of one text, and power pins of one name, are one net.
  std::map<std::string, std::size_t> byName;
  const auto joinByName = [&](const auto& names, char kind) {
    for (const auto& [node, name] : names) {
      const auto [first, added] = byName.try_emplace(std::string(1, kind) + name, node);
      if (!added) groups.Join(node, first->second);
    }
  };
  joinByName(powerNames, 'P');
  joinByName(labelNames, 'L');
  // Each group's name: its least power name, else its least label text.
  std::map<std::size_t, std::string> power, label;  // group -> name
  const auto keepLeast = [&](std::map<std::size_t, std::string>& names, const auto& named) {
    for (const auto& [node, name] : named) {
      const auto [found, added] = names.try_emplace(groups.Find(node), name);
      if (!added && name < found->second) found->second = name;
    }
  };
  keepLeast(power, powerNames);
  keepLeast(label, labelNames);
  std::map<std::string, std::vector<SheetPin>> named;
  SheetNets nets;
  for (const PinAt& pin : pins) {
    nets.pins.push_back(pin.pin);
    const std::size_t group = groups.Find(pin.node);
    if (const auto name = power.find(group); name != power.end()) {
      named[name->second].push_back(pin.pin);
    } else if (const auto text = label.find(group); text != label.end()) {
      named["/" + text->second].push_back(pin.pin);
    }
  }
  for (auto& [name, members] : named) nets.named.push_back({name, std::move(members)});
  return nets;
}

}  // namespace solvane::kicad

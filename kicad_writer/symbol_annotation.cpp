/*
 * Gives each placement whose symbol the records hold a reference, a unit and a package value.
 * Annotations are built in item order, alongside a list of their placements. Designated, non-power
 * references that end in a digit are reserved first. References are then assigned in order: units
 * of one multi-unit symbol are grouped into packages, and the rest are numbered through
 * ReferenceNumbers. Last, each package gets one shared value.
 */
#include "symbol_annotation.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "coordinate_map.h"
#include "kicad_symbol_parts.h"
#include "sheet_symbols.h"

namespace solvane::kicad {
namespace {

bool EndsWithDigit(std::string_view reference) {
  return !reference.empty() && reference.back() >= '0' && reference.back() <= '9';
}

// Numbers references by prefix: "<prefix><n>", with "_" between a prefix
// that ends in a digit and its number, the lowest n no reference holds.
// Each prefix's counter only grows, so numbering a whole sheet stays linear.
class ReferenceNumbers {
 public:
  void Reserve(const std::string& reference) { taken_.insert(reference); }
  bool Taken(const std::string& reference) const { return taken_.contains(reference); }

  // The per-prefix counter only grows, and numbers that are already taken are skipped. With "R1"
  // reserved, Next("R") gives "R2", and Next("#PWR", 2) gives "#PWR01". A prefix ending in a
  // digit, such as "7400", gives "7400_1".
  std::string Next(const std::string& prefix, int minimumDigits = 1) {
    std::int64_t& counter = next_[prefix];
    std::string reference;
    do {
      std::string digits = IntText(++counter);
      if (digits.size() < static_cast<std::size_t>(minimumDigits)) digits.insert(0, minimumDigits - digits.size(), '0');
      reference = prefix + (EndsWithDigit(prefix) ? "_" : "") + digits;
    } while (taken_.contains(reference));
    taken_.insert(reference);
    return reference;
  }

 private:
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, std::int64_t> next_;
};

// A package being assembled from the placements that share its reference.
struct Package {
  std::size_t symbolIndex = 0;
  std::unordered_set<std::int32_t> units;
  std::vector<std::size_t> members;  // indexes into the annotation list
};

}  // namespace

std::string UnitLetter(std::int32_t unit) {
  std::string letters;
  std::int32_t rest = unit - 1;
  // For unit 28, rest is 27, so the loop adds 'A' and leaves rest 1, which adds 'B': "AB". Unit 1
  // gives "A".
  while (rest >= 26) {
    letters += static_cast<char>('A' + rest / 26 - 1);
    rest %= 26;
  }
  letters += static_cast<char>('A' + rest);
  return letters;
}

std::string ShownReference(const SymbolAnnotation& annotation) {
  return annotation.unitCount > 1 ? annotation.reference + UnitLetter(annotation.unit) : annotation.reference;
}

std::vector<SymbolAnnotation> AnnotateSymbols(const SchematicRecords& records) {
  std::vector<SymbolAnnotation> annotations;
  std::vector<const ComponentPlacement*> parts;
  for (std::size_t index = 0; index < records.items.size(); ++index) {
    const auto* part = std::get_if<ComponentPlacement>(&records.items[index]);
    if (part == nullptr) continue;
    const std::optional<std::size_t> symbolIndex = records.symbols.IndexOf(part->typeName);
    if (!symbolIndex) continue;  // a symbol an interrupted scan never finished
    const Tcomponente& symbol = *records.symbols.entries()[*symbolIndex].second;
    SymbolAnnotation& annotation = annotations.emplace_back();
    annotation.itemIndex = index;
    annotation.symbolIndex = *symbolIndex;
    annotation.unit = PlacedUnit(*part, symbol);
    annotation.unitCount = KicadUnitCount(symbol);
    annotation.power = IsPowerSymbol(symbol);
    // A reference starting with '#' marks a part without a DESIGNATOR; such a part is numbered
    // using its own reference as the prefix.
    annotation.designated = !part->reference.starts_with('#');
    parts.push_back(part);
  }

  // Every designator KiCad takes as annotated stays with the first package
  // that has it; numbers given to the others avoid all of them.
  ReferenceNumbers numbers;
  for (std::size_t i = 0; i < annotations.size(); ++i) {
    // These are reserved before any numbering, so a generated reference never takes a designator
    // that a later placement keeps.
    if (!annotations[i].power && annotations[i].designated && EndsWithDigit(parts[i]->reference)) {
      numbers.Reserve(parts[i]->reference);
    }
  }
  std::unordered_map<std::string, std::size_t> packageOf;  // reference -> its package
  std::vector<Package> packages;
  std::vector<std::size_t> packageOfAnnotation(annotations.size());
  // Opens a package holding only placement i, filed under its final reference so that later
  // placements with the same designator can find it.
  const auto newPackage = [&](std::size_t i, std::string reference) {
    annotations[i].reference = std::move(reference);
    packageOf.emplace(annotations[i].reference, packages.size());
    packageOfAnnotation[i] = packages.size();
    packages.push_back({annotations[i].symbolIndex, {annotations[i].unit}, {i}});
  };
  for (std::size_t i = 0; i < annotations.size(); ++i) {
    SymbolAnnotation& annotation = annotations[i];
    const std::string& reference = parts[i]->reference;
    if (annotation.power) {
      newPackage(i, numbers.Next(std::string(kPowerReferencePrefix), 2));
    } else if (!annotation.designated) {
      newPackage(i, numbers.Next(reference));
    } else if (const auto found = packageOf.find(reference); found != packageOf.end()) {
      Package& package = packages[found->second];
      // A repeated designator joins the earlier package only as a new unit of the same multi-unit
      // symbol. A repeated unit, a different symbol or a single-unit symbol instead gets the next
      // free number of the designator's prefix.
      if (package.symbolIndex == annotation.symbolIndex && annotation.unitCount > 1 &&
          !package.units.contains(annotation.unit)) {
        annotation.reference = reference;
        package.units.insert(annotation.unit);
        package.members.push_back(i);
        packageOfAnnotation[i] = found->second;
      } else {
        newPackage(i, numbers.Next(ReferencePrefix(reference)));
      }
    } else if (EndsWithDigit(reference)) {
      // A designator that ends in a digit and is not yet held keeps its text; it was reserved
      // above, so no generated number collides with it.
      newPackage(i, reference);
    } else {
      newPackage(i, numbers.Next(reference));
    }
  }

  for (std::size_t i = 0; i < annotations.size(); ++i) {
    // This is true only for a designated placement whose reference came through unchanged;
    // renumbered duplicates are false.
    annotations[i].ownReference = annotations[i].designated && annotations[i].reference == parts[i]->reference;
  }
  for (const Package& package : packages) {
    // Starts from the first member's shown value, which is replaced by the first non-empty VALUE
    // among the members in placement order.
    std::string value = parts[package.members.front()]->shownValue;
    for (const std::size_t member : package.members) {
      if (!parts[member]->value.empty()) {
        value = parts[member]->value;
        break;
      }
    }
    for (const std::size_t member : package.members) annotations[member].value = value;
  }
  return annotations;
}

}  // namespace solvane::kicad

#pragma once

// The sheet as KiCad 6 connects it. The .kicad_sch writer and the preview
// place labels and name symbols through LayOutSheet; the board takes its net
// names from NetsOf. KiCad 6 connects, on one sheet:
// - items whose connecting points coincide: wire ends, pin ends (the pin's
//   own point, placed as the part is), junctions and labels;
// - a wire and whatever stands at a junction anywhere along it (KiCad breaks
//   wires at junctions when it loads a sheet); a pin end or a wire end in the
//   middle of a wire without a junction connects nothing;
// - a label and the wire it stands on (LabelPlaces puts it on its own wire,
//   where nothing else connects);
// - all the items of local labels of one text, and of hidden power-input
//   pins of one name (a power symbol's, or a part's own).
// Buses connect no wire, and module frames are graphic lines.
//
// A net's name, as eeschema's netlist export gives it: the name of its
// power pins ("GND"; KiCad 6 names a power net by the pin, not by the
// symbol's value), else "/" and the text of its labels ("/IN", a local label
// on the root sheet); among several, the least in text order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "schematic_records.h"
#include "sheet_symbols.h"
#include "symbol_annotation.h"

namespace solvane::kicad {

// The wires and buses of a sheet, each filed under the straight line it lies
// on (its direction in lowest terms and a point of the line), so that the
// lines through a point are found by looking only at the lines of the
// directions the sheet uses.
class SheetLines {
 public:
  explicit SheetLines(const std::vector<SheetItem>& items);
  ~SheetLines();
  SheetLines(const SheetLines&) = delete;
  SheetLines& operator=(const SheetLines&) = delete;

  // Calls `visit` with the item index of every wire or bus that passes
  // through `point`, its ends included.
  void ForEachThrough(SheetXY point, const std::function<void(std::size_t item)>& visit) const;
  // Whether a wire or bus other than item `ownItem` passes through `point`.
  bool AnyOtherThrough(SheetXY point, std::size_t ownItem) const;

 private:
  struct Index;
  std::unique_ptr<Index> index_;
};

// What the .kicad_sch and the preview place on a sheet beyond the records.
struct SheetLayout {
  std::vector<SymbolAnnotation> symbols;                // AnnotateSymbols
  std::unordered_map<std::size_t, SheetPoint> labelAt;  // every label's place, by its item index
};

// Every label on the wire whose record its NAME attribute follows, at the
// point of that wire nearest the attribute's point where nothing else
// connects (LabelPointOnWire); a label whose wire an earlier scan read stays
// where the legacy .sch puts it.
SheetLayout LayOutSheet(const SchematicRecords& records);

// A pin of a placed unit, as a netlist names it: the symbol's reference in
// the .kicad_sch and the pin's number (Windows-1252).
struct SheetPin {
  std::string reference;
  std::string number;
  bool ownReference = false;  // the symbol keeps the file's DESIGNATOR (SymbolAnnotation)

  friend bool operator==(const SheetPin&, const SheetPin&) = default;
};

struct NamedNet {
  std::string name;
  std::vector<SheetPin> pins;  // power symbols' pins included
};

struct SheetNets {
  std::vector<NamedNet> named;  // the nets a label or a power pin names, by name
  std::vector<SheetPin> pins;   // every pin of every placed unit
};

SheetNets NetsOf(const SchematicRecords& records, const SheetLayout& layout);

}  // namespace solvane::kicad

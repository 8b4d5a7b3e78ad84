#pragma once

// Coordinates that know their unit. A Tango file holds mils in its own frame;
// the KiCad schematic holds mils in the sheet's frame (mapped against the
// extent); the KiCad board holds tenths of a mil. Each is a distinct type, so
// a value of one cannot be passed where another is expected; the checked
// conversions between them live beside the code that reads or maps them.
#include <compare>
#include <cstdint>

namespace solvane {

template <typename Unit>
struct Coordinate {
  std::int32_t value = 0;

  friend constexpr bool operator==(Coordinate, Coordinate) = default;
  friend constexpr auto operator<=>(Coordinate, Coordinate) = default;
};

template <typename Unit>
struct Point {
  Coordinate<Unit> x;
  Coordinate<Unit> y;

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct TangoUnit;  // mils, in the Tango file's own frame
struct SheetUnit;  // mils, in the KiCad schematic's frame
struct BoardUnit;  // tenths of a mil, in the KiCad board's frame
struct SymbolUnit;  // mils, in a library symbol's frame (from the part's reference point)

using TangoCoordinate = Coordinate<TangoUnit>;
using SheetCoordinate = Coordinate<SheetUnit>;
using BoardCoordinate = Coordinate<BoardUnit>;
using SymbolCoordinate = Coordinate<SymbolUnit>;
using TangoPoint = Point<TangoUnit>;
using SheetPoint = Point<SheetUnit>;
using BoardPoint = Point<BoardUnit>;
using SymbolPoint = Point<SymbolUnit>;

}  // namespace solvane

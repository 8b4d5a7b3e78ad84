/*
 * Builds synthetic Tango schematic and PCB text in memory for benchmarks. A seeded 64-bit Mersenne
 * Twister drives every coordinate and choice, so one seed and size give the same text from one
 * build. Writers append records with CRLF line ends until the text passes the requested size.
 * Schematics are packages of parts with symbol bodies plus short wiring; the dense variant shrinks
 * the sheet and adds large arcs and long crossing wires and buses. Boards are components with
 * pads, lines, tracks and vias, and the dense variant adds wide tracks. A separate set of shapes,
 * sized by a count rather than by bytes, each repeat one pattern many times.
 */
#include "tango_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace solvane::bench {
namespace {

class Writer {
 public:
  // The loops check the size only between whole packages or components, so the text overshoots the
  // target. The extra 4096 bytes of reserve absorb a typical overshoot without a reallocation.
  explicit Writer(std::size_t reserve) { text_.reserve(reserve + 4096); }
  Writer& operator<<(std::string_view piece) {
    text_ += piece;
    return *this;
  }
  // Numbers are written in decimal through std::to_string; negative values get a leading minus.
  // Plain int arguments convert to this overload.
  Writer& operator<<(std::int64_t value) {
    text_ += std::to_string(value);
    return *this;
  }
  Writer& Quoted(std::string_view text) {
    text_ += '"';
    text_ += text;
    text_ += '"';
    return *this;
  }
  void EndLine() { text_ += "\r\n"; }
  std::size_t size() const { return text_.size(); }
  // Moves the text out, leaving the writer's string in an unspecified state; each generator calls
  // it once, at the end.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // Both bounds are inclusive: Between(0, 2) yields 0, 1 or 2.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
  }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    // N - 1 is the last index, so every element can be drawn.
    return items[static_cast<std::size_t>(Between(0, N - 1))];
  }

 private:
  std::mt19937_64 engine_;
};

constexpr std::int64_t kSheetWidth = 160000;
constexpr std::int64_t kSheetHeight = 110000;

// The sheet a generated schematic draws on, and how its symbols' arcs are.
struct SheetShape {
  std::int64_t width = kSheetWidth;
  std::int64_t height = kSheetHeight;
  // The default of 0 writes no second arc.
  std::int64_t largestArc = 0;  // above 50: one arc of each symbol up to this radius
};

// The first line and the sheet of every generated schematic.
void WriteSchematicHeader(Writer& w, const SheetShape& sheet = {}) {
  w << ";Tango-Schematic";
  w.EndLine();
  w << "Sheet 0 0 " << sheet.width << " " << sheet.height << " 7";
  w.EndLine();
  w << "Size 0 0 " << sheet.width << " " << sheet.height;
  w.EndLine();
}

// Draws a 400 x 600 rectangle centred on (x, y), a line across it, a three-point polygon and an
// arc of radius 50, then pins in pairs on the left and right edges. Pins 0 and 1 sit at y - 250,
// pins 2 and 3 at y - 150, and so on. With at most 8 pins, the last pair sits at y + 50, inside
// the rectangle. Each pin reaches 300 outward.
void WriteSymbolBody(Writer& w, Dice& dice, std::int64_t x, std::int64_t y, int pins, std::int64_t largestArc) {
  w << "Rectan " << x - 200 << " " << y - 300 << " " << x + 200 << " " << y + 300 << " 0";
  w.EndLine();
  w << "Line " << x - 200 << " " << y << " " << x + 200 << " " << y << " 1";
  w.EndLine();
  w << "Poly 3 " << dice.Between(0, 2) << " 0";
  w.EndLine();
  for (int i = 0; i < 3; ++i) {
    w << "  Pnt " << x + 10 * i << " " << y + 20 * (i % 2);
    w.EndLine();
  }
  w << "Arc " << x << " " << y << " 50 " << dice.Between(0, 359) << " " << dice.Between(10, 350);
  w.EndLine();
  if (largestArc > 50) {
    w << "Arc " << x << " " << y << " " << dice.Between(50, largestArc) << " " << dice.Between(0, 359) << " "
      << dice.Between(10, 350);
    w.EndLine();
  }
  for (int pin = 0; pin < pins; ++pin) {
    const std::int64_t direction = pin % 4;
    const std::int64_t py = y - 250 + 100 * (pin / 2);
    const std::int64_t px = pin % 2 == 0 ? x - 200 : x + 200;
    const std::int64_t end = pin % 2 == 0 ? px - 300 : px + 300;
    // The first pin differs from the others in two fields (7 and 1 where the rest have 0); the
    // direction cycles 0 to 3 with the pin index.
    w << "Pin " << px << " " << py << " " << end << " " << py << " " << (pin == 0 ? 7 : 0) << " "
      << direction << " 0 0 0 0 " << (pin == 0 ? 1 : 0) << " 0";
    w.EndLine();
    w << "Attr 0 \"P" << pin << "\" 0 0 0 0 3";
    w.EndLine();
    w << "Pindes \"" << pin + 1 << "\" 0 0 0 0 3";
    w.EndLine();
  }
}

void WritePart(Writer& w, Dice& dice, const SheetShape& sheet, std::int64_t index, std::int64_t type, int unit,
               int units) {
  static constexpr std::array<int, 4> kRotations = {0, 90, 180, 270};
  // The 1000 margin keeps a part's symbol, whose pins reach 500 to each side of x, on the sheet:
  // on the default 160000-wide sheet x runs from 1000 to 159000.
  const std::int64_t x = dice.Between(1000, sheet.width - 1000);
  const std::int64_t y = dice.Between(1000, sheet.height - 1000);
  w << "Part " << x << " " << y << " 0 0 0 0 " << dice.Pick(kRotations) << " " << dice.Between(0, 3)
    << " " << units << " 0 0 0 0 " << unit;
  w.EndLine();
  w << "Attr \"TYPE\" \"T" << type << "\" " << x + 100 << " " << y - 50 << " 0 0 0";
  w.EndLine();
  w << "Attr \"DESIGNATOR\" \"U" << index << "\" " << x << " " << y + 100 << " 0 0 0";
  w.EndLine();
  // Only every third designator gets a VALUE attribute.
  if (index % 3 == 0) {
    w << "Attr \"VALUE\" \"V" << type << "\" " << x << " " << y + 150 << " 0 0 0";
    w.EndLine();
  }
  // Between 4 and 8 pins: type 7 gives 4 + 7 % 5 = 6.
  WriteSymbolBody(w, dice, x, y, 4 + static_cast<int>(type % 5), sheet.largestArc);
  w << "Partend";
  w.EndLine();
}

void WriteWiring(Writer& w, Dice& dice, const SheetShape& sheet, std::int64_t index) {
  const std::int64_t x = dice.Between(0, sheet.width);
  const std::int64_t y = dice.Between(0, sheet.height);
  w << "Wire " << x << " " << y << " " << x + 400 << " " << y << " 0";
  w.EndLine();
  w << "Attr \"NAME\" \"N" << index << "\" " << x + 50 << " " << y << " 0 0 0";
  w.EndLine();
  w << "Line " << x << " " << y + 100 << " " << x << " " << y + 500 << " 0";
  w.EndLine();
  w << "Junc " << x << " " << y;
  w.EndLine();
  // Index 16 meets both tests, so it gets a bus, a note and a module. Index 4 gets only the bus.
  if (index % 4 == 0) {
    w << "Bus " << x << " " << y + 200 << " " << x + 800 << " " << y + 200 << " 0";
    w.EndLine();
  }
  if (index % 16 == 0) {
    w << "Text \"note " << index << "\" " << x << " " << y + 300 << " 0 0";
    w.EndLine();
    w << "Module " << x << " " << y << " " << x + 1000 << " " << y + 700 << " \"frame\"";
    w.EndLine();
  }
}

// A line across much of an area `width` x `height` (a quarter of its width
// to all of it): level, upright or slanted, kept inside the area.
struct Crossing {
  std::int64_t x1, y1, x2, y2;
};
// The length is drawn from a quarter of the width to all of it, and x leaves room for it, so x2
// never passes the width. In the upright case dx is 0 and dy is capped at the height. In the
// slanted case dy is drawn within half the length either way.
Crossing Across(Dice& dice, std::int64_t width, std::int64_t height) {
  const std::int64_t length = dice.Between(width / 4, width);
  const std::int64_t x = dice.Between(0, width - length);
  const std::int64_t y = dice.Between(0, height);
  std::int64_t dx = length, dy = 0;
  switch (dice.Between(0, 2)) {
    case 0: break;
    case 1: dx = 0; dy = std::min(length, height); break;
    default: dy = dice.Between(-length / 2, length / 2); break;
  }
  // Only y2 needs clamping. For example, height 80000, y 30000 and dy 80000 give y2 = 110000,
  // which becomes 80000.
  return {x, y, x + dx, std::clamp<std::int64_t>(y + dy, 0, height)};
}

// A wire or a bus across much of the sheet, with a net label on wires and
// a note beside it.
void WriteLongWiring(Writer& w, Dice& dice, const SheetShape& sheet, std::int64_t index) {
  const Crossing c = Across(dice, sheet.width, sheet.height);
  // Every third long wiring is a bus and gets no NAME label. Wires get their label at the
  // midpoint.
  w << (index % 3 == 0 ? "Bus " : "Wire ") << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2 << " 0";
  w.EndLine();
  if (index % 3 != 0) {
    w << "Attr \"NAME\" \"LONG" << index << "\" " << (c.x1 + c.x2) / 2 << " " << (c.y1 + c.y2) / 2 << " 0 0 0";
    w.EndLine();
  }
  w << "Text \"crossing " << index << "\" " << c.x1 + 100 << " " << c.y1 + 80 << " 0 0";
  w.EndLine();
}

// Packages of parts and their wiring until the size is reached.
std::string Schematic(std::uint64_t seed, std::size_t targetBytes, const SheetShape& sheet, bool longWiring) {
  Dice dice(seed);
  Writer w(targetBytes);
  WriteSchematicHeader(w, sheet);
  std::int64_t component = 1;
  std::int64_t wiring = 1;
  // The size is checked only once per package, so the text ends past targetBytes by at most one
  // package with its wiring.
  while (w.size() < targetBytes) {
    // A package: a type out of thousands, with one to four units placed.
    const std::int64_t type = dice.Between(1, 5000);
    // A type divisible by 3 gets four Part records, each with its own designator, sharing the type
    // and carrying its unit number.
    const int units = type % 3 == 0 ? 4 : 1;
    for (int unit = 1; unit <= units; ++unit) WritePart(w, dice, sheet, component++, type, unit, units);
    for (int i = 0; i < 3; ++i) WriteWiring(w, dice, sheet, wiring++);
    // The long wiring draws its index from the same counter as the short wiring, so the index's
    // divisibility tests see both kinds in one sequence.
    if (longWiring) WriteLongWiring(w, dice, sheet, wiring++);
  }
  return w.Take();
}

// One component of a generated board: its pads, drawing lines, tracks
// around it, a via, and every tenth a polygon with Net, Arc and Text records.
void WriteComponent(Writer& w, Dice& dice, std::int64_t component) {
  static constexpr std::array<std::string_view, 8> kPadCodes = {"EL", "OV", "TG", "RR", "SQ", "MH", "CI", "el"};
  // Centres are drawn inside the 100000 x 80000 board that Pcb declares. The pads run 900 to the
  // right of cx, so the last pad is at most at x 99900.
  const std::int64_t cx = dice.Between(1000, 99000);
  const std::int64_t cy = dice.Between(1000, 79000);
  // Every fifth component has an empty third field.
  w << "Comp \"U" << component << "\" \"DIP" << component % 40 << "\" \"" << (component % 5 ? "VAL" : "")
    << "\" \"\" \"\" " << cx << " " << cy << " 0 0 0 0 " << component << " 0";
  w.EndLine();
  for (int pad = 0; pad < 10; ++pad) {
    const std::string_view code = dice.Pick(kPadCodes);
    // The tenth pad has 0 where the other nine have 35.
    w << "Pad " << code << " 60 80 " << (pad == 9 ? 0 : 35) << " TOP THRU \"" << pad + 1 << "\" "
      << cx + 100 * pad << " " << cy << " " << dice.Between(1, 2000) << " " << component;
    w.EndLine();
  }
  for (int line = 0; line < 4; ++line) {
    w << "Line 10 8 " << cx - 50 << " " << cy - 50 + 25 * line << " " << cx + 950 << " "
      << cy - 50 + 25 * line << " 0 0 " << component;
    w.EndLine();
  }
  for (int track = 0; track < 20; ++track) {
    const std::int64_t x = dice.Between(0, 100000);
    const std::int64_t y = dice.Between(0, 80000);
    // Odd-numbered tracks are TR records and even ones Line records; each runs up to 500 in x and
    // y from a random start.
    w << (track % 2 ? "TR " : "Line ") << dice.Between(8, 40) << " " << dice.Between(0, 32) << " " << x
      << " " << y << " " << x + dice.Between(-500, 500) << " " << y + dice.Between(-500, 500)
      << " 0 0 0";
    w.EndLine();
  }
  w << "Via 60 0 " << cx + 500 << " " << cy + 300 << " 0 0 0";
  w.EndLine();
  // Only every tenth component gets the polygon group.
  if (component % 10 == 0) {
    w << "Poly " << dice.Between(0, 20) << " 4 0 0 0";
    w.EndLine();
    w << "  Pnt " << cx << " " << cy << " Pnt " << cx + 500 << " " << cy << " Pnt " << cx + 500 << " "
      << cy + 500 << " Pnt " << cx << " " << cy + 500;
    w.EndLine();
    w << "Net \"N" << component << "\" 1 2";
    w.EndLine();
    w << "Arc 10 8 " << cx << " " << cy << " 100 0 900";
    w.EndLine();
    w << "Text \"T" << component << "\" " << cx << " " << cy << " 8 60";
    w.EndLine();
  }
}

// A track up to 3,000 wide across much of the board, on any layer.
void WriteWideTrack(Writer& w, Dice& dice) {
  // Uses the same 100000 x 80000 area as the Board record in Pcb.
  const Crossing c = Across(dice, 100000, 80000);
  w << "TR " << dice.Between(200, 3000) << " " << dice.Between(0, 32) << " " << c.x1 << " " << c.y1 << " " << c.x2
    << " " << c.y2 << " 0 0 0";
  w.EndLine();
}

std::string Pcb(std::uint64_t seed, std::size_t targetBytes, bool wideTracks) {
  Dice dice(seed);
  Writer w(targetBytes);
  w << ";Tango-PCB";
  w.EndLine();
  w << "Board 0 0 100000 80000";
  w.EndLine();
  // As in Schematic, the size is checked once per component and its wide track.
  for (std::int64_t component = 1; w.size() < targetBytes; ++component) {
    WriteComponent(w, dice, component);
    if (wideTracks) WriteWideTrack(w, dice);
  }
  return w.Take();
}

}  // namespace

std::string GenerateSchematic(std::uint64_t seed, std::size_t targetBytes) {
  // The default SheetShape: a 160000 x 110000 sheet, no large arcs and no long wiring.
  return Schematic(seed, targetBytes, {}, false);
}

std::string GenerateDenseSchematic(std::uint64_t seed, std::size_t targetBytes) {
  // The sheet is about a sixteenth of the default area, so the same byte count packs parts more
  // densely. Arcs reach a radius of up to 8000, and long wiring is added.
  return Schematic(seed, targetBytes, {40000, 28000, 8000}, true);
}

std::string GeneratePcb(std::uint64_t seed, std::size_t targetBytes) { return Pcb(seed, targetBytes, false); }

std::string GenerateDensePcb(std::uint64_t seed, std::size_t targetBytes) { return Pcb(seed, targetBytes, true); }

namespace {

std::string SameNameParts(std::size_t count) {
  Writer w(count * 120);
  // side = floor(sqrt(count)) + 1, so side * side > count. For a count of 10, side is 4 and parts
  // sit 500 apart from 500, on a 3000 x 3000 board.
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(count))) + 1;
  w << ";Tango-PCB";
  w.EndLine();
  w << "Board 0 0 " << side * 500 + 1000 << " " << side * 500 + 1000;
  w.EndLine();
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t x = static_cast<std::int64_t>(i) % side * 500 + 500;
    const std::int64_t y = static_cast<std::int64_t>(i) / side * 500 + 500;
    const auto number = static_cast<std::int64_t>(i) + 1;
    // Every component carries the same name R1 and the same value; only the number, 1 to count,
    // tells them apart.
    w << "Comp \"R1\" \"RES\" \"10k\" \"\" \"\" " << x << " " << y << " 0 0 0 0 " << number << " 0";
    w.EndLine();
    w << "Pad RD 60 60 30 TOP THRU \"1\" " << x - 100 << " " << y << " 1 " << number;
    w.EndLine();
    w << "Pad RD 60 60 30 TOP THRU \"2\" " << x + 100 << " " << y << " 2 " << number;
    w.EndLine();
  }
  return w.Take();
}

std::string TracksAtOnePoint(std::size_t count) {
  Writer w(count * 40);
  constexpr std::int64_t kCentre = 50000;
  constexpr double kRadius = 40000;
  w << ";Tango-PCB";
  w.EndLine();
  w << "Board 0 0 100000 100000";
  w.EndLine();
  w << "Comp \"J1\" \"HUB\" \"\" \"\" \"\" " << kCentre << " " << kCentre << " 0 0 0 0 1 0";
  w.EndLine();
  w << "Pad RD 200 200 100 TOP THRU \"1\" " << kCentre << " " << kCentre << " 7 1";
  w.EndLine();
  for (std::size_t i = 0; i < count; ++i) {
    // The angle steps by 2 pi / count, so the track ends lie evenly on a circle of radius 40000
    // around the pad. A count of 4 puts them at (90000, 50000), (50000, 90000), (10000, 50000) and
    // (50000, 10000).
    const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(count);
    const auto x = kCentre + static_cast<std::int64_t>(std::lround(kRadius * std::cos(angle)));
    const auto y = kCentre + static_cast<std::int64_t>(std::lround(kRadius * std::sin(angle)));
    w << "TR 10 0 " << kCentre << " " << kCentre << " " << x << " " << y << " 0 0 0";
    w.EndLine();
  }
  return w.Take();
}

std::string WideTracks(std::size_t count) {
  Writer w(count * 40);
  constexpr std::int64_t kBoard = 10000;
  // A single track 300000 wide, far wider than the 10000 board, only 100 long and at the centre;
  // then count tracks 8 wide on a grid.
  constexpr std::int64_t kWideWidth = 300000;
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(count))) + 1;
  // The max keeps the pitch at least 1. A count of 99 gives side 10 and pitch 1000; a count past
  // 10^8 would give a side above 10000 and a pitch of 0 without it.
  const std::int64_t pitch = std::max<std::int64_t>(kBoard / side, 1);
  w << ";Tango-PCB";
  w.EndLine();
  w << "Board 0 0 " << kBoard << " " << kBoard;
  w.EndLine();
  w << "TR " << kWideWidth << " 0 " << kBoard / 2 << " " << kBoard / 2 << " " << kBoard / 2 + 100 << " "
    << kBoard / 2 << " 0 0 0";
  w.EndLine();
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t x = static_cast<std::int64_t>(i) % side * pitch;
    const std::int64_t y = static_cast<std::int64_t>(i) / side * pitch;
    w << "TR 8 0 " << x << " " << y << " " << x + pitch / 2 << " " << y << " 0 0 0";
    w.EndLine();
  }
  return w.Take();
}

std::string LongDiagonalWires(std::size_t count) {
  Writer w(count * 80);
  WriteSchematicHeader(w);
  for (std::size_t i = 0; i < count; ++i) {
    // Slanted so that no two meet: each starts a little lower on the left edge.
    const auto y = static_cast<std::int64_t>(i * static_cast<std::size_t>(kSheetHeight / 2) / count);
    w << "Wire 0 " << y << " " << kSheetWidth << " " << y + kSheetHeight / 2 << " 0";
    w.EndLine();
    w << "Attr \"NAME\" \"N" << static_cast<std::int64_t>(i) << "\" " << kSheetWidth / 2 << " "
      << y + kSheetHeight / 4 << " 0 0 0";
    w.EndLine();
  }
  return w.Take();
}

}  // namespace

// An unknown shape name gives an empty string; every known shape writes at least its header.
std::string GenerateShape(std::string_view shape, std::size_t count) {
  if (shape == "same-name-parts") return SameNameParts(count);
  if (shape == "tracks-at-one-point") return TracksAtOnePoint(count);
  if (shape == "wide-tracks") return WideTracks(count);
  if (shape == "long-diagonal-wires") return LongDiagonalWires(count);
  return {};
}

}  // namespace solvane::bench

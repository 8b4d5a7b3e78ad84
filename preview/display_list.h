#pragma once

// A drawing of one converted half as a list of primitives, made by the core
// from the records the writers read: what the SVG writer writes and the
// window paints. One list holds one coordinate system: the schematic's sheet
// mils, or the board's units (0.0001 inch); Y grows downwards in both, as in
// the KiCad files. Coordinates are kept in 32 bits.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solvane::preview {

// The value nearest `value` that 32 bits hold.
std::int32_t Clamp32(std::int64_t value);

struct Vertex {
  std::int32_t x = 0;
  std::int32_t y = 0;

  // The point nearest (x, y) that 32 bits hold: a drawing's coordinates come
  // from 32-bit records moved by a page offset, which only a point at the
  // edge of that range can carry past it.
  static Vertex Clamped(std::int64_t x, std::int64_t y);

  friend bool operator==(const Vertex&, const Vertex&) = default;
};

// An axis-aligned box; empty until a point is included.
struct Box {
  std::int64_t x1 = 0;
  std::int64_t y1 = 0;
  std::int64_t x2 = 0;
  std::int64_t y2 = 0;
  bool empty = true;

  void Include(Vertex v);
  void Include(const Box& other);
  // Grown by `margin` on every side (nothing for an empty box).
  Box Grown(std::int64_t margin) const;
  bool Intersects(const Box& other) const;
  std::int64_t Width() const { return empty ? 0 : x2 - x1; }
  std::int64_t Height() const { return empty ? 0 : y2 - y1; }

  friend bool operator==(const Box&, const Box&) = default;
};

enum class Shape : std::uint8_t { line, polyline, polygon, arc, circle, rectangle, text };

enum class TextAnchor : std::uint8_t { start, middle, end };
enum class TextBaseline : std::uint8_t { bottom, centre };

// One drawn element. Which fields count depends on the shape:
// - line: a to b, stroked with round ends;
// - polyline and polygon: `points` (a polygon closes itself);
// - rectangle: opposite corners a and b;
// - circle: centre a and `radius`;
// - arc: centre a, from b to c on the circle of `radius`, turning towards
//   increasing angles of the list's own axes when `increasing` is set;
// - text: `text` (Windows-1252) anchored at a, `radius` its height; a
//   `vertical` text reads up the page (turned a quarter counterclockwise).
// `width` is the stroke (0 for a shape drawn only filled); `filled` fills
// polygons, rectangles and circles.
//
// A primitive is a value to add to a layer, or one read back from it:
// `points` and `text` view the caller's data while it is added (the layer
// copies them into its pools), and the layer's pools when read.
struct Primitive {
  Shape shape = Shape::line;
  bool filled = false;
  bool increasing = false;
  TextAnchor anchor = TextAnchor::start;
  TextBaseline baseline = TextBaseline::bottom;
  bool vertical = false;
  std::int64_t width = 0;
  std::int64_t radius = 0;
  Vertex a;
  Vertex b;
  Vertex c;
  std::span<const Vertex> points;
  std::string_view text;
};

Primitive Line(Vertex from, Vertex to, std::int64_t width);
Primitive Circle(Vertex centre, std::int64_t radius, std::int64_t width, bool filled);
Primitive Rectangle(Vertex corner1, Vertex corner2, std::int64_t width, bool filled);
Primitive Text(std::string_view text, Vertex at, std::int64_t height, TextAnchor anchor, TextBaseline baseline);

// The box a primitive covers, its stroke included. A text's box is an
// estimate from its height and length (no font is measured in the core).
Box Bounds(const Primitive& primitive);

// Every primitive of a drawing, kept compact: 36 bytes each, with the
// points of every polyline and polygon (and the end of every arc) in one
// pool and the bytes of every text in another. Widths, radii and text
// heights are kept in 32 bits like the coordinates.
class PrimitivePool {
 public:
  // Keeps `primitive` (its points and text copied); returns its number.
  std::uint32_t Add(const Primitive& primitive);
  // Gives back the room reserved for growth.
  void shrink_to_fit();

  std::size_t size() const { return items_.size(); }
  // Primitive `index`; its points and text view this pool.
  Primitive operator[](std::uint32_t index) const;
  Shape shape(std::uint32_t index) const { return items_[index].shape; }
  // The bytes the pool holds.
  std::size_t MemoryBytes() const;

 private:
  struct Packed {
    Shape shape;
    std::uint8_t flags;
    std::int32_t width;
    std::int32_t radius;
    Vertex a;
    Vertex b;
    std::uint32_t first;  // points: the first point (an arc: its end); text: the first byte
    std::uint32_t count;  // how many points or bytes
  };

  std::vector<Packed> items_;
  std::vector<Vertex> points_;
  std::vector<char> text_;
};

// A layer of the board, or a kind of item of the schematic (wires, symbols,
// labels, ...), drawn in one colour. A primitive drawn on several layers
// (a drilled pad on every copper layer) is kept once.
struct Layer {
  std::string name;    // "F.Cu", "wire", ...
  std::string colour;  // "#RRGGBB"
  std::vector<std::uint32_t> items;  // DisplayList::primitives numbers, in drawing order
};

struct DisplayList {
  // How many of the list's units make a mil: 1 on the schematic, 10 on the board.
  std::int32_t unitsPerMil = 1;
  std::string background;  // "#RRGGBB"
  PrimitivePool primitives;
  std::vector<Layer> layers;  // back to front

  // Keeps `primitive` and draws it last on layers[layer].
  void Add(std::size_t layer, const Primitive& primitive);
  // The layer called `name`, or nullptr.
  const Layer* Find(std::string_view name) const;
  // The box of every primitive on every layer.
  Box Extent() const;
};

}  // namespace solvane::preview

#pragma once

// A drawing of one converted half as a list of primitives, made by the core
// from the records the writers read: what the SVG writer writes and the
// window paints. One list holds one coordinate system: the schematic's sheet
// mils, or the board's units (0.0001 inch); Y grows downwards in both, as in
// the KiCad files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solvane::preview {

struct Vertex {
  std::int64_t x = 0;
  std::int64_t y = 0;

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

enum class TextAnchor : std::uint8_t { start, middle };
enum class TextBaseline : std::uint8_t { bottom, centre };

// One drawn element. Which fields count depends on the shape:
// - line: a to b, stroked with round ends;
// - polyline and polygon: `points` (a polygon closes itself);
// - rectangle: opposite corners a and b;
// - circle: centre a and `radius`;
// - arc: centre a, from b to c on the circle of `radius`, turning towards
//   increasing angles of the list's own axes when `increasing` is set;
// - text: `text` (Windows-1252) anchored at a, `radius` its height.
// `width` is the stroke (0 for a shape drawn only filled); `filled` fills
// polygons, rectangles and circles.
struct Primitive {
  Shape shape = Shape::line;
  bool filled = false;
  bool increasing = false;
  TextAnchor anchor = TextAnchor::start;
  TextBaseline baseline = TextBaseline::bottom;
  std::int64_t width = 0;
  std::int64_t radius = 0;
  Vertex a;
  Vertex b;
  Vertex c;
  std::vector<Vertex> points;
  std::string text;
};

Primitive Line(Vertex from, Vertex to, std::int64_t width);
Primitive Circle(Vertex centre, std::int64_t radius, std::int64_t width, bool filled);
Primitive Rectangle(Vertex corner1, Vertex corner2, std::int64_t width, bool filled);
Primitive Text(std::string text, Vertex at, std::int64_t height, TextAnchor anchor, TextBaseline baseline);

// The box a primitive covers, its stroke included. A text's box is an
// estimate from its height and length (no font is measured in the core).
Box Bounds(const Primitive& primitive);

// A layer of the board, or a kind of item of the schematic (wires, symbols,
// labels, ...), drawn in one colour.
struct Layer {
  std::string name;    // "F.Cu", "wire", ...
  std::string colour;  // "#RRGGBB"
  std::vector<Primitive> items;
};

struct DisplayList {
  // How many of the list's units make a mil: 1 on the schematic, 10 on the board.
  std::int32_t unitsPerMil = 1;
  std::string background;  // "#RRGGBB"
  std::vector<Layer> layers;  // back to front

  // The layer called `name`, or nullptr.
  const Layer* Find(std::string_view name) const;
  // The box of every primitive on every layer.
  Box Extent() const;
};

}  // namespace solvane::preview

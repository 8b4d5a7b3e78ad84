/*
 * Builds primitives, measures their boxes and stores them compactly for a display list.
 * PrimitivePool::Add packs each primitive into a 36-byte record: its bools and enums become flag
 * bits, width and radius are clamped to 32 bits, and point or text data is appended to a shared
 * pool with its first index and count. operator[] rebuilds a Primitive whose points and text view
 * those pools, so the views stay valid only until a later Add grows them. DisplayList layers hold
 * pool numbers, and Extent unites the Bounds of every numbered primitive.
 */
#include "display_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace solvane::preview {
namespace {

// Each flag is its own bit, so all six fit in one byte; operator[] decodes them with the same
// masks.
constexpr std::uint8_t kFilled = 1;
constexpr std::uint8_t kIncreasing = 2;
constexpr std::uint8_t kAnchorMiddle = 4;
constexpr std::uint8_t kBaselineCentre = 8;
constexpr std::uint8_t kAnchorEnd = 16;
constexpr std::uint8_t kVertical = 32;

// Where the next `count` entries of a pool start, as a 32-bit offset.
std::uint32_t PoolOffset(std::size_t size, std::size_t count) {
  // Rejects growth past 32 bits, so both the offset and offset plus count fit the uint32 fields.
  if (size + count > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a drawing of over 4 billion primitives, points or text bytes");
  }
  return static_cast<std::uint32_t>(size);
}

}  // namespace

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

Vertex Vertex::Clamped(std::int64_t x, std::int64_t y) { return {Clamp32(x), Clamp32(y)}; }

// The first point sets both corners; later points only widen the box.
void Box::Include(Vertex v) {
  if (empty) {
    x1 = x2 = v.x;
    y1 = y2 = v.y;
    empty = false;
    return;
  }
  x1 = std::min<std::int64_t>(x1, v.x);
  y1 = std::min<std::int64_t>(y1, v.y);
  x2 = std::max<std::int64_t>(x2, v.x);
  y2 = std::max<std::int64_t>(y2, v.y);
}

// An empty box adds nothing, and an empty receiver simply takes the other box.
void Box::Include(const Box& other) {
  if (other.empty) return;
  if (empty) {
    *this = other;
    return;
  }
  x1 = std::min(x1, other.x1);
  y1 = std::min(y1, other.y1);
  x2 = std::max(x2, other.x2);
  y2 = std::max(y2, other.y2);
}

Box Box::Grown(std::int64_t margin) const {
  if (empty) return *this;
  return {x1 - margin, y1 - margin, x2 + margin, y2 + margin, false};
}

// Edges count as inside, so boxes that only touch intersect; an empty box intersects nothing.
bool Box::Intersects(const Box& other) const {
  return !empty && !other.empty && x1 <= other.x2 && other.x1 <= x2 && y1 <= other.y2 && other.y1 <= y2;
}

Primitive Line(Vertex from, Vertex to, std::int64_t width) {
  Primitive p;
  p.shape = Shape::line;
  p.a = from;
  p.b = to;
  p.width = width;
  return p;
}

Primitive Circle(Vertex centre, std::int64_t radius, std::int64_t width, bool filled) {
  Primitive p;
  p.shape = Shape::circle;
  p.a = centre;
  p.radius = radius;
  p.width = width;
  p.filled = filled;
  return p;
}

Primitive Rectangle(Vertex corner1, Vertex corner2, std::int64_t width, bool filled) {
  Primitive p;
  p.shape = Shape::rectangle;
  p.a = corner1;
  p.b = corner2;
  p.width = width;
  p.filled = filled;
  return p;
}

// The height is kept in `radius`; the text is only viewed here and is copied when added to a pool.
Primitive Text(std::string_view text, Vertex at, std::int64_t height, TextAnchor anchor, TextBaseline baseline) {
  Primitive p;
  p.shape = Shape::text;
  p.text = text;
  p.a = at;
  p.radius = height;
  p.anchor = anchor;
  p.baseline = baseline;
  return p;
}

Box Bounds(const Primitive& p) {
  Box box;
  switch (p.shape) {
    case Shape::line:
    case Shape::rectangle:
      box.Include(p.a);
      box.Include(p.b);
      break;
    case Shape::polyline:
    case Shape::polygon:
      for (const Vertex& v : p.points) box.Include(v);
      break;
    case Shape::arc:
    case Shape::circle:
      // The whole circle: a little more than an arc needs, never less.
      box.Include(Box{std::int64_t{p.a.x} - p.radius, std::int64_t{p.a.y} - p.radius,
                      std::int64_t{p.a.x} + p.radius, std::int64_t{p.a.y} + p.radius, false});
      break;
    // For "ABC" at height 100, the length is 3*100*6/10 = 180. A middle anchor gives back = 90 and
    // a centre baseline gives above = 50, so a horizontal text at (1000, 1000) covers X 910 to
    // 1090 and Y 950 to 1050.
    case Shape::text: {
      // Glyphs about 0.6 of the height wide. Along the text's run, then
      // across it (towards its top); a vertical text runs up the page and
      // its top is to the left.
      const std::int64_t length = static_cast<std::int64_t>(p.text.size()) * p.radius * 6 / 10;
      const std::int64_t back = p.anchor == TextAnchor::middle ? length / 2 : p.anchor == TextAnchor::end ? length : 0;
      const std::int64_t above = p.baseline == TextBaseline::centre ? p.radius / 2 : p.radius;
      // Vertical text is the same box turned: its length runs up from `bottom`, and its height
      // runs right from `left`.
      if (p.vertical) {
        const std::int64_t bottom = p.a.y + back;
        const std::int64_t left = p.a.x - above;
        box.Include(Box{left, bottom - length, left + p.radius, bottom, false});
      } else {
        const std::int64_t left = p.a.x - back;
        const std::int64_t top = p.a.y - above;
        box.Include(Box{left, top, left + length, top + p.radius, false});
      }
      break;
    }
  }
  // Half the stroke is added, rounded up: a width of 5 grows the box by 3 on each side.
  return box.Grown((p.width + 1) / 2);
}

std::uint32_t PrimitivePool::Add(const Primitive& p) {
  // The pool's size claim depends on this layout staying at 36 bytes.
  static_assert(sizeof(Packed) == 36);
  // The number is the record's position, taken before it is pushed.
  const std::uint32_t index = PoolOffset(items_.size(), 1);
  Packed packed{};
  packed.shape = p.shape;
  packed.flags = static_cast<std::uint8_t>((p.filled ? kFilled : 0) | (p.increasing ? kIncreasing : 0) |
                                           (p.anchor == TextAnchor::middle ? kAnchorMiddle : 0) |
                                           (p.anchor == TextAnchor::end ? kAnchorEnd : 0) |
                                           (p.baseline == TextBaseline::centre ? kBaselineCentre : 0) |
                                           (p.vertical ? kVertical : 0));
  packed.width = Clamp32(p.width);
  packed.radius = Clamp32(p.radius);
  packed.a = p.a;
  packed.b = p.b;
  // Polylines and polygons copy their points, an arc stores its end point c in the same pool, and
  // text copies its bytes. Other shapes keep first and count at the zero of value-initialisation.
  switch (p.shape) {
    case Shape::polyline:
    case Shape::polygon:
      packed.first = PoolOffset(points_.size(), p.points.size());
      // The cast cannot truncate, because PoolOffset has already checked the total.
      packed.count = static_cast<std::uint32_t>(p.points.size());
      points_.insert(points_.end(), p.points.begin(), p.points.end());
      break;
    case Shape::arc:
      packed.first = PoolOffset(points_.size(), 1);
      packed.count = 1;
      points_.push_back(p.c);
      break;
    case Shape::text:
      packed.first = PoolOffset(text_.size(), p.text.size());
      packed.count = static_cast<std::uint32_t>(p.text.size());
      text_.insert(text_.end(), p.text.begin(), p.text.end());
      break;
    default:
      break;
  }
  items_.push_back(packed);
  return index;
}

void PrimitivePool::shrink_to_fit() {
  items_.shrink_to_fit();
  points_.shrink_to_fit();
  text_.shrink_to_fit();
}

// `index` must be below size(). Add never sets both anchor bits; if both were set, the middle bit
// is read first and wins.
Primitive PrimitivePool::operator[](std::uint32_t index) const {
  const Packed& packed = items_[index];
  Primitive p;
  p.shape = packed.shape;
  p.filled = (packed.flags & kFilled) != 0;
  p.increasing = (packed.flags & kIncreasing) != 0;
  p.anchor = (packed.flags & kAnchorMiddle) != 0 ? TextAnchor::middle
             : (packed.flags & kAnchorEnd) != 0  ? TextAnchor::end
                                                 : TextAnchor::start;
  p.vertical = (packed.flags & kVertical) != 0;
  p.baseline = (packed.flags & kBaselineCentre) != 0 ? TextBaseline::centre : TextBaseline::bottom;
  p.width = packed.width;
  p.radius = packed.radius;
  p.a = packed.a;
  p.b = packed.b;
  switch (packed.shape) {
    case Shape::polyline:
    case Shape::polygon:
      // The span views points_, so a later Add that reallocates the pool leaves it dangling.
      p.points = std::span<const Vertex>(points_.data() + packed.first, packed.count);
      break;
    case Shape::arc:
      p.c = points_[packed.first];
      break;
    case Shape::text:
      p.text = std::string_view(text_.data() + packed.first, packed.count);
      break;
    default:
      break;
  }
  return p;
}

std::size_t PrimitivePool::MemoryBytes() const {
  // Counts capacity, not size, so room reserved for growth is included until shrink_to_fit.
  return items_.capacity() * sizeof(Packed) + points_.capacity() * sizeof(Vertex) + text_.capacity();
}

// at() throws std::out_of_range for a layer index the list does not have.
void DisplayList::Add(std::size_t layer, const Primitive& primitive) {
  layers.at(layer).items.push_back(primitives.Add(primitive));
}

// A linear search that returns the first layer with that name.
const Layer* DisplayList::Find(std::string_view name) const {
  for (const Layer& layer : layers) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

// A primitive on several layers is measured once per layer, which leaves the union unchanged; pool
// entries on no layer are not counted.
Box DisplayList::Extent() const {
  Box box;
  for (const Layer& layer : layers) {
    for (const std::uint32_t item : layer.items) box.Include(Bounds(primitives[item]));
  }
  return box;
}

}  // namespace solvane::preview

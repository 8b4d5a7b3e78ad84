#include "display_list.h"

#include <algorithm>

namespace solvane::preview {

void Box::Include(Vertex v) {
  if (empty) {
    x1 = x2 = v.x;
    y1 = y2 = v.y;
    empty = false;
    return;
  }
  x1 = std::min(x1, v.x);
  y1 = std::min(y1, v.y);
  x2 = std::max(x2, v.x);
  y2 = std::max(y2, v.y);
}

void Box::Include(const Box& other) {
  if (other.empty) return;
  Include(Vertex{other.x1, other.y1});
  Include(Vertex{other.x2, other.y2});
}

Box Box::Grown(std::int64_t margin) const {
  if (empty) return *this;
  return {x1 - margin, y1 - margin, x2 + margin, y2 + margin, false};
}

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

Primitive Text(std::string text, Vertex at, std::int64_t height, TextAnchor anchor, TextBaseline baseline) {
  Primitive p;
  p.shape = Shape::text;
  p.text = std::move(text);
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
      box.Include(Vertex{p.a.x - p.radius, p.a.y - p.radius});
      box.Include(Vertex{p.a.x + p.radius, p.a.y + p.radius});
      break;
    case Shape::text: {
      // Glyphs about 0.6 of the height wide.
      const std::int64_t length = static_cast<std::int64_t>(p.text.size()) * p.radius * 6 / 10;
      const std::int64_t left = p.anchor == TextAnchor::middle ? p.a.x - length / 2 : p.a.x;
      const std::int64_t top = p.baseline == TextBaseline::centre ? p.a.y - p.radius / 2 : p.a.y - p.radius;
      box.Include(Vertex{left, top});
      box.Include(Vertex{left + length, top + p.radius});
      break;
    }
  }
  return box.Grown((p.width + 1) / 2);
}

const Layer* DisplayList::Find(std::string_view name) const {
  for (const Layer& layer : layers) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

Box DisplayList::Extent() const {
  Box box;
  for (const Layer& layer : layers) {
    for (const Primitive& p : layer.items) box.Include(Bounds(p));
  }
  return box;
}

}  // namespace solvane::preview

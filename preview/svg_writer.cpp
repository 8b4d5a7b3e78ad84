/*
 * Turns a display list into SVG text. WriteSvg takes the list's extent plus a margin as the view,
 * writes the header with the page size in millimetres, and writes the background rectangle. It
 * then writes one group per layer whose fill and stroke carry the layer colour, so each element
 * sets only its geometry, stroke width and fill overrides. Element picks the SVG element for each
 * shape, and Stroke and Arc settle outlines and arc flags. SvgOut gathers everything into one
 * string.
 */
#include "svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <span>

#include "windows1252.h"

namespace solvane::preview {
namespace {

class SvgOut {
 public:
  SvgOut& operator<<(std::string_view text) {
    out_ += text;
    return *this;
  }
  SvgOut& operator<<(std::int64_t number) {
    char buffer[24];
    // Any int64, sign included, takes at most 20 characters, so 24 always suffice.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out_.append(buffer, end);
    return *this;
  }
  // `thousandths` / 1000 with three decimals.
  void Decimal(std::int64_t thousandths) {
    *this << thousandths / 1000 << ".";
    // Three zero-padded digits from the remainder: 25400 gives 25.400, and 1234567 gives 1234.567.
    const std::int64_t rest = thousandths % 1000;
    out_ += static_cast<char>('0' + rest / 100);
    out_ += static_cast<char>('0' + rest / 10 % 10);
    out_ += static_cast<char>('0' + rest % 10);
  }
  void Escaped(std::string_view windows1252) {
    // Escaping runs on the UTF-8 result. The bytes of multibyte characters are 0x80 or above as
    // unsigned char, so they pass the control-character test.
    for (const char c : Windows1252ToUtf8(windows1252)) {
      switch (c) {
        case '&': out_ += "&amp;"; break;
        case '<': out_ += "&lt;"; break;
        case '>': out_ += "&gt;"; break;
        case '"': out_ += "&quot;"; break;
        default:
          // Control characters have no place in XML text.
          if (static_cast<unsigned char>(c) >= 0x20) out_ += c;
      }
    }
  }
  std::string Take() && { return std::move(out_); }

 private:
  std::string out_;
};

// A stroke no thinner than a mil, so that a line of width 0 still shows.
std::int64_t StrokeWidth(const Primitive& p, const DisplayList& list) {
  // unitsPerMil is one mil in list units, so a width of 0 draws unitsPerMil wide.
  return std::max<std::int64_t>(p.width, list.unitsPerMil);
}

void Stroke(SvgOut& out, const Primitive& p, const DisplayList& list) {
  // A filled shape of width 0 gets no outline, so only its fill shows. Unfilled shapes override
  // the group's fill with none.
  if (p.filled && p.width == 0) {
    out << " stroke=\"none\"";
  } else {
    out << " stroke-width=\"" << StrokeWidth(p, list) << "\"";
  }
  if (!p.filled) out << " fill=\"none\"";
}

void Points(SvgOut& out, std::span<const Vertex> points) {
  bool first = true;
  for (const Vertex& v : points) {
    // Written as space-separated x,y pairs, for example "0,0 10,0 10,5".
    out << (first ? "" : " ") << v.x << "," << v.y;
    first = false;
  }
}

// b and c are the start and end relative to the centre a, and the sign of their cross product
// tells which side of b the end lies on. For example, b = (10,0) and c = (0,10) give cross 100:
// increasing draws the quarter arc with large 0 and sweep 1, otherwise the three-quarter arc with
// large 1 and sweep 0.
void Arc(SvgOut& out, const Primitive& p, const DisplayList& list) {
  const std::int64_t bx = std::int64_t{p.b.x} - p.a.x, by = std::int64_t{p.b.y} - p.a.y;
  const std::int64_t cx = std::int64_t{p.c.x} - p.a.x, cy = std::int64_t{p.c.y} - p.a.y;
  const std::int64_t cross = bx * cy - by * cx;
  // Cross 0 with a positive dot product means start and end point the same way from the centre,
  // drawn as a full circle. Opposite directions fall to the path with large 0.
  if (cross == 0 && bx * cx + by * cy > 0) {  // the arc closes on itself
    out << "<circle cx=\"" << p.a.x << "\" cy=\"" << p.a.y << "\" r=\"" << p.radius << "\"";
  } else {
    const bool large = p.increasing ? cross < 0 : cross > 0;
    out << "<path d=\"M" << p.b.x << "," << p.b.y << " A" << p.radius << "," << p.radius << " 0 "
        << (large ? "1" : "0") << "," << (p.increasing ? "1" : "0") << " " << p.c.x << "," << p.c.y << "\"";
  }
  // Arcs always get a stroke and no fill, whatever p.filled holds.
  out << " stroke-width=\"" << StrokeWidth(p, list) << "\" fill=\"none\"/>\n";
}

void Element(SvgOut& out, const Primitive& p, const DisplayList& list) {
  switch (p.shape) {
    case Shape::line:
      // Lines ignore `filled` and always get a stroke width.
      out << "<line x1=\"" << p.a.x << "\" y1=\"" << p.a.y << "\" x2=\"" << p.b.x << "\" y2=\"" << p.b.y
          << "\" stroke-width=\"" << StrokeWidth(p, list) << "\"/>\n";
      return;
    case Shape::polyline:
    case Shape::polygon:
      out << (p.shape == Shape::polygon ? "<polygon" : "<polyline") << " points=\"";
      Points(out, p.points);
      out << "\"";
      Stroke(out, p, list);
      out << "/>\n";
      return;
    case Shape::rectangle:
      // Corners are ordered into a top-left point and a non-negative size. The size is computed in
      // 64 bits, so corners at opposite ends of the 32-bit range cannot overflow.
      out << "<rect x=\"" << std::min(p.a.x, p.b.x) << "\" y=\"" << std::min(p.a.y, p.b.y) << "\" width=\""
          << std::abs(std::int64_t{p.a.x} - p.b.x) << "\" height=\"" << std::abs(std::int64_t{p.a.y} - p.b.y) << "\"";
      Stroke(out, p, list);
      out << "/>\n";
      return;
    case Shape::circle:
      out << "<circle cx=\"" << p.a.x << "\" cy=\"" << p.a.y << "\" r=\"" << p.radius << "\"";
      Stroke(out, p, list);
      out << "/>\n";
      return;
    case Shape::arc:
      Arc(out, p, list);
      return;
    case Shape::text:
      // radius serves as the font size. The group's stroke is turned off, so glyphs are only
      // filled.
      out << "<text x=\"" << p.a.x << "\" y=\"" << p.a.y << "\" font-size=\"" << p.radius << "\" stroke=\"none\"";
      if (p.anchor == TextAnchor::middle) out << " text-anchor=\"middle\"";
      if (p.anchor == TextAnchor::end) out << " text-anchor=\"end\"";
      // Rotating -90 degrees about its own anchor makes a vertical text read up the page.
      if (p.vertical) out << " transform=\"rotate(-90 " << p.a.x << " " << p.a.y << ")\"";
      if (p.baseline == TextBaseline::centre) out << " dominant-baseline=\"central\"";
      out << ">";
      out.Escaped(p.text);
      out << "</text>\n";
      return;
  }
}

// The page size in millimetres for `units` of the list.
void Millimetres(SvgOut& out, std::int64_t units, const DisplayList& list) {
  // A mil is 25.4 micrometres.
  out.Decimal(units * 254 / (10 * list.unitsPerMil));
  out << "mm";
}

}  // namespace

std::string WriteSvg(const DisplayList& list) {
  Box view = list.Extent();
  // An empty list gets a one-point view at the origin, which the 50-mil minimum margin then grows.
  if (view.empty) view.Include(Vertex{0, 0});
  // A margin of a twentieth of the larger side, at least 50 mils.
  view = view.Grown(std::max<std::int64_t>(std::max(view.Width(), view.Height()) / 20, 50 * list.unitsPerMil));
  SvgOut out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\""
      << " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"";
  // For example, a view 11000 units wide at 1 unit per mil gives 11000 * 254 / 10 = 279400
  // thousandths, written as 279.400mm.
  Millimetres(out, view.Width(), list);
  out << "\" height=\"";
  Millimetres(out, view.Height(), list);
  out << "\" viewBox=\"" << view.x1 << " " << view.y1 << " " << view.Width() << " " << view.Height() << "\""
      << " font-family=\"sans-serif\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  // The background covers the whole viewBox, margin included.
  out << "<rect id=\"background\" x=\"" << view.x1 << "\" y=\"" << view.y1 << "\" width=\"" << view.Width()
      << "\" height=\"" << view.Height() << "\" fill=\"" << list.background << "\"/>\n";
  for (const Layer& layer : list.layers) {
    // Each group's fill and stroke are inherited by its elements unless they override them.
    out << "<g id=\"" << layer.name << "\" class=\"layer\" inkscape:groupmode=\"layer\" inkscape:label=\""
        << layer.name << "\" fill=\"" << layer.colour << "\" stroke=\"" << layer.colour << "\">\n";
    // Primitives are written in the layer's own order, and a primitive listed on several layers is
    // written once in each.
    for (const std::uint32_t item : layer.items) Element(out, list.primitives[item], list);
    out << "</g>\n";
  }
  out << "</svg>\n";
  return std::move(out).Take();
}

}  // namespace solvane::preview

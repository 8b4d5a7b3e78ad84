// Board, Line/TR, Via and Poly records.
#include <string>

#include "board_units.h"
#include "layer_rules.h"
#include "pcb_record_handlers.h"
#include "tango_fields.h"

namespace solvane::pcb {
namespace {

// Reads X, then Y, each through NextNumberValue, which advances the scanner past the number it
// reads.
TangoPoint NextPoint(TmwTangoLex& lexer) {
  TangoPoint point;
  point.x.value = NextNumberValue(lexer);
  point.y.value = NextNumberValue(lexer);
  return point;
}

// A Poly vertex: the next "Pnt" keyword, then the point's two numbers.
TangoPoint NextVertex(TmwTangoLex& lexer) {
  // Any tokens before the next Pnt keyword are passed over.
  lexer.NextOfKind(TangoTokenKind::tkPnt);
  return NextPoint(lexer);
}

// A component drawing line relative to the module's Tango position, Y
// counted downwards on the board.
BoardLine ModuleLine(const BoardModule& module, TangoPoint from, TangoPoint to, std::int32_t boardWidth,
                     std::int32_t kicadLayer) {
  // Y is flipped, module Y minus point Y, so a Tango Y counted upwards becomes board Y counted
  // downwards. A module at (1000, 2000) and a point at (1200, 1500) give the offset (200, 500).
  // The differences are taken in 64 bits, so they cannot overflow before ToBoardOffset.
  const auto relative = [&](TangoPoint point) {
    return ToBoardOffset(std::int64_t{point.x.value} - module.position.x.value,
                         std::int64_t{module.position.y.value} - point.y.value, "Module coordinate");
  };
  return {kicadLayer, relative(from), relative(to), boardWidth};
}

}  // namespace

// Fields x1 y1 x2 y2. A later Board record replaces the extent only for the records read after it.
void ReadBoardRecord(PcbScan& scan) {
  Extent extent;
  extent.x1 = NextNumberValue(scan.lexer);
  extent.y1 = NextNumberValue(scan.lexer);
  extent.x2 = NextNumberValue(scan.lexer);
  extent.y2 = NextNumberValue(scan.lexer);
  scan.records.extent = extent;
}

// Field order: width, Tango layer, from point, to point, two numbers skipped, component number.
void ReadLineRecord(PcbScan& scan) {
  const std::int32_t width = NextNumberValue(scan.lexer);
  const std::int32_t tangoLayer = NextNumberValue(scan.lexer);
  const std::optional<std::int32_t> kicadLayer = TrackKicadLayer(scan.layers, tangoLayer);
  // A layer with no track mapping ends the handler before the points are read; the record loop
  // then passes over the remaining fields.
  if (!kicadLayer) return;
  const TangoPoint from = NextPoint(scan.lexer);
  const TangoPoint to = NextPoint(scan.lexer);
  SkipNumbers(scan.lexer, 2);
  const std::string_view componentNumber = NextNumberText(scan.lexer);
  const std::int32_t boardWidth = ToBoardUnits(width, "Width");
  BoardRecords& records = scan.records;

  // Compared as text, so only the exact field "0" marks a board track. Board tracks are converted
  // against the current extent.
  if (componentNumber == "0") {
    records.AddTrack(
        {*kicadLayer, ToBoardPoint(from, records.extent), ToBoardPoint(to, records.extent), boardWidth});
    CountOne(records.counts.tracks);
    return;
  }

  records.LookUpComponent(componentNumber);
  BoardModule* module = records.currentModule();
  // Before the first Comp record of the scan there is no module to draw into:
  // the legacy board leaves the line out, the .kicad_pcb draws it on its own.
  if (module == nullptr) {
    records.AddFreeLine({*kicadLayer, from, to, boardWidth});
    return;
  }
  // The line is stored relative to the module's Tango position, so it moves with the module's
  // placement.
  module->drawingSegments.push_back(ModuleLine(*module, from, to, boardWidth, *kicadLayer));
  CountOne(records.counts.moduleLines);
}

// The count is taken before any field is read, so a via counts even when reading it fails. Fields:
// diameter, one skipped, X, Y, three skipped.
void ReadViaRecord(PcbScan& scan) {
  CountOne(scan.records.counts.vias);
  const std::int32_t diameter = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 1);
  const TangoPoint at = NextPoint(scan.lexer);
  SkipNumbers(scan.lexer, 3);
  const BoardPoint boardAt = ToBoardPoint(at, scan.records.extent);
  scan.records.AddVia({boardAt, ToBoardUnits(diameter, "Width")});
}

// Fields: layer, vertex count, three skipped, then the vertices. Edges get the fixed width of 100
// board units. The outline is closed: 3 vertices give edges v0-v1, v1-v2, v2-v0. A count of 1 or
// less still reads one vertex and adds one zero-length edge.
void ReadPolyRecord(PcbScan& scan) {
  constexpr std::int32_t kSegmentWidth = 100;
  BoardRecords& records = scan.records;
  CountOne(records.counts.polygons);
  const std::int32_t tangoLayer = NextNumberValue(scan.lexer);
  // Unlike tracks, every Tango layer yields a polygon layer, so no Poly record is skipped.
  const std::int32_t kicadLayer = PolygonKicadLayer(scan.layers, tangoLayer);
  const std::int32_t vertexCount = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 3);

  const TangoPoint first = NextVertex(scan.lexer);
  TangoPoint previous = first;
  const auto addEdge = [&](TangoPoint from, TangoPoint to) {
    records.AddPolygonSegment(
        {kicadLayer, ToBoardPoint(from, records.extent), ToBoardPoint(to, records.extent), kSegmentWidth});
  };
  for (std::int32_t i = 1; i < vertexCount; ++i) {
    const TangoPoint current = NextVertex(scan.lexer);
    addEdge(previous, current);
    previous = current;
  }
  addEdge(previous, first);
}

}  // namespace solvane::pcb

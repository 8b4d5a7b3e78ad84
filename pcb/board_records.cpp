// Board, Line/TR, Via and Poly records.
#include <string>

#include "coordinate_map.h"
#include "layer_rules.h"
#include "pcb_fields.h"
#include "pcb_record_handlers.h"

namespace solvane::pcb {
namespace {

// A point in Tango units as a record gives it, before any mapping.
struct TangoPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

std::int32_t BoardX(std::int32_t x, const Extent& extent) {
  // MapXValue places x within the extent from the Board record; ToBoardUnits then converts it,
  // naming the value "Coordinate".
  return ToBoardUnits(MapXValue(x, extent), "Coordinate");
}

std::int32_t BoardY(std::int32_t y, const Extent& extent) {
  return ToBoardUnits(MapYValue(y, extent), "Coordinate");
}

// One segment of a track or polygon mapped onto the board.
BoardLine MappedLine(std::int32_t kicadLayer, TangoPoint from, TangoPoint to, std::int32_t boardWidth,
                     const Extent& extent) {
  return {kicadLayer, BoardX(from.x, extent), BoardY(from.y, extent), BoardX(to.x, extent),
          BoardY(to.y, extent), boardWidth};
}

// "Po L  X1 Y1 X2 Y2 W" and "De L 0 1 0 0 ": one segment of a track or polygon.
void AppendSegment(OutputLineList& board, const BoardLine& segment) {
  board.AppendJoined("Po ", segment.kicadLayer, "  ", segment.x1, ' ', segment.y1, ' ', segment.x2, ' ', segment.y2,
                     ' ', segment.width);
  board.AppendJoined("De ", segment.kicadLayer, " 0 1 0 0 ");
}

// A component drawing line relative to the module's Tango position, Y
// counted downwards on the board.
BoardLine ModuleLine(const Tmodulo& module, TangoPoint from, TangoPoint to, std::int32_t boardWidth,
                     std::int32_t kicadLayer) {
  // Module offsets are widened to 64 bits before subtracting, so the subtraction itself cannot
  // overflow ahead of the range check.
  const auto relativeX = [&](std::int32_t x) {
    return ToBoardUnits(std::int64_t{x} - module.x, "Module coordinate");
  };
  const auto relativeY = [&](std::int32_t y) {
    // Y is module.y minus y: a point at Tango y 1050 in a module at y 1000 gives -50 before
    // conversion.
    return ToBoardUnits(std::int64_t{module.y} - y, "Module coordinate");
  };
  return {kicadLayer, relativeX(from.x), relativeY(from.y), relativeX(to.x), relativeY(to.y), boardWidth};
}

TangoPoint NextPoint(TmwTangoLex& lexer) {
  TangoPoint point;
  point.x = NextNumberValue(lexer);
  point.y = NextNumberValue(lexer);
  return point;
}

// A Poly vertex: the next "Pnt" keyword, then the point's two numbers.
TangoPoint NextVertex(TmwTangoLex& lexer) {
  lexer.NextOfKind(TangoTokenKind::tkPnt);
  return NextPoint(lexer);
}

}  // namespace

// Later Line, Via and Poly records map through this extent, so only records read after the Board
// record use it.
void TangoPcb_tkboard(PcbScan& scan) {
  Extent extent;
  extent.x1 = NextNumberValue(scan.lexer);
  extent.y1 = NextNumberValue(scan.lexer);
  extent.x2 = NextNumberValue(scan.lexer);
  extent.y2 = NextNumberValue(scan.lexer);
  scan.state.extent = extent;
}

void TangoPcb_tkline(PcbScan& scan) {
  const std::int32_t width = NextNumberValue(scan.lexer);
  const std::int32_t tangoLayer = NextNumberValue(scan.lexer);
  // A Tango layer with no KiCad track layer ends the handler here, and the record's remaining
  // fields are left unread.
  const std::optional<std::int32_t> kicadLayer = TrackKicadLayer(scan.layers, tangoLayer);
  if (!kicadLayer) return;
  const TangoPoint from = NextPoint(scan.lexer);
  const TangoPoint to = NextPoint(scan.lexer);
  // Two numbers between the end point and the component number are not converted.
  SkipNumbers(scan.lexer, 2);
  const std::string componentNumber(NextNumberText(scan.lexer));
  const std::int32_t boardWidth = ToBoardUnits(width, "Width");

  // Component number "0", compared as text, marks a board track. It is mapped through the extent,
  // written to the legacy board and recorded for the .kicad_pcb.
  if (componentNumber == "0") {
    const BoardLine track = MappedLine(*kicadLayer, from, to, boardWidth, scan.state.extent);
    AppendSegment(scan.state.boardOut, track);
    scan.records.AddTrack(track);
    CountOne(scan.state.stats.trackCount);
    return;
  }

  // Any other number makes the line component drawing, kept relative to the module that the lookup
  // leaves current.
  scan.records.LookUpComponent(componentNumber);
  Tmodulo* module = scan.records.currentModule();
  // Before the first Comp record of the scan there is no module to draw into:
  // the legacy board leaves the line out, the .kicad_pcb draws it on its own.
  if (module == nullptr) {
    // The free line keeps raw Tango coordinates, neither mapped nor made module-relative.
    scan.records.AddFreeLine({*kicadLayer, from.x, from.y, to.x, to.y, boardWidth});
    return;
  }
  const BoardLine line = ModuleLine(*module, from, to, boardWidth, *kicadLayer);
  module->drawingSegments.push_back(line);
  CountOne(scan.state.stats.moduleLineCount);
}

void TangoPcb_tkvia(PcbScan& scan) {
  // The via is counted before its fields are read.
  CountOne(scan.state.stats.viaCount);
  const std::int32_t diameter = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 1);
  const TangoPoint at = NextPoint(scan.lexer);
  SkipNumbers(scan.lexer, 3);

  const Extent& extent = scan.state.extent;
  const std::int32_t x = BoardX(at.x, extent);
  const std::int32_t y = BoardY(at.y, extent);
  const std::int32_t diameterBoard = ToBoardUnits(diameter, "Width");
  // The via is written as a zero-length segment from (x, y) to (x, y) on layer 1, with the
  // diameter as its width.
  scan.state.boardOut.AppendJoined("Po 1 ", x, ' ', y, ' ', x, ' ', y, ' ', diameterBoard);
  scan.state.boardOut.Append("De 15 1 1 0 800 ");
  // The centre and diameter are recorded in board units, so later copper connection can find the
  // via.
  scan.records.AddVia({x, y, diameterBoard});
}

void TangoPcb_tkpoly(PcbScan& scan) {
  // Polygon outlines always get this fixed width, already in board units, whatever the record
  // says.
  constexpr std::int32_t kSegmentWidth = 100;
  CountOne(scan.state.stats.pcbPolygonCount);
  const std::int32_t tangoLayer = NextNumberValue(scan.lexer);
  const std::int32_t kicadLayer = PolygonKicadLayer(scan.layers, tangoLayer);
  // The count sets how many vertices follow; the first is read whatever the count.
  const std::int32_t vertexCount = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 3);

  const Extent& extent = scan.state.extent;
  OutputLineList& board = scan.state.boardOut;
  const TangoPoint first = NextVertex(scan.lexer);
  TangoPoint previous = first;
  const auto appendEdge = [&](TangoPoint from, TangoPoint to) {
    const BoardLine segment = MappedLine(kicadLayer, from, to, kSegmentWidth, extent);
    AppendSegment(board, segment);
    scan.records.AddPolygonSegment(segment);
  };
  // Each vertex after the first adds the edge from the one before it. A count of 3 gives two edges
  // here and the closing one below.
  for (std::int32_t i = 1; i < vertexCount; ++i) {
    const TangoPoint current = NextVertex(scan.lexer);
    appendEdge(previous, current);
    previous = current;
  }
  // The closing edge joins the last vertex to the first, so a count of 1 or less gives one
  // zero-length edge.
  appendEdge(previous, first);
}

}  // namespace solvane::pcb

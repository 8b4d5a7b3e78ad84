// Board, Line/TR, Via and Poly records.
#include <string>

#include "coordinate_map.h"
#include "layer_rules.h"
#include "pcb_fields.h"
#include "pcb_record_handlers.h"

namespace solvane::pcb {
namespace {

struct TangoPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

std::int32_t BoardX(std::int32_t x, const Extent& extent) {
  return ToBoardUnits(MapXValue(x, extent), "Coordinate");
}

std::int32_t BoardY(std::int32_t y, const Extent& extent) {
  return ToBoardUnits(MapYValue(y, extent), "Coordinate");
}

// "Po L  X1 Y1 X2 Y2 W" and "De L 0 1 0 0 ": one segment of a track or polygon.
void AppendSegment(OutputLineList& board, std::int32_t kicadLayer, TangoPoint from, TangoPoint to,
                   std::int32_t boardWidth, const Extent& extent) {
  std::string position = "Po ";
  AppendInt(position, kicadLayer);
  position += "  ";
  AppendInt(position, BoardX(from.x, extent));
  position += ' ';
  AppendInt(position, BoardY(from.y, extent));
  position += ' ';
  AppendInt(position, BoardX(to.x, extent));
  position += ' ';
  AppendInt(position, BoardY(to.y, extent));
  position += ' ';
  AppendInt(position, boardWidth);

  std::string description = "De ";
  AppendInt(description, kicadLayer);
  description += " 0 1 0 0 ";

  board.Append(std::move(position));
  board.Append(std::move(description));
}

// "DS X1 Y1 X2 Y2 W L", relative to the module's Tango position, Y upwards.
std::string ModuleDrawingLine(const Tmodulo& module, TangoPoint from, TangoPoint to,
                              std::int32_t boardWidth, std::int32_t kicadLayer) {
  const auto relativeX = [&](std::int32_t x) {
    return ToBoardUnits(std::int64_t{x} - module.x, "Module coordinate");
  };
  const auto relativeY = [&](std::int32_t y) {
    return ToBoardUnits(std::int64_t{module.y} - y, "Module coordinate");
  };
  std::string line = "DS ";
  AppendInt(line, relativeX(from.x));
  line += ' ';
  AppendInt(line, relativeY(from.y));
  line += ' ';
  AppendInt(line, relativeX(to.x));
  line += ' ';
  AppendInt(line, relativeY(to.y));
  line += ' ';
  AppendInt(line, boardWidth);
  line += ' ';
  AppendInt(line, kicadLayer);
  return line;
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
  const std::optional<std::int32_t> kicadLayer = TrackKicadLayer(scan.layers, tangoLayer);
  if (!kicadLayer) return;
  const TangoPoint from = NextPoint(scan.lexer);
  const TangoPoint to = NextPoint(scan.lexer);
  SkipNumbers(scan.lexer, 2);
  const std::string componentNumber(NextNumberText(scan.lexer));
  const std::int32_t boardWidth = ToBoardUnits(width, "Width");

  if (componentNumber == "0") {
    AppendSegment(scan.state.boardOut, *kicadLayer, from, to, boardWidth, scan.state.extent);
    CountOne(scan.state.stats.trackCount);
    return;
  }

  scan.records.LookUpComponent(componentNumber);
  Tmodulo* module = scan.records.currentModule();
  // Before the first Comp record of the scan there is no module to draw into.
  if (module == nullptr) return;
  module->drawingLines.push_back(ModuleDrawingLine(*module, from, to, boardWidth, *kicadLayer));
  CountOne(scan.state.stats.moduleLineCount);
}

void TangoPcb_tkvia(PcbScan& scan) {
  CountOne(scan.state.stats.viaCount);
  const std::int32_t diameter = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 1);
  const TangoPoint at = NextPoint(scan.lexer);
  SkipNumbers(scan.lexer, 3);

  const Extent& extent = scan.state.extent;
  const std::int32_t x = BoardX(at.x, extent);
  const std::int32_t y = BoardY(at.y, extent);
  std::string position = "Po 1 ";
  AppendInt(position, x);
  position += ' ';
  AppendInt(position, y);
  position += ' ';
  AppendInt(position, x);
  position += ' ';
  AppendInt(position, y);
  position += ' ';
  AppendInt(position, ToBoardUnits(diameter, "Width"));
  scan.state.boardOut.Append(std::move(position));
  scan.state.boardOut.Append("De 15 1 1 0 800 ");
}

void TangoPcb_tkpoly(PcbScan& scan) {
  constexpr std::int32_t kSegmentWidth = 100;
  CountOne(scan.state.stats.pcbPolygonCount);
  const std::int32_t tangoLayer = NextNumberValue(scan.lexer);
  const std::int32_t kicadLayer = PolygonKicadLayer(scan.layers, tangoLayer);
  const std::int32_t vertexCount = NextNumberValue(scan.lexer);
  SkipNumbers(scan.lexer, 3);

  const Extent& extent = scan.state.extent;
  OutputLineList& board = scan.state.boardOut;
  const TangoPoint first = NextVertex(scan.lexer);
  TangoPoint previous = first;
  for (std::int32_t i = 1; i < vertexCount; ++i) {
    const TangoPoint current = NextVertex(scan.lexer);
    AppendSegment(board, kicadLayer, previous, current, kSegmentWidth, extent);
    previous = current;
  }
  AppendSegment(board, kicadLayer, previous, first, kSegmentWidth, extent);
}

}  // namespace solvane::pcb

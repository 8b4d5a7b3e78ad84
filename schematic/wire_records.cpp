// Records drawn on the sheet itself: wires, buses, junctions, notes and the
// frame of a Module record.
#include "coordinate_map.h"
#include "schematic_converter.h"
#include "tango_fields.h"

namespace solvane {

namespace {

constexpr std::string_view kCoordinateIndent = "       ";  // seven blanks

void AppendCoordinateLine(OutputLineList& out, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                          std::int32_t y2) {
  out.AppendJoined(kCoordinateIndent, x1, ' ', y1, ' ', x2, ' ', y2);
}

std::int32_t NextMappedX(TmwTangoLex& lexer, const Extent& extent) {
  return MapXValue(NextNumberValue(lexer), extent);
}

std::int32_t NextMappedY(TmwTangoLex& lexer, const Extent& extent) {
  return MapYValue(NextNumberValue(lexer), extent);
}

}  // namespace

// Inside a Part body a Line record is a stroke of the component's symbol;
// anywhere else it is a wire.
void SchematicConverter::TangoEsq_tkline() {
  if (inPart) {
    ReadSymbolLine();
    return;
  }
  checar_carga();
  ReadWireLine("Wire Wire Line", &state.stats.wireCount);
}

void SchematicConverter::TangoEsq_tkwire() {
  checar_carga();
  ReadWireLine("Wire Wire Line", &state.stats.wireCount);
  labelPending = true;  // a NAME attribute that follows labels this wire
}

void SchematicConverter::TangoEsq_tkbus() {
  checar_carga();
  CountOne(state.stats.busCount);
  ReadWireLine("Wire Bus Line", nullptr);
}

// <keyword> x1 y1 x2 y2: the kind line and the seven-blank coordinate line.
// Wires are counted once their fields are read (buses before).
void SchematicConverter::ReadWireLine(const char* kindLine, std::int32_t* countWhenRead) {
  const std::int32_t x1 = NextMappedX(*lexer, state.extent);
  const std::int32_t y1 = NextMappedY(*lexer, state.extent);
  const std::int32_t x2 = NextMappedX(*lexer, state.extent);
  const std::int32_t y2 = NextMappedY(*lexer, state.extent);
  if (countWhenRead != nullptr) CountOne(*countWhenRead);
  state.schematicOut.Append(kindLine);
  AppendCoordinateLine(state.schematicOut, x1, y1, x2, y2);
}

void SchematicConverter::TangoEsq_tkjunc() {
  checar_carga();
  const std::int32_t x = NextMappedX(*lexer, state.extent);
  const std::int32_t y = NextMappedY(*lexer, state.extent);
  state.schematicOut.AppendJoined("Connection ~ ", x, ' ', y);
  CountOne(state.stats.junctionCount);
}

// Text "<note>" x y: a note of size 60, unturned.
void SchematicConverter::TangoEsq_tktext() {
  checar_carga();
  CountOne(state.stats.noteTextCount);
  std::string note = NextTextField(*lexer);
  const std::int32_t x = NextMappedX(*lexer, state.extent);
  const std::int32_t y = NextMappedY(*lexer, state.extent);
  state.schematicOut.AppendJoined("Text Notes ", x, ' ', y, " 0 60 ~");
  state.schematicOut.Append(note);
}

// Module a b c d: the rectangle with corners (a, b) and (c, d) as four wires.
// Not counted as wires.
void SchematicConverter::TangoEsq_tkmodule() {
  checar_carga();
  const std::int32_t a = NextMappedX(*lexer, state.extent);
  const std::int32_t b = NextMappedY(*lexer, state.extent);
  const std::int32_t c = NextMappedX(*lexer, state.extent);
  const std::int32_t d = NextMappedY(*lexer, state.extent);
  const std::int32_t corners[][4] = {{a, b, c, b}, {c, b, c, d}, {c, d, a, d}, {a, d, a, b}};
  for (const auto& wire : corners) {
    state.schematicOut.Append("Wire Wire Line");
    AppendCoordinateLine(state.schematicOut, wire[0], wire[1], wire[2], wire[3]);
  }
}

}  // namespace solvane

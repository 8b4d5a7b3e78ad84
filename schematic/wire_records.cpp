// Records drawn on the sheet itself: wires, buses, junctions, notes and the
// frame of a Module record.
#include "coordinate_map.h"
#include "schematic_converter.h"
#include "tango_fields.h"

namespace solvane {

namespace {

constexpr const char* kCoordinateIndent = "       ";  // seven blanks

std::string CoordinateLine(const std::string& x1, const std::string& y1, const std::string& x2,
                           const std::string& y2) {
  return kCoordinateIndent + x1 + " " + y1 + " " + x2 + " " + y2;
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
  const std::string x1 = MapX(NextNumberText(*lexer), state.extent);
  const std::string y1 = MapY(NextNumberText(*lexer), state.extent);
  const std::string x2 = MapX(NextNumberText(*lexer), state.extent);
  const std::string y2 = MapY(NextNumberText(*lexer), state.extent);
  if (countWhenRead != nullptr) CountOne(*countWhenRead);
  state.schematicOut.Append(kindLine);
  state.schematicOut.Append(CoordinateLine(x1, y1, x2, y2));
}

void SchematicConverter::TangoEsq_tkjunc() {
  checar_carga();
  const std::string x = MapX(NextNumberText(*lexer), state.extent);
  const std::string y = MapY(NextNumberText(*lexer), state.extent);
  state.schematicOut.Append("Connection ~ " + x + " " + y);
  CountOne(state.stats.junctionCount);
}

// Text "<note>" x y: a note of size 60, unturned.
void SchematicConverter::TangoEsq_tktext() {
  checar_carga();
  CountOne(state.stats.noteTextCount);
  std::string note = NextTextField(*lexer);
  const std::string x = MapX(NextNumberText(*lexer), state.extent);
  const std::string y = MapY(NextNumberText(*lexer), state.extent);
  state.schematicOut.Append("Text Notes " + x + " " + y + " 0 60 ~");
  state.schematicOut.Append(std::move(note));
}

// Module a b c d: the rectangle with corners (a, b) and (c, d) as four wires.
// Not counted as wires.
void SchematicConverter::TangoEsq_tkmodule() {
  checar_carga();
  const std::string a = MapX(NextNumberText(*lexer), state.extent);
  const std::string b = MapY(NextNumberText(*lexer), state.extent);
  const std::string c = MapX(NextNumberText(*lexer), state.extent);
  const std::string d = MapY(NextNumberText(*lexer), state.extent);
  const std::string corners[][4] = {{a, b, c, b}, {c, b, c, d}, {c, d, a, d}, {a, d, a, b}};
  for (const auto& wire : corners) {
    state.schematicOut.Append("Wire Wire Line");
    state.schematicOut.Append(CoordinateLine(wire[0], wire[1], wire[2], wire[3]));
  }
}

}  // namespace solvane

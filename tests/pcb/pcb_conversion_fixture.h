#pragma once

// Runs the PCB converter over small Tango PCB texts written to a temporary file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board_page.h"
#include "conversion_state.h"
#include "fake_host.h"
#include "golden.h"
#include "kicad_sexpr.h"
#include "layer_mapping.h"
#include "pcb_converter.h"

namespace solvane::testing {

// The PCB converter's records, tables and rules live in solvane::pcb.
using namespace ::solvane::pcb;

inline constexpr const char* kPcbHeaderLine = ";Tango-PCB\r\n";

// A conversion object as the window keeps it: host, state, layer settings and
// the converter, living across several conversions.
class PcbConversion {
 public:
  PcbConversion() : converter(state, layers) { state.inputs.schematicFile = "amp.s01"; }

  // Writes `text` to a temporary PCB file (bytes as they stand) and converts it.
  void ConvertText(const std::string& text) {
    const std::filesystem::path dir = MakeTempDir("pcb");
    const std::filesystem::path file = dir / "board.pcb";
    std::ofstream(file, std::ios::binary) << text;
    state.inputs.pcbFile = file.string();
    converter.b_conv_pcbClick();
  }
  // A file of the PCB header line followed by `records`.
  void ConvertRecords(const std::string& records) { ConvertText(kPcbHeaderLine + records); }

  // The lines of the board between "$TRACK" and "$EndTRACK".
  std::vector<std::string> TrackLines() const {
    const auto& lines = state.boardOut.lines();
    std::vector<std::string> result;
    bool inside = false;
    for (const std::string& line : lines) {
      if (line == "$EndTRACK") break;
      if (inside) result.push_back(line);
      if (line == "$TRACK") inside = true;
    }
    return result;
  }

  // The board's lines after "$EndBOARD" (the module blocks).
  std::vector<std::string> ModuleBlockLines() const {
    const auto& lines = state.boardOut.lines();
    std::vector<std::string> result;
    bool after = false;
    for (const std::string& line : lines) {
      if (after) result.push_back(line);
      if (line == "$EndBOARD") after = true;
    }
    return result;
  }

  FakeHost host;
  ConversionState state{host};
  LayerMapping layers;
  PcbConverter converter;
};

// "(<keyword> X Y)" of a point the legacy board puts at (x, y) board units,
// as the .kicad_pcb writes it: moved as PlaceBoardOnPage moves the board.
inline std::string KicadPoint(std::string_view keyword, std::int64_t x, std::int64_t y, const BoardPage& page) {
  std::string text;
  AppendPoint(text, keyword, x + page.shiftX, y + page.shiftY);
  return text;
}

}  // namespace solvane::testing

#pragma once

// Runs the PCB converter over small Tango PCB texts written to a temporary file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board_page.h"
#include "fake_host.h"
#include "golden.h"
#include "layer_mapping.h"
#include "pcb_converter.h"
#include "sexpr_writer.h"

namespace solvane::testing {

// The PCB converter's records, tables and rules live in solvane::pcb.
using namespace ::solvane::pcb;
using namespace ::solvane::layout;

inline constexpr const char* kPcbHeaderLine = ";Tango-PCB\r\n";

// A PCB conversion as the window keeps it: host, the user's choices, the
// extent and the layer settings living across several conversions, and the
// last result.
class PcbConversion {
 public:
  PcbConversion() { inputs.schematicFile = "amp.s01"; }

  // The run the conversion reads, over this object's parts.
  ReadContext Context() { return {host, inputs, extent, descCounter}; }

  // Converts inputs.pcbFile as it stands into `result`; the result's error,
  // if any, is thrown.
  void Convert() {
    result = ConvertBoard(Context(), layers);
    if (result.error) std::rethrow_exception(result.error);
  }

  // The .kicad_pcb of the last conversion, with the options as they stand.
  std::string KicadPcbText() const { return solvane::KicadPcbText(result.records, KicadPcbOptionsFor(inputs)); }

  // Writes `text` to a temporary PCB file (bytes as they stand) and converts it.
  void ConvertText(const std::string& text) {
    const std::filesystem::path dir = MakeTempDir("pcb");
    const std::filesystem::path file = dir / "board.pcb";
    std::ofstream(file, std::ios::binary) << text;
    inputs.pcbFile = file.string();
    Convert();
  }
  // A file of the PCB header line followed by `records`.
  void ConvertRecords(const std::string& records) { ConvertText(kPcbHeaderLine + records); }

  // The lines of the board between "$TRACK" and "$EndTRACK".
  std::vector<std::string> TrackLines() const {
    const auto& lines = result.files.board.lines();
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
    const auto& lines = result.files.board.lines();
    std::vector<std::string> result;
    bool after = false;
    for (const std::string& line : lines) {
      if (after) result.push_back(line);
      if (line == "$EndBOARD") after = true;
    }
    return result;
  }

  FakeHost host;
  ConversionInputs inputs;
  Extent extent;
  std::int32_t descCounter = 1;
  LayerMapping layers;
  BoardResult result;
};

// "(<keyword> X Y)" of a point the legacy board puts at (x, y) board units,
// as the .kicad_pcb writes it: moved as PlaceBoardOnPage moves the board.
inline std::string KicadPoint(std::string_view keyword, std::int64_t x, std::int64_t y, const BoardPage& page) {
  kicad::SExpressionWriter text;
  text.Point<BoardUnit>(keyword, x + page.shiftX, y + page.shiftY);
  return std::move(text).Finish();
}

}  // namespace solvane::testing

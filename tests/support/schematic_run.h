#pragma once

// A schematic conversion run for the tests: a fake host, the user's choices,
// the default language texts and one converter, fed from a temporary file.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "fake_host.h"
#include "golden.h"
#include "language_table.h"
#include "schematic_converter.h"

namespace solvane::testing {

// The header line every test input starts with.
inline const std::string kHeaderLine = ";Tango-Schematic\r\n";

// A Part record line: origin, rotation, mirror, unit count and unit; the
// fields the converter does not use are 0.
inline std::string PartLine(int x, int y, int rotation = 0, int mirror = 0, int unitCount = 1,
                            int unit = 1) {
  return "Part " + std::to_string(x) + " " + std::to_string(y) + " 0 0 0 0 " + std::to_string(rotation) +
         " " + std::to_string(mirror) + " " + std::to_string(unitCount) + " 0 0 0 0 " +
         std::to_string(unit) + "\r\n";
}

// The extent the record tests map against: MapX(x) = x + 500, MapY(y) = 8100 - y.
inline constexpr Extent kTestExtent{0, 0, 10000, 7600};

struct SchematicRun {
  FakeHost host;
  ConversionInputs inputs;
  Extent extent = kTestExtent;
  std::int32_t descCounter = 1;
  LanguageTable texts;
  SchematicConverter converter{texts};
  SchematicResult result;

  // The run the converter reads, over this object's parts.
  ReadContext Context() { return {host, inputs, extent, descCounter}; }

  // Converts inputs.schematicFile as it stands into `result`; the result's
  // error, if any, is thrown.
  void ConvertInput() {
    result = converter.Convert(Context());
    if (result.error) std::rethrow_exception(result.error);
  }

  // Writes `bytes` to a fresh temporary file and converts it.
  void Convert(const std::string& bytes) {
    static std::atomic<int> serial{0};
    const std::filesystem::path dir = MakeTempDir("schematic");
    const std::filesystem::path file = dir / ("input" + std::to_string(serial++) + ".s01");
    {
      std::ofstream out(file, std::ios::binary);
      out << bytes;
    }
    inputs.schematicFile = file.string();
    ConvertInput();
  }

  // The schematic lines between the (absent) header and "$EndSCHEMATC", for
  // inputs without a Size record.
  std::vector<std::string> BodyLines() const {
    const auto& lines = result.files.schematic.lines();
    std::vector<std::string> body(lines.begin() + 1, lines.end());
    if (!body.empty() && body.back() == "$EndSCHEMATC") body.pop_back();
    return body;
  }

  // The DRAW section of the library's only symbol (drawing then pin lines).
  std::vector<std::string> DrawLines() const {
    const auto& lines = result.files.library.lines();
    std::vector<std::string> draw;
    bool inside = false;
    for (const std::string& line : lines) {
      if (line == "ENDDRAW") break;
      if (inside) draw.push_back(line);
      if (line == "DRAW") inside = true;
    }
    return draw;
  }
};

}  // namespace solvane::testing

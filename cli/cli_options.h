#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace solvane::cli {

// What the command line asked for. Paths are kept exactly as given: the
// schematic path, for one, is written into the outputs as the user typed it.
struct CliOptions {
  std::string schematicFile;
  std::string pcbFile;
  std::optional<std::string> outputDir;
  std::optional<std::string> pcbDir;
  std::optional<std::string> projectName;
  std::optional<std::string> pcbName;
  bool perInstance = false;
  std::optional<bool> answerV120;
  bool noReferenceNames = false;
  bool noValues = false;
  bool kicadPcb = false;  // also write the board as <pcb name>.kicad_pcb
  bool kicadProject = false;  // also write a KiCad 6 project (<name>.kicad_pro and its files)
  std::vector<std::pair<int, int>> layers;  // Tango layer -> KiCad layer number
  std::optional<int> ignoreLayer;
  std::optional<int> polygonLayer;
  std::optional<std::string> settingsFile;
  std::optional<std::string> language;
  std::optional<std::string> statsFile;  // "-" for stdout
  std::optional<std::string> previewDir;  // SVG drawings of both halves go there
  bool quiet = false;
  bool help = false;
  bool version = false;
};

inline constexpr const char* kVersion = SOLVANE_VERSION;

struct ParseResult {
  CliOptions options;
  std::string error;  // empty when the command line is valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

const char* UsageText();

}  // namespace solvane::cli

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_host.h"
#include "file_bytes.h"
#include "read_context.h"

namespace solvane {

// The 101 lines of the KiCad project file: fixed EESchema and PCBNEW settings
// around the time stamp (line 1) and the project's base name (lines 5, 6, 41
// and 101), which names the schematic, the board and both libraries.
std::vector<std::string> ProjectFileLines(std::string_view timeStamp, std::string_view projectBaseName);

// The path the project file is written to: <project directory><base name>.pro.
std::filesystem::path ProjectFilePath(const ConversionInputs& inputs);

// The project file of the current inputs, reading the clock once.
FileBytes ProjectFile(const ConversionInputs& inputs, ConversionHost& host);

}  // namespace solvane

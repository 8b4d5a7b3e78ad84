#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion_state.h"

namespace solvane {

// The 101 lines of the KiCad project file: fixed EESchema and PCBNEW settings
// around the time stamp (line 1) and the project's base name (lines 5, 6, 41
// and 101), which names the schematic, the board and both libraries.
std::vector<std::string> ProjectFileLines(std::string_view timeStamp, std::string_view projectBaseName);

// The path the project file is written to: the project directory field, the
// base name and ".pro" joined as they stand.
std::string ProjectFilePath(const ConversionInputs& inputs);

// Writes the project file of the current inputs, reading the clock once.
// Raises ConversionError "Cannot create file <path>"; a failed write leaves
// any earlier file as it was.
void montar_projeto(ConversionState& state);

}  // namespace solvane

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_state.h"
#include "atomic_file_set.h"

namespace solvane {

// The 101 lines of the KiCad project file: fixed EESchema and PCBNEW settings
// around the time stamp (line 1) and the project's base name (lines 5, 6, 41
// and 101), which names the schematic, the board and both libraries.
std::vector<std::string> ProjectFileLines(std::string_view timeStamp, std::string_view projectBaseName);

// The path the project file is written to: <project directory><base name>.pro.
std::filesystem::path ProjectFilePath(const ConversionInputs& inputs);

// Writes the project file of the current inputs into `files`, reading the
// clock once. It replaces the file when `files` is committed.
void WriteProjectFile(ConversionState& state, AtomicFileSet& files);

}  // namespace solvane

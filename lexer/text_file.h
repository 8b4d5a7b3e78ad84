#pragma once

#include <string>
#include <string_view>

#include "output_line_list.h"

namespace solvane {

// Reads a whole input file and appends the NUL byte the scanner stops on.
// Failures raise ConversionError "Cannot open file "<path>". <reason>".
std::string LoadInputFile(const std::string& path);

// Replaces `path` with `bytes` through a temporary file in the same directory
// and a rename, so a failed write never leaves a truncated or half-written file
// and the previous version survives. Failures raise "Cannot create file <path>".
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Saves the lines of a view: every line, the last one too, ended by CR LF.
void SaveLines(const std::string& path, const OutputLineList& lines);

}  // namespace solvane

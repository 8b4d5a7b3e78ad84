#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output_line_list.h"

namespace solvane {

// Paths in the core are Windows-1252 text like every other text: they come
// from the window's fields and are written into the outputs (Comment3, the
// report, messages). The file functions below turn them into the operating
// system's file names (UTF-8 on Linux) only when they call it.
std::string NativePath(std::string_view windows1252Path);

// Reads a whole input file and appends the NUL byte the scanner stops on.
// Failures raise ConversionError "Cannot open file "<path>". <reason>".
std::string LoadInputFile(const std::string& path);

// Replaces `path` with `bytes` through a temporary file in the same directory
// and a rename, so a failed write never leaves a truncated or half-written file
// and the previous version survives. Failures raise "Cannot create file <path>".
void WriteFileAtomically(const std::string& path, std::string_view bytes);
// The same, for a file whose bytes are `pieces` one after the other.
void WriteFileAtomically(const std::string& path, std::span<const std::string_view> pieces);

// Saves the lines of a view: every line, the last one too, ended by CR LF.
void SaveLines(const std::string& path, const OutputLineList& lines);

}  // namespace solvane

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "output_line_list.h"

namespace solvane::pcb {

// The fixed board header of every converted board, 48 lines ending with
// "$TRACK". Two lines are filled in: the Date line and the Comment3 line.
inline constexpr std::size_t kBoardHeaderLineCount = 48;
inline constexpr std::string_view kBoardHeaderDateLine = "Date";
inline constexpr std::string_view kBoardHeaderCommentLine = "Comment3";
extern const std::array<std::string_view, kBoardHeaderLineCount> kBoardHeaderLines;

// Writes the header into `board`: the first line replaces line 0, the others
// are appended. `date` is "d mmm yyyy"; `schematicFile` is the schematic input
// file name as the user chose it (empty quotes when there is none).
void WriteBoardHeader(OutputLineList& board, std::string_view date, std::string_view schematicFile);

}  // namespace solvane::pcb

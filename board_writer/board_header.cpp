#include "board_header.h"

#include "tango_fields.h"

namespace solvane::pcb {

// The entries "Date" and "Comment3" stand for the two lines filled in.
const std::array<std::string_view, kBoardHeaderLineCount> kBoardHeaderLines{
    "PCBNEW-BOARD Version 1 date 16/9/2005-14:19:27",
    "$GENERAL",
    "LayerCount 2",
    "Ly 1FFF8001",
    "Links 19",
    "NoConn 0",
    "Di 41690 27374 68060 41226",
    "Ndraw 5",
    "Ntrack 65",
    "Nzone 1288",
    "Nmodule 9",
    "Nnets 14",
    "$EndGENERAL",
    "$SHEETDESCR",
    "Sheet A2 11700 8267",
    "Title \"Teste Convert\"",
    kBoardHeaderDateLine,
    "Rev \"0.1\"",
    "Comp \"Vastrel\"",
    "Comment1 \"\"",
    "Comment2 \"\"",
    kBoardHeaderCommentLine,
    "Comment4 \"Convertido por Solvane.exe v 0.87 beta\"",
    "$EndSHEETDESCR",
    "$SETUP",
    "InternalUnit 0.000100 INCH",
    "GridSize 50 50",
    "ZoneGridSize 100",
    "Layers 2",
    "TrackWidth 250",
    "TrackWidthHistory 250",
    "TrackClearence 60",
    "ZoneClearence 150",
    "DrawSegmWidth 150",
    "EdgeSegmWidth 150",
    "ViaSize 450",
    "ViaDrill 250",
    "ViaSizeHistory 450",
    "TextPcbWidth 170",
    "TextPcbSize 600 800",
    "EdgeModWidth 150",
    "TextModSize 600 600",
    "TextModWidth 120",
    "PadSize 600 600",
    "PadDrill 200",
    "AuxiliaryAxisOrg 0 0",
    "$EndSETUP",
    "$TRACK",
};

namespace {

// Builds `word "value"`: "Comment3" and "a.sch" give `Comment3 "a.sch"`. The value passes through
// WithoutLineBreaks before it is quoted.
std::string QuotedLine(std::string_view word, std::string_view value) {
  std::string line(word);
  line += " \"";
  line += WithoutLineBreaks(value);
  line += '"';
  return line;
}

}  // namespace

void WriteBoardHeader(OutputLineList& board, std::string_view date, std::string_view schematicFile) {
  bool first = true;
  for (const std::string_view entry : kBoardHeaderLines) {
    std::string line;
    // Entries are matched by their text, so only the entries equal to the two markers are filled.
    // Every other entry is copied as it stands.
    if (entry == kBoardHeaderDateLine) {
      line = QuotedLine(entry, date);
    } else if (entry == kBoardHeaderCommentLine) {
      line = QuotedLine(entry, schematicFile);
    } else {
      line = entry;
    }
    if (first) {
      board.ReplaceFirst(std::move(line));
      first = false;
    } else {
      board.Append(std::move(line));
    }
  }
}

}  // namespace solvane::pcb

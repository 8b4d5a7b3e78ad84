#pragma once

#include <string>

#include "board_records.h"
#include "output_line_list.h"

// The legacy KiCad files of a PCB conversion, each written from the board
// records alone: the board (.brd), the footprint library (.mod), the netlist
// (.net) and the link file (.cmp). Modules are written where
// BoardRecords::PlaceModules placed them.
namespace solvane::pcb {

// What the writers take from the window besides the records.
struct PcbWriterOptions {
  std::string projectBaseName;   // "Li" line of every library module
  bool noReferenceNames = false;  // board reference texts invisible
  bool noValues = false;          // board value texts invisible
};

// The board up to its end markers: the header (WriteBoardHeader, line 0
// replaced), then the track, via and polygon-segment lines in file order.
void WriteBoardItems(const BoardRecords& records, OutputLineList& board);
// "$EndTRACK" and "$EndBOARD".
void WriteBoardEnd(OutputLineList& board);
// One block per module, appended (after "$EndBOARD").
void WriteBoardModules(const BoardRecords& records, const PcbWriterOptions& options, OutputLineList& board);
// The whole footprint library: line 0 replaced, the index, the modules, "$EndLIBRARY".
void WriteModuleLibrary(const BoardRecords& records, const PcbWriterOptions& options,
                           OutputLineList& library);
// The whole netlist, line 0 replaced.
void WriteNetlist(const BoardRecords& records, OutputLineList& netlist);
// The whole link file, line 0 replaced.
void WriteLinkFile(const BoardRecords& records, OutputLineList& link);

// The four legacy files of a PCB conversion.
struct BoardFiles {
  OutputLineList board;    // .brd
  OutputLineList modules;  // .mod
  OutputLineList netlist;  // .net
  OutputLineList link;     // .cmp
};

// The writer that follows every scan: `board` (its items and end markers,
// as WriteBoardItems and WriteBoardEnd wrote them) with the module blocks
// appended, the footprint library, the netlist and the link file.
BoardFiles WriteBoardFiles(const BoardRecords& records, const PcbWriterOptions& options, OutputLineList board);

}  // namespace solvane::pcb

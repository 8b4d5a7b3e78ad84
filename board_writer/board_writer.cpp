/*
 * Turns BoardRecords into the four legacy KiCad output files. The board is built in two passes.
 * WriteBoardItems writes the header and the items, and WriteBoardEnd closes them. WriteBoardFiles
 * then appends the module blocks and fills the library, netlist and link file from empty lists.
 * The board and the library share the module helpers. They differ in the placement line, link
 * name, text layer, visibility and pad nets. Each writer reserves room from a byte estimate before
 * appending.
 */
#include "board_writer.h"

#include <optional>

#include "board_header.h"
#include "pad_codes.h"
#include "tango_fields.h"

namespace solvane::pcb {
namespace {

constexpr const char* kLibraryFirstLine = "PCBNEW-LibModule-V1  17/5/2005-07:34:19";
constexpr const char* kNetlistFirstLine = "( { Netlist by Cvpcb 31-jan-05, date = 23/3/2005-16:33:29 }";
constexpr const char* kLinkFirstLine = "Cmp-Mod V01 Genere par Cvpcb 16-sep le 24/11/2005-03:40:47";
constexpr const char* kTimeStamp = "432A4387";
// Every library module gets this one fixed placement line, while board modules get their own
// coordinates.
constexpr std::string_view kLibraryPlacement = "Po 65750 23500 0 15 00200000 00000000 ~~";

// "Po L  X1 Y1 X2 Y2 W" and "De L 0 1 0 0 ": one segment of a track or polygon.
void AppendSegment(OutputLineList& board, const BoardLine& segment) {
  board.AppendJoined("Po ", segment.kicadLayer, "  ", segment.from.x.value, ' ', segment.from.y.value, ' ',
                     segment.to.x.value, ' ', segment.to.y.value, ' ', segment.width);
  board.AppendJoined("De ", segment.kicadLayer, " 0 1 0 0 ");
}

void AppendVia(OutputLineList& board, const BoardVia& via) {
  const std::int32_t x = via.at.x.value;
  const std::int32_t y = via.at.y.value;
  // A via is written as a zero-length segment from its point to itself on layer 1, with the
  // diameter as the width. A via at (100, 200) of diameter 450 gives "Po 1 100 200 100 200 450".
  board.AppendJoined("Po 1 ", x, ' ', y, ' ', x, ' ', y, ' ', via.diameter);
  board.Append("De 15 1 1 0 800 ");
}

// "T0 ..." / "T1 ..." text lines; the library's are visible on layer 21, the
// board's on layer 10, hidden ("I") when the option says so.
void AppendTextLine(OutputLineList& out, std::string_view field, std::string_view offsetY,
                    std::string_view visibility, std::string_view layer, std::string_view text) {
  // With field "T0", offset "2500", visibility "V", layer "10" and text "R1", this writes `T0 0
  // 2500 500 500 0 10 N V 10 "R1"`.
  out.AppendJoined(field, " 0 ", offsetY, " 500 500 0 10 N ", visibility, ' ', layer, " \"", text, '"');
}

// The module's opening lines up to "Op"; `linkName` follows "Li ".
void AppendModuleOpening(OutputLineList& out, const BoardModule& module, std::string_view placementLine,
                         std::string_view linkName) {
  out.AppendJoined("$MODULE ", module.name);
  out.Append(placementLine);
  out.AppendJoined("Li ", linkName);
  out.Append("Cd Convertido por Solvane");
  out.Append("Kw Solvane");
  out.Append("Sc 00000000");
  out.Append("Op 0 0 0");
}

void AppendDrawingLines(OutputLineList& out, const BoardModule& module) {
  for (const BoardLine& line : module.drawingSegments) {
    out.AppendJoined("DS ", line.from.x.value, ' ', line.from.y.value, ' ', line.to.x.value, ' ',
                     line.to.y.value, ' ', line.width, ' ', line.kicadLayer);
  }
}

// A pad block. The library's pads have no net (`net` empty); the board's
// carry "Ne <net> "N-<net>"".
void AppendPad(OutputLineList& out, const Pad& pad, std::optional<std::int32_t> net) {
  out.Append("$PAD");
  out.AppendJoined("Sh \"", pad.name, "\" ", ShapeLetter(pad.shape), ' ', pad.sizeX, ' ', pad.sizeY, " 0  0  0");
  out.AppendJoined("Dr ", pad.drill, " 0 0");
  out.AppendJoined("At ", AttributeText(pad.attribute), " N ", AttributeLayerMask(pad.attribute));
  if (net) {
    // The net number appears twice: as the number and in the name "N-<net>". This is the same form
    // WriteNetlist gives each pad's net.
    out.AppendJoined("Ne ", *net, " \"N-", *net, '"');
  } else {
    out.Append("Ne 0 \"\"");
  }
  out.AppendJoined("Po ", pad.boardOffset.x.value, ' ', pad.boardOffset.y.value);
  out.Append("$EndPAD");
}

// About what the module blocks of the board or of the library take: the
// opening and texts, some 40 bytes per drawing line and 110 per pad block.
std::size_t ModuleBlocksSize(const BoardRecords& records) {
  std::size_t bytes = 0;
  for (const BoardModule& module : records.modules()) {
    // A module with 4 drawing lines and 10 pads counts 320 + 160 + 1100 = 1580 bytes.
    bytes += 320 + module.drawingSegments.size() * 40 + module.pads.size() * 110;
  }
  return bytes;
}

}  // namespace

void WriteBoardItems(const BoardRecords& records, OutputLineList& board) {
  // The header comes first, so the items follow "$TRACK", its last line.
  WriteBoardHeader(board, records.header.date, records.header.schematicFile);
  // Each item is two lines of some 30 bytes.
  board.Reserve((records.tracks().size() + records.vias().size() + records.polygonSegments().size()) * 64);
  // Each iterator moves only when a run of its kind takes an item, so the runs' counts for a kind
  // must not exceed that list's size. Runs {Track 2, Via 1, Track 1} write track 0, track 1, via
  // 0, then track 2.
  auto track = records.tracks().begin();
  auto via = records.vias().begin();
  auto segment = records.polygonSegments().begin();
  for (const BoardItemRun& run : records.itemOrder()) {
    for (std::uint32_t i = 0; i < run.count; ++i) {
      switch (run.kind) {
        case BoardItemKind::Track:
          AppendSegment(board, *track++);
          break;
        case BoardItemKind::Via:
          AppendVia(board, *via++);
          break;
        case BoardItemKind::PolygonSegment:
          AppendSegment(board, *segment++);
          break;
      }
    }
  }
}

void WriteBoardEnd(OutputLineList& board) {
  // These lines close the track section and the board. WriteBoardModules appends its blocks after
  // them.
  board.Append("$EndTRACK");
  board.Append("$EndBOARD");
}

void WriteBoardModules(const BoardRecords& records, const PcbWriterOptions& options, OutputLineList& board) {
  // The options hide only the board's texts; the library's texts are always written visible.
  const char* const nameVisibility = options.noReferenceNames ? "I" : "V";
  const char* const valueVisibility = options.noValues ? "I" : "V";
  board.Reserve(ModuleBlocksSize(records));
  for (const BoardModule& module : records.modules()) {
    // The board's placement line carries the module's own position, and its link name is the
    // module name.
    AppendModuleOpening(board, module,
                        JoinedText("Po ", module.placement.x.value, ' ', module.placement.y.value,
                                   " 0 15 00200000 00000000 ~~"),
                        module.name);
    AppendTextLine(board, "T0", "2500", nameVisibility, "10", module.name);
    AppendTextLine(board, "T1", "-2500", valueVisibility, "10", module.value);
    AppendDrawingLines(board, module);
    for (const Pad& pad : module.pads) AppendPad(board, pad, pad.net);
    board.AppendJoined("$EndMODULE ", module.name);
  }
}

void WriteModuleLibrary(const BoardRecords& records, const PcbWriterOptions& options,
                           OutputLineList& library) {
  library.ReplaceFirst(kLibraryFirstLine);
  library.Reserve(ModuleBlocksSize(records));
  library.Append("$INDEX");
  // The index lists the module names in record order, the same order as the blocks written below
  // it.
  for (const BoardModule& module : records.modules()) library.Append(module.name);
  library.Append("$EndINDEX");
  // Computed once, this link name is the same for every library module.
  const std::string linkName = WithoutLineBreaks(options.projectBaseName);
  for (const BoardModule& module : records.modules()) {
    AppendModuleOpening(library, module, kLibraryPlacement, linkName);
    AppendTextLine(library, "T0", "2500", "V", "21", module.name);
    AppendTextLine(library, "T1", "-2500", "V", "21", module.value);
    AppendDrawingLines(library, module);
    // Library pads get no net, so each is written as "Ne 0 """.
    for (const Pad& pad : module.pads) AppendPad(library, pad, std::nullopt);
    library.AppendJoined("$EndMODULE ", module.name);
  }
  library.Append("$EndLIBRARY");
}

void WriteNetlist(const BoardRecords& records, OutputLineList& netlist) {
  netlist.ReplaceFirst(kNetlistFirstLine);
  // A component line, and some 25 bytes per pad.
  std::size_t bytes = 0;
  // A module with 10 pads counts 64 + 250 = 314 bytes.
  for (const BoardModule& module : records.modules()) bytes += 64 + module.pads.size() * 25;
  netlist.Reserve(bytes);
  for (const BoardModule& module : records.modules()) {
    // The module name is written twice, as reference and as footprint, followed by the value. All
    // of them come after the fixed time stamp.
    netlist.AppendJoined(" ( ", kTimeStamp, ' ', module.name, ' ', module.name, ' ', module.value);
    // One line per pad, naming the pad and its net as "N-<net>".
    for (const Pad& pad : module.pads) netlist.AppendJoined("  (    ", pad.name, " N-", pad.net, ')');
    netlist.Append(" )");
  }
  netlist.Append(")");
  netlist.Append("*");
}

void WriteLinkFile(const BoardRecords& records, OutputLineList& link) {
  link.ReplaceFirst(kLinkFirstLine);
  link.Reserve(records.modules().size() * 140);  // seven lines per component
  link.Append("");
  for (const BoardModule& module : records.modules()) {
    link.Append("BeginCmp");
    link.AppendJoined("TimeStamp = ", kTimeStamp, ';');
    link.AppendJoined("Reference = ", module.name, ';');
    link.AppendJoined("ValeurCmp = ", module.value, ';');
    link.AppendJoined("IdModule  = ", module.name, ';');
    link.Append("EndCmp");
    // A line of one space closes each component's record.
    link.Append(" ");
  }
  link.Append("EndListe");
}

BoardFiles WriteBoardFiles(const BoardRecords& records, const PcbWriterOptions& options, OutputLineList board) {
  BoardFiles files{std::move(board), {}, {}, {}};
  WriteBoardModules(records, options, files.board);
  WriteModuleLibrary(records, options, files.modules);
  WriteNetlist(records, files.netlist);
  WriteLinkFile(records, files.link);
  return files;
}

}  // namespace solvane::pcb

// The PCB scan (ScanBoard): header check and record loop.
#include "pcb_reader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "conversion_error.h"
#include "file_names.h"
#include "pcb_record_handlers.h"
#include "tango_fields.h"
#include "tango_lexer.h"
#include "text_file.h"

namespace solvane::pcb {
namespace {

constexpr std::string_view kPcbHeader = ";Tango-PCB";
constexpr int kHeaderTokenCount = 4;
// Fixed Portuguese, Windows-1252: "Atenção: arquivo em formato desconhecido".
constexpr const char* kUnknownFormatMessage = "Aten\xE7\xE3o: arquivo em formato desconhecido";

using RecordHandler = void (*)(PcbScan&);

struct DispatchEntry {
  TangoTokenKind kind;
  RecordHandler handler;
};

// Record keyword -> handler. Every other token is passed over; the Net, Text
// and Arc handlers leave the scanner where it is (unconverted_records.cpp).
constexpr DispatchEntry kDispatchTable[] = {
    {TangoTokenKind::tkComp, ReadCompRecord}, {TangoTokenKind::tkLine, ReadLineRecord},
    {TangoTokenKind::tkTR, ReadLineRecord},   {TangoTokenKind::tkVia, ReadViaRecord},
    {TangoTokenKind::tkPad, ReadPadRecord},   {TangoTokenKind::tkPoly, ReadPolyRecord},
    {TangoTokenKind::tkBoard, ReadBoardRecord}, {TangoTokenKind::tkNet, ReadNetRecord},
    {TangoTokenKind::tkText, ReadTextRecord}, {TangoTokenKind::tkArc, ReadArcRecord},
};

RecordHandler HandlerFor(TangoTokenKind kind) {
  for (const DispatchEntry& entry : kDispatchTable) {
    if (entry.kind == kind) return entry.handler;
  }
  return nullptr;
}

// The file's first four tokens, blanks and line ends included.
std::string ReadHeaderText(TmwTangoLex& lexer) {
  std::string header;
  for (int i = 0; i < kHeaderTokenCount; ++i) {
    header += lexer.TokenText();
    lexer.Next();
  }
  return header;
}

// Records the scanner's line count and hands the extent back to the shared
// state when the scan ends, however it ends.
class ScanEnd {
 public:
  ScanEnd(const TmwTangoLex& lexer, BoardRecords& records, Extent& sharedExtent)
      : lexer_(lexer), records_(records), sharedExtent_(sharedExtent) {}
  ~ScanEnd() {
    records_.counts.fileLines = static_cast<std::int32_t>(
        std::min<std::int64_t>(lexer_.LineNumber(), std::numeric_limits<std::int32_t>::max()));
    sharedExtent_ = records_.extent;
  }
  ScanEnd(const ScanEnd&) = delete;
  ScanEnd& operator=(const ScanEnd&) = delete;

 private:
  const TmwTangoLex& lexer_;
  BoardRecords& records_;
  Extent& sharedExtent_;
};

void RecordLoop(PcbScan& scan, std::size_t inputSize, ConversionHost& host) {
  TmwTangoLex& lexer = scan.lexer;
  ReadProgress progress(host);
  while (lexer.Kind() != TangoTokenKind::tkEnd && lexer.RunPosition() <= inputSize) {
    if (const RecordHandler handler = HandlerFor(lexer.Kind())) handler(scan);
    lexer.NextNonBlank();
    progress.At(lexer.RunPosition());
  }
  progress.Finish(inputSize);
}

// The scan proper, into `records`; the line count and the extent are left
// however it ends (ScanEnd).
void ReadBoardFile(const ReadContext& run, const LayerMapping& layers, BoardRecords& records) {
  const std::filesystem::path& pcbFile = run.inputs.pcbFile;
  records.extent = run.extent;
  records.header.date = FormatDayMonthYear(run.host.Now(), run.host);
  records.header.schematicFile = PathText(run.inputs.schematicFile);

  // The buffer outlives the scanner's use of it; both end with this scope.
  std::string input;
  TmwTangoLex lexer;
  const ScanEnd scanEnd(lexer, records, run.extent);

  input = LoadInputFile(pcbFile);
  const std::size_t inputSize = input.size() - 1;  // without the closing NUL
  lexer.SetBuffer(input.c_str());
  try {
    // Converting anything else would write an empty board as if all were well.
    if (ReadHeaderText(lexer) != kPcbHeader) throw ConversionError(kUnknownFormatMessage);
    PcbScan scan{lexer, layers, records};
    RecordLoop(scan, inputSize, run.host);
    CheckNoOpenComment(lexer);
  } catch (ConversionError& error) {
    const TmwTangoLex::SourceLine line = lexer.CurrentLine();
    error.SetPlace(PathText(pcbFile), line.number, std::string(line.text));
    throw;
  }
}

}  // namespace

BoardScan ScanBoard(const ReadContext& run, const LayerMapping& layers) {
  BoardScan scan;
  if (run.inputs.pcbFile.empty()) return scan;
  scan.scanned = true;
  try {
    ReadBoardFile(run, layers, scan.records);
  } catch (...) {
    scan.error = std::current_exception();
  }
  return scan;
}

}  // namespace solvane::pcb

// The PCB scan (varrer_pcb) and its driver.
#include "pcb_converter.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "board_header.h"
#include "conversion_error.h"
#include "file_names.h"
#include "free_items.h"
#include "kicad_pcb_writer.h"
#include "pcb_record_handlers.h"
#include "pcb_writer.h"
#include "tango_fields.h"
#include "tango_lexer.h"
#include "text_file.h"

namespace solvane {
namespace {

using pcb::PcbScan;

constexpr std::string_view kPcbHeader = ";Tango-PCB";
constexpr int kHeaderTokenCount = 4;
// Fixed Portuguese, Windows-1252: "Atenção: arquivo em formato desconhecido".
constexpr const char* kUnknownFormatMessage = "Aten\xE7\xE3o: arquivo em formato desconhecido";

using RecordHandler = void (*)(PcbScan&);

struct DispatchEntry {
  TangoTokenKind kind;
  RecordHandler handler;
};

// Record keyword -> handler. Every other token, Net, Arc and Text included,
// is passed over.
constexpr DispatchEntry kDispatchTable[] = {
    {TangoTokenKind::tkComp, pcb::TangoPcb_tkcomp}, {TangoTokenKind::tkLine, pcb::TangoPcb_tkline},
    {TangoTokenKind::tkTR, pcb::TangoPcb_tkline},   {TangoTokenKind::tkVia, pcb::TangoPcb_tkvia},
    {TangoTokenKind::tkPad, pcb::TangoPcb_tkpad},   {TangoTokenKind::tkPoly, pcb::TangoPcb_tkpoly},
    {TangoTokenKind::tkBoard, pcb::TangoPcb_tkboard},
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

// Records the scanner's line count when the scan ends, however it ends.
class LineCountOnExit {
 public:
  LineCountOnExit(const TmwTangoLex& lexer, std::int32_t& lineCount) : lexer_(lexer), lineCount_(lineCount) {}
  ~LineCountOnExit() {
    lineCount_ = static_cast<std::int32_t>(
        std::min<std::int64_t>(lexer_.LineNumber(), std::numeric_limits<std::int32_t>::max()));
  }
  LineCountOnExit(const LineCountOnExit&) = delete;
  LineCountOnExit& operator=(const LineCountOnExit&) = delete;

 private:
  const TmwTangoLex& lexer_;
  std::int32_t& lineCount_;
};

}  // namespace

PcbConverter::PcbConverter(ConversionState& state, const LayerMapping& layers)
    : state_(state), layers_(layers) {}

PcbConverter::~PcbConverter() = default;

void PcbConverter::b_conv_pcbClick() {
  if (!varrer_pcb()) {
    // Another board's components must not appear as this conversion's result.
    records_.Clear();
  }
  pcb::PcbWriterOptions options;
  options.projectBaseName = PathText(NameWithoutExtension(state_.inputs.projectName));
  options.noReferenceNames = state_.inputs.noReferenceNames;
  options.noValues = state_.inputs.noValues;
  placementExtent_ = state_.extent;
  try {
    pcb::gerar_pcb(records_, options, state_);
  } catch (ConversionError& error) {
    // A module placed outside 32 bits: the file is known, the record's line no longer.
    error.SetPlace(PathText(state_.inputs.pcbFile), 0, "");
    throw;
  }
  const bool keptInKicadPcb = state_.inputs.writeKicadPcb && records_.keepsBoardItems();
  const std::string warning =
      pcb::FreeItemsWarning(records_.freePadCount(), records_.freeLineCount(), keptInKicadPcb);
  if (!warning.empty()) state_.host.ShowWarning(warning);
}

std::string PcbConverter::KicadPcbText() const {
  // Without its tracks and vias the board would look complete and be wrong.
  if (!records_.keepsBoardItems()) throw std::logic_error("the board items of the conversion were not kept");
  pcb::KicadPcbOptions options;
  options.extent = placementExtent_;
  options.noReferenceNames = state_.inputs.noReferenceNames;
  options.noValues = state_.inputs.noValues;
  options.title = PathText(NameWithoutExtension(state_.inputs.pcbName));
  return pcb::WriteKicadPcb(records_, options);
}

bool PcbConverter::varrer_pcb() {
  const std::filesystem::path pcbFile = state_.inputs.pcbFile;
  if (pcbFile.empty()) return false;

  state_.boardOut.Clear();
  state_.moduleOut.Clear();
  state_.netlistOut.Clear();
  state_.linkOut.Clear();
  records_.Clear();
  records_.KeepBoardItems(state_.inputs.keepBoardItems);

  // The buffer outlives the scanner's use of it; both end with this scope.
  std::string input;
  TmwTangoLex lexer;
  const LineCountOnExit lineCount(lexer, state_.stats.pcbLineCount);

  pcb::pcb_cabecalho(state_.boardOut, FormatDayMonthYear(state_.host.Now(), state_.host),
                     PathText(state_.inputs.schematicFile));

  input = LoadInputFile(pcbFile);
  const std::size_t inputSize = input.size() - 1;  // without the closing NUL
  lexer.SetBuffer(input.c_str());
  try {
    // Converting anything else would write an empty board as if all were well.
    if (ReadHeaderText(lexer) != kPcbHeader) throw ConversionError(kUnknownFormatMessage);
    RecordLoop(lexer, inputSize);
    CheckNoOpenComment(lexer);
  } catch (ConversionError& error) {
    const TmwTangoLex::SourceLine line = lexer.CurrentLine();
    error.SetPlace(PathText(pcbFile), line.number, std::string(line.text));
    throw;
  }
  state_.boardOut.Append("$EndTRACK");
  state_.boardOut.Append("$EndBOARD");
  return true;
}

void PcbConverter::RecordLoop(TmwTangoLex& lexer, std::size_t inputSize) {
  PcbScan scan{lexer, state_, layers_, records_};
  while (lexer.Kind() != TangoTokenKind::tkEnd && lexer.RunPosition() <= inputSize) {
    if (const RecordHandler handler = HandlerFor(lexer.Kind())) handler(scan);
    lexer.NextNonBlank();
  }
}

}  // namespace solvane

// The schematic scan: loading, the header and version check, and the record loop.
#include "schematic_reader.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "conversion_error.h"
#include "coordinate_map.h"
#include "tango_fields.h"
#include "text_file.h"

namespace solvane {

using K = TangoTokenKind;

namespace {

constexpr std::string_view kSchematicHeader = ";Tango-Schematic";
constexpr std::string_view kPerInstanceMark = "V1.20";
constexpr int kHeaderTokens = 4;
constexpr int kVersionTokens = 4;

bool IsLineEnd(TangoTokenKind kind) {
  return kind == K::tkLineEnd || kind == K::tkLineEndInComment;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

SchematicReader::SchematicReader(const LanguageTable& texts, LabelCheck checkLabel)
    : texts(texts), checkLabel(std::move(checkLabel)) {}

SchematicReader::~SchematicReader() = default;

SchematicScan SchematicReader::ScanSchematic(const ReadContext& context) {
  SchematicScan scan;
  StartScan(context, scan.records);
  lexer = std::make_unique<TmwTangoLex>();
  try {
    ScanInput();
  } catch (ConversionError& error) {
    if (!inputStream.empty()) {
      const TmwTangoLex::SourceLine line = lexer->CurrentLine();
      error.SetPlace(PathText(run->inputs.schematicFile), line.number, std::string(line.text));
    }
    scan.error = std::current_exception();
  } catch (...) {
    scan.error = std::current_exception();
  }
  FinishScan(scan);
  return scan;
}

// Every scan starts outside any part, with nothing pending but a wire label
// (which may still attach to the last wire of the previous scan).
void SchematicReader::StartScan(const ReadContext& context, SchematicRecords& target) {
  run = &context;
  records = &target;
  instanceCounter = 0;
  currentComponent.reset();
  inPart = false;
  pinPending = false;
  lastWireItem.reset();
  inputStream.clear();
  inputLength = 0;
}

// Loads the file and runs the header check and the record loop. A file that
// is not a Tango schematic stops the run with msg03: converting it would
// produce an empty schematic as if all were well.
void SchematicReader::ScanInput() {
  inputStream = LoadInputFile(run->inputs.schematicFile);
  inputLength = inputStream.size() - 1;  // without the closing NUL
  lexer->SetBuffer(inputStream.c_str());
  if (!CheckHeader()) throw ConversionError(texts.Text("msg03"));
  ReadVersion();
  RecordLoop();
  CheckNoOpenComment(*lexer);
}

bool SchematicReader::CheckHeader() {
  headerText.clear();
  perInstance = PerInstanceMode::perInstance;
  for (int i = 0; i < kHeaderTokens; ++i) {
    headerText += lexer->TokenText();
    lexer->Next();
  }
  return headerText == kSchematicHeader;
}

// The version stands on the header line (" V1.20"). At most four more tokens
// are read, and never past the end of that line: a file whose header line is
// bare keeps its first record, which starts on the next line.
void SchematicReader::ReadVersion() {
  for (int i = 0; i < kVersionTokens; ++i) {
    if (IsLineEnd(lexer->Kind()) || lexer->Kind() == K::tkEnd) break;
    headerText += lexer->TokenText();
    lexer->Next();
  }
  if (UpperAscii(headerText).find(kPerInstanceMark) != std::string::npos) {
    if (!run->host.AskYesNo(VersionQuestion())) perInstance = PerInstanceMode::shared;
  } else {
    perInstance = PerInstanceMode::shared;
  }
  if (run->inputs.perInstanceSymbols) perInstance = PerInstanceMode::perInstance;
  records->perInstance = perInstance;
}

std::string SchematicReader::VersionQuestion() const {
  std::string question;
  for (const char* key : {"msg04", "msg05", "msg06", "msg07", "msg08", "msg09", "msg10"}) {
    question += texts.Text(key);
    question += "\r\n";
  }
  question += "  ";
  return question;
}

bool SchematicReader::InputExhausted() const {
  return lexer->Kind() == K::tkEnd || lexer->RunPosition() > inputLength;
}

void SchematicReader::RecordLoop() {
  ReadProgress progress(run->host);
  while (!InputExhausted()) {
    DispatchRecord();
    lexer->NextNonBlank();
    progress.At(lexer->RunPosition());
  }
  progress.Finish(inputLength);
}

void SchematicReader::DispatchRecord() {
  switch (lexer->Kind()) {
    case K::tkSize: ReadSizeRecord(); break;
    case K::tkSheet: ReadSheetRecord(); break;
    case K::tkPart: ReadPartRecord(); break;
    case K::tkAttr: ReadAttrRecord(); break;
    case K::tkModule: ReadModuleRecord(); break;
    case K::tkLine: ReadLineRecord(); break;
    case K::tkWire: ReadWireRecord(); break;
    case K::tkBus: ReadBusRecord(); break;
    case K::tkJunc: ReadJunctionRecord(); break;
    case K::tkText: ReadTextRecord(); break;
    default: break;  // fields, blanks and records of other kinds are passed over
  }
}

// The end of every scan, however it ended: the line count for the report, and
// the scanner and input released.
// Ends the scan however it went. A line count beyond 32 bits is an error of
// its own, reported unless the scan already stopped on one.
void SchematicReader::FinishScan(SchematicScan& scan) {
  const auto lineCount = lexer->LineNumber();
  lexer.reset();
  inputStream.clear();
  inputStream.shrink_to_fit();
  inputLength = 0;
  records = nullptr;
  run = nullptr;
  try {
    scan.records.counters.lineCount = CheckedInt32(lineCount, "Line count");
  } catch (...) {
    if (!scan.error) scan.error = std::current_exception();
  }
}

}  // namespace solvane

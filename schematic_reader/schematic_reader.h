#pragma once

// The Tango schematic reader: scans a Tango schematic record by record into
// the SchematicRecords it returns. It writes no output text.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "read_context.h"
#include "language_table.h"
#include "schematic_records.h"
#include "tango_lexer.h"

namespace solvane {

// The pin being read, from its Pin record until a later record stores it.
// Name and number outlive the pin: a pin without its own name record repeats
// the name of the pin before it.
struct PendingPin {
  SymbolPoint position;
  std::int32_t length = 0;
  std::string name;
  std::string number;
  char orientation = 'L';  // R, L, U or D
  PinType type = PinType::passive;
};

// A number field of a Part's attributes whose conversion is due when the part
// ends: a field that is not an integer stops the scan there, at the Partend.
struct DeferredNumber {
  std::string text = "0";
};

// A rule that a writer which places labels elsewhere than their NAME
// attribute's point sets on the labels read: called with that point's Y on
// the sheet, in 64 bits, before the label joins the records. An error it
// raises stops the scan at that record, with its place, as a bad field does.
using LabelCheck = std::function<void(std::int64_t namedY)>;

// What a scan read, and the error that stopped it, if one did.
struct SchematicScan {
  SchematicRecords records;
  std::exception_ptr error;
};

class SchematicReader {
 public:
  explicit SchematicReader(const LanguageTable& texts, LabelCheck checkLabel = {});
  ~SchematicReader();
  SchematicReader(const SchematicReader&) = delete;
  SchematicReader& operator=(const SchematicReader&) = delete;

  // The schematic scan. Reads run.inputs (schematicFile, projectName,
  // perInstanceSymbols), maps against run.extent (which Size records set)
  // and returns the records read. An error stops the scan and comes back in
  // the result (a ConversionError with the file and line attached); the
  // records then hold the items and symbols completed before it.
  SchematicScan ScanSchematic(const ReadContext& run);

 private:
  // Driver (schematic_reader.cpp).
  void StartScan(const ReadContext& context, SchematicRecords& target);
  void ScanInput();
  bool CheckHeader();
  void ReadVersion();
  std::string VersionQuestion() const;
  void RecordLoop();
  void DispatchRecord();
  void FinishScan(SchematicScan& scan);
  bool InputExhausted() const;

  // Sheet and Size (sheet_records.cpp).
  void ReadSheetRecord();
  void ReadSizeRecord();

  // Wires, buses, junctions, notes and module frames (wire_records.cpp).
  void ReadLineRecord();
  void ReadWireRecord();
  void ReadBusRecord();
  void ReadJunctionRecord();
  void ReadTextRecord();
  void ReadModuleRecord();
  void ReadWireLine(WireKind kind, std::int32_t* countWhenRead);
  SheetPoint NextSheetPoint();

  // Parts, attributes and labels (part_records.cpp).
  void ReadPartRecord();
  void ReadPartHeader();
  void ReadPartBody();
  void ReadAttrRecord();
  void ReadPartAttributes();
  void ReadWireLabel();
  void FinishPart();

  // Symbol capture (symbol_capture.cpp).
  void ReadPinRecord();
  void ReadPinName();
  void ReadPindesRecord();
  void StorePendingPin();
  void StorePin();
  void ReadSymbolLine();
  void ReadPolyRecord();
  void ReadRectanRecord();
  void ReadArcRecord();
  void MergeSymbol(std::unique_ptr<LibrarySymbol> component);
  void MakeRelativeAndMirror(std::int32_t& x, std::int32_t& y) const;
  SymbolPoint NextSymbolPoint();

  // The run of the scan in progress.
  const ReadContext* run = nullptr;
  const LanguageTable& texts;
  LabelCheck checkLabel;

  // The scan in progress: its records, the scanner and the input with its closing NUL.
  SchematicRecords* records = nullptr;
  std::unique_ptr<TmwTangoLex> lexer;
  std::string inputStream;
  std::size_t inputLength = 0;
  std::string headerText;

  PerInstanceMode perInstance = PerInstanceMode::shared;
  std::int32_t instanceCounter = 0;
  std::unique_ptr<LibrarySymbol> currentComponent;
  DeferredNumber typeX;       // the TYPE attribute's first number
  DeferredNumber typeY;       // its second number
  DeferredNumber referenceY;  // the DESIGNATOR attribute's second number
  // Where the part's attributes stand, for the places Tango draws them:
  // whether it has a TYPE and a DESIGNATOR attribute (their numbers are
  // above), the DESIGNATOR's first number as written, and the VALUE's point.
  bool hasType = false;
  bool hasDesignator = false;
  std::string designatorX;
  std::optional<TangoPoint> valuePoint;
  bool inPart = false;
  std::int64_t partStartLine = 0;  // where the Part being read began, for messages
  PendingPin pendingPin;
  bool pinPending = false;
  bool labelPending = false;
  // The item of this scan's last Wire record, which a NAME attribute labels.
  std::optional<std::size_t> lastWireItem;

  // The last Sheet record's description; kept from one conversion to the next.
  std::int32_t sheetWidth = 0;
  std::int32_t sheetHeight = 0;
  std::string paperName;
};

}  // namespace solvane

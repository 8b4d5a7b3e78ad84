#pragma once

// The Tango schematic reader: scans a Tango schematic record by record and
// fills SchematicRecords. It writes no output text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "conversion_state.h"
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

class SchematicReader {
 public:
  SchematicReader(ReadContext run, const LanguageTable& texts);
  ~SchematicReader();
  SchematicReader(const SchematicReader&) = delete;
  SchematicReader& operator=(const SchematicReader&) = delete;

  // The schematic scan. Reads run.inputs (schematicFile, projectName,
  // perInstanceSymbols), maps against run.extent (which Size records set)
  // and fills `records`, which the caller passes in empty. Errors propagate as
  // ConversionError with the file and line attached; `records` then holds the
  // items and symbols completed before the error.
  void varrer_esq(SchematicRecords& records);

  // Whether the last scan gave every component instance its own symbol.
  PerInstanceMode Mode() const { return perInstance; }

 private:
  // Driver (schematic_reader.cpp).
  void StartScan(SchematicRecords& target);
  void ScanInput();
  bool CheckHeader();
  void ReadVersion();
  std::string VersionQuestion() const;
  void RecordLoop();
  void DispatchRecord();
  void FinishScan();
  bool InputExhausted() const;

  // Sheet and Size (sheet_records.cpp).
  void TangoEsq_tksheet();
  void TangoEsq_tksize();

  // Wires, buses, junctions, notes and module frames (wire_records.cpp).
  void TangoEsq_tkline();
  void TangoEsq_tkwire();
  void TangoEsq_tkbus();
  void TangoEsq_tkjunc();
  void TangoEsq_tktext();
  void TangoEsq_tkmodule();
  void ReadWireLine(WireKind kind, std::int32_t* countWhenRead);
  SheetPoint NextSheetPoint();

  // Parts, attributes and labels (part_records.cpp).
  void TangoEsq_tkpart();
  void ReadPartHeader();
  void ReadPartBody();
  void TangoEsq_tkattr();
  void ReadPartAttributes();
  void ReadWireLabel();
  void guardar();

  // Symbol capture (symbol_capture.cpp).
  void TangoEsq_tkpin();
  void ReadPinName();
  void TangoEsq_tkpindes();
  void checar_carga();
  void guardar_pin();
  void ReadSymbolLine();
  void TangoEsq_tkpoly();
  void TangoEsq_tkrectan();
  void TangoEsq_tkarc();
  void guardar_comp(std::unique_ptr<Tcomponente> component);
  void MakeRelativeAndMirror(std::int32_t& x, std::int32_t& y) const;
  SymbolPoint NextSymbolPoint();

  ReadContext run;
  const LanguageTable& texts;

  // The scan in progress: its records, the scanner and the input with its closing NUL.
  SchematicRecords* records = nullptr;
  std::unique_ptr<TmwTangoLex> lexer;
  std::string inputStream;
  std::size_t inputLength = 0;
  std::string headerText;

  PerInstanceMode perInstance = PerInstanceMode::shared;
  std::int32_t instanceCounter = 0;
  std::unique_ptr<Tcomponente> currentComponent;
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

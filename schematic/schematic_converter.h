#pragma once

// The schematic converter: scans a Tango schematic record by record and
// writes the KiCad schematic (state.schematicOut) and its symbol library
// (state.libraryOut).
#include <cstdint>
#include <memory>
#include <string>

#include "conversion_state.h"
#include "language_table.h"
#include "symbol_list.h"
#include "tango_lexer.h"
#include "tcomponente.h"

namespace solvane {

// The pin being read, from its Pin record until a later record stores it.
// Name and number outlive the pin: a pin without its own name record repeats
// the name of the pin before it.
struct PendingPin {
  std::int32_t pinX = 0;
  std::int32_t pinY = 0;
  std::int32_t pinLength = 0;
  std::string pinName;
  std::string pinNumber;
  char pinOrientation = 'L';  // R, L, U or D
  std::string pinType;        // "P", or "W N" for a hidden power input
};

class SchematicConverter {
 public:
  SchematicConverter(ConversionState& state, const LanguageTable& texts);
  ~SchematicConverter();
  SchematicConverter(const SchematicConverter&) = delete;
  SchematicConverter& operator=(const SchematicConverter&) = delete;

  // The schematic scan. Reads state.inputs (schematicFile, projectName,
  // perInstanceSymbols) and writes state.schematicOut and state.libraryOut.
  // Errors propagate as ConversionError with the file and line attached.
  void varrer_esq();

  // "V1.20" when the last scan gave every component instance its own symbol.
  const std::string& VersionMark() const { return versionMark; }
  // The library symbols of the last scan, in the order they were first met.
  const SymbolList& Symbols() const { return symbolList; }

 private:
  // Driver (schematic_converter.cpp).
  void StartScan();
  void ScanInput();
  bool CheckHeader();
  void ReadVersion();
  std::string VersionQuestion() const;
  void RecordLoop();
  void DispatchRecord();
  void FinishScan(bool afterError);
  bool InputExhausted() const;

  // Sheet and header (sheet_header.cpp).
  void TangoEsq_tksheet();
  void TangoEsq_tksize();
  void schema_cabecalho();

  // Wires, buses, junctions, notes and module frames (wire_records.cpp).
  void TangoEsq_tkline();
  void TangoEsq_tkwire();
  void TangoEsq_tkbus();
  void TangoEsq_tkjunc();
  void TangoEsq_tktext();
  void TangoEsq_tkmodule();
  void ReadWireLine(const char* kindLine, std::int32_t* countWhenRead);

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
  void TransformSymbolPoint(std::int32_t& x, std::int32_t& y) const;
  void ReadSymbolPoint(std::int32_t& x, std::int32_t& y);

  // Library (library_writer.cpp).
  void gerar_lib();

  ConversionState& state;
  const LanguageTable& texts;

  // The scan in progress: scanner and the input with its closing NUL.
  std::unique_ptr<TmwTangoLex> lexer;
  std::string inputStream;
  std::size_t inputLength = 0;
  std::string headerText;

  std::string versionMark;
  SymbolList symbolList;
  std::int32_t instanceCounter = 0;
  std::unique_ptr<Tcomponente> currentComponent;
  bool inPart = false;
  std::int64_t partStartLine = 0;  // where the Part being read began, for messages
  std::int32_t partOriginX = 0;
  std::int32_t partOriginY = 0;
  PendingPin pendingPin;
  bool pinPending = false;
  bool labelPending = false;

  // The last Sheet record's description; kept from one conversion to the next.
  std::int32_t sheetWidth = 0;
  std::int32_t sheetHeight = 0;
  std::string paperName;
};

}  // namespace solvane

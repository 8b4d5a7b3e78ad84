#pragma once

// The conversion object that the front ends drive: it owns the state of both
// converters, the language texts and the layer mapping, and runs "Converter"
// and "Salvar".
#include <span>
#include <string>
#include <string_view>

#include "conversion_state.h"
#include "language_table.h"
#include "layer_mapping.h"
#include "pcb_converter.h"
#include "save.h"
#include "schematic_converter.h"

namespace solvane {

// The views of the state each converter writes into.
inline SchematicViews SchematicViewsOf(ConversionState& state) { return {state.schematicOut, state.libraryOut}; }
inline pcb::BoardViews BoardViewsOf(ConversionState& state) {
  return {state.boardOut, state.moduleOut, state.netlistOut, state.linkOut};
}

class Conversion {
 public:
  explicit Conversion(ConversionHost& host);
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  ConversionState& state();
  LanguageTable& texts();
  LayerMapping& layers();
  SchematicConverter& schematic();
  PcbConverter& pcb();

  // "Converter": zero the counters, clear the six views, convert the schematic
  // (project name not empty), then the PCB (PCB name not empty), then build
  // the report. An error escapes as ConversionError after the views got what
  // was written; what runs after it follows the run's error rules (see
  // RunConversion). When it returns normally the report is complete and the
  // window brings its tab to the front.
  void Convert();

  // True when the last run ended without an error: only then is there a
  // whole result to save. A run that stopped on an error (an unrecognised
  // file included) leaves it false until a run succeeds.
  bool saveEnabled() const { return saveEnabled_; }

  // "Salvar": the project file, .sch and .lib (project name not empty), then
  // the PCB files (PCB name not empty), from the lists as they stand, and
  // after them, when inputs.writeKicadPcb is set, the .kicad_pcb board made
  // from the PCB conversion's records (KicadPcbPath); when
  // inputs.writeKicadProject is set, the KiCad 6 project made from both
  // conversions' records (KicadProjectFiles, in place of that board); and the
  // `extras`' files. All of them go into one SavePlan, checked once
  // (SavePlan::Check) and committed once.
  // `edits` are the views as the user left them (UTF-8).
  // Nothing is written, and ConversionError says why, when: an edit holds a character
  // Windows-1252 cannot encode (see TakeEditedViews); an output would replace
  // an input or another output (CheckOutputsSpareInputs); or any file cannot be written ("Cannot
  // create file <path>: <reason>"). Every file is replaced or none is.
  // The result lists the files written, so the window can confirm each group
  // (SchematicSavedText, PcbSavedText).
  SaveResult Save(std::span<const EditedView> edits = {}, const SaveExtras& extras = {});

 private:
  ConversionState state_;
  LanguageTable texts_;
  LayerMapping layers_;
  SchematicConverter schematic_;
  PcbConverter pcb_;
  bool saveEnabled_ = false;
};

// The text of an error box: the message with "." appended when its last
// character comes after "." in the code table.
std::string ErrorBoxText(std::string_view message);

}  // namespace solvane

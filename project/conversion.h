#pragma once

// Contract of the conversion object that the front ends drive. The
// implementation may add members; these are the ones the front ends use.
#include "conversion_state.h"
#include "language_table.h"
#include "layer_mapping.h"
#include "pcb_converter.h"
#include "schematic_converter.h"

namespace solvane {

class Conversion {
 public:
  explicit Conversion(ConversionHost& host);
  ~Conversion();

  ConversionState& state();
  LanguageTable& texts();
  LayerMapping& layers();
  SchematicConverter& schematic();
  PcbConverter& pcb();

  // "Converter": zero the counters, clear the six views, convert the schematic
  // (project name not empty), then the PCB (PCB name not empty), then build
  // the report. An error escapes as ConversionError after the views got what
  // was written; what runs after it follows the run's error rules.
  void B_convClick();

  // "Salvar": the project file, .sch and .lib (project name not empty), then
  // the PCB files (PCB name not empty), from the lists as they stand (edits
  // included). Stops at the first file that cannot be written with
  // ConversionError "Cannot create file <path>".
  void Button2Click();
};

}  // namespace solvane

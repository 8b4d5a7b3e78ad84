#pragma once

// The conversion object that the front ends drive: it holds the user's
// choices, the language texts and the layer mapping, runs "Converter" and
// "Salvar", and keeps the last run's result, which the window shows and the
// save writes.
#include <span>
#include <string>
#include <string_view>

#include "conversion_run.h"
#include "language_table.h"
#include "layer_mapping.h"
#include "save.h"
#include "schematic_converter.h"

namespace solvane {

class Conversion {
 public:
  explicit Conversion(ConversionHost& host);
  ~Conversion();
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // What the user chose; read by the next "Converter" and "Salvar".
  ConversionInputs& inputs() { return inputs_; }
  const ConversionInputs& inputs() const { return inputs_; }
  LanguageTable& texts() { return texts_; }
  LayerMapping& layers() { return layers_; }
  // The last run's records, files and report.
  ConversionResult& result() { return result_; }
  const ConversionResult& result() const { return result_; }

  // "Converter": a new result in place of the last one (RunConversion):
  // convert the schematic (project name not empty), then the PCB (PCB name
  // not empty), then build the report. The run's error escapes, as
  // ConversionError for one the conversion found, after the result got what
  // was written; the report then stays the one shown before. When it returns
  // normally the report is complete and the window brings its tab to the
  // front.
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
  // `edits` are the views as the user left them (UTF-8); the result takes them.
  // Nothing is written, and ConversionError says why, when: an edit holds a character
  // Windows-1252 cannot encode (see TakeEditedViews); an output would replace
  // an input or another output (CheckOutputsSpareInputs); or any file cannot be written ("Cannot
  // create file <path>: <reason>"). Every file is replaced or none is.
  // The result lists the files written, so the window can confirm each group
  // (SchematicSavedText, PcbSavedText).
  SaveResult Save(std::span<const EditedView> edits = {}, const SaveExtras& extras = {});

 private:
  ConversionHost& host_;
  ConversionInputs inputs_;
  LanguageTable texts_;
  LayerMapping layers_;
  // Kept from one run to the next, as the Tango files' own order of reading
  // wants: the extent the last Board or Size record set, and the schematic
  // reader's sheet description and pending wire label.
  Extent extent_;
  SchematicConverter schematic_{texts_};
  ConversionResult result_;
  bool saveEnabled_ = false;
};

// The text of an error box: the message with "." appended when its last
// character comes after "." in the code table.
std::string ErrorBoxText(std::string_view message);

}  // namespace solvane

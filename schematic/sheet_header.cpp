// Sheet and Size records, and the schematic header the Size record writes.
#include "conversion_host.h"
#include "coordinate_map.h"
#include "file_names.h"
#include "schematic_converter.h"
#include "schematic_tables.h"
#include "tango_fields.h"
#include "text_file.h"

namespace solvane {

// Sheet <unused> <unused> <width> <height> <paper code>: remembered for the
// header that the next Size record writes.
void SchematicConverter::TangoEsq_tksheet() {
  NextNumberValue(*lexer);
  NextNumberValue(*lexer);
  sheetWidth = NextNumberValue(*lexer);
  sheetHeight = NextNumberValue(*lexer);
  paperName = PaperName(NextNumberValue(*lexer));
}

// Size <x1> <y1> <x2> <y2>: the extent every later coordinate maps against.
void SchematicConverter::TangoEsq_tksize() {
  state.extent.x1 = NextNumberValue(*lexer);
  state.extent.y1 = NextNumberValue(*lexer);
  state.extent.x2 = NextNumberValue(*lexer);
  state.extent.y2 = NextNumberValue(*lexer);
  schema_cabecalho();
}

void SchematicConverter::schema_cabecalho() {
  OutputLineList& out = state.schematicOut;
  out.ReplaceFirst("EESchema Schematic File Version 1");
  out.Append("LIBS:./" + WithoutLineBreaks(PathText(NameWithoutExtension(state.inputs.projectName))) + ".lib");
  out.Append("EELAYER 23  0");
  out.Append("EELAYER END");
  out.Append("$Descr " + paperName + " " + IntText(sheetWidth) + " " + IntText(sheetHeight));
  out.Append("Sheet 1 1");
  out.Append("Title \"Teste Convert\"");
  out.Append("Date \"" + WithoutLineBreaks(FormatDayMonthYear(state.host.Now(), state.host)) + "\"");
  out.Append("Rev \"0.1\"");
  out.Append("Comp \"Vastrel\"");
  out.Append("Comment1 \"\"");
  out.Append("Comment2 \"\"");
  out.Append("Comment3 \"" + WithoutLineBreaks(PathText(state.inputs.schematicFile)) + "\"");
  out.Append("Comment4 \"Convertido por Solvane.exe v 0.87 beta\"");
  out.Append("$EndDescr");
}

}  // namespace solvane

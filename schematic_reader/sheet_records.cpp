// Sheet and Size records: the paper, the extent, and the header a Size record
// puts on the sheet.
#include "file_names.h"
#include "schematic_reader.h"
#include "schematic_tables.h"
#include "tango_fields.h"
#include "text_file.h"

namespace solvane {

// Sheet <unused> <unused> <width> <height> <paper code>: remembered for the
// header that the next Size record writes.
void SchematicReader::ReadSheetRecord() {
  NextNumberValue(*lexer);
  NextNumberValue(*lexer);
  sheetWidth = NextNumberValue(*lexer);
  sheetHeight = NextNumberValue(*lexer);
  paperName = PaperName(NextNumberValue(*lexer));
}

// Size <x1> <y1> <x2> <y2>: the extent every later coordinate maps against,
// and a header in the schematic.
void SchematicReader::ReadSizeRecord() {
  run->extent.x1 = NextNumberValue(*lexer);
  run->extent.y1 = NextNumberValue(*lexer);
  run->extent.x2 = NextNumberValue(*lexer);
  run->extent.y2 = NextNumberValue(*lexer);
  SheetHeader header;
  header.paperName = paperName;
  header.width = sheetWidth;
  header.height = sheetHeight;
  header.libraryName = WithoutLineBreaks(PathText(NameWithoutExtension(run->inputs.projectName)));
  header.date = run->host.Now();
  header.sourceFile = WithoutLineBreaks(PathText(run->inputs.schematicFile));
  records->items.emplace_back(std::move(header));
}

}  // namespace solvane

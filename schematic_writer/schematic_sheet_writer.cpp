/*
 * Turns the sheet items of a scan into legacy schematic lines, visited in stored order. A
 * SheetHeader goes to WriteSheetHeader, which replaces the output's first line and appends the
 * descriptor block. Every other item goes to the AppendItem overload for its type. Coordinates are
 * written as stored, already in the sheet frame. EndSchematic writes the closing line separately,
 * so WriteSchematic alone leaves the file unclosed.
 */
#include "schematic_sheet_writer.h"

#include <string_view>
#include <type_traits>

#include "label_places.h"
#include "transform_lines.h"

namespace solvane {

namespace {

constexpr std::string_view kCoordinateIndent = "       ";  // seven blanks
// This is the shared tail of both field lines of a component, written after each field's x and y.
constexpr std::string_view kFieldTail = "  60 0000 L C";

// The kind line of a wire and its seven-blank coordinate line.
void AppendWire(OutputLineList& out, std::string_view kindLine, SheetPoint from, SheetPoint to) {
  out.Append(kindLine);
  out.AppendJoined(kCoordinateIndent, from.x.value, ' ', from.y.value, ' ', to.x.value, ' ', to.y.value);
}

void AppendItem(OutputLineList& out, const SheetWire& wire) {
  // Any kind other than bus is written as an ordinary wire.
  AppendWire(out, wire.kind == WireKind::bus ? "Wire Bus Line" : "Wire Wire Line", wire.from, wire.to);
}

void AppendItem(OutputLineList& out, const SheetJunction& junction) {
  out.AppendJoined("Connection ~ ", junction.at.x.value, ' ', junction.at.y.value);
}

// A note of size 60, unturned.
void AppendItem(OutputLineList& out, const SheetNote& note) {
  out.AppendJoined("Text Notes ", note.at.x.value, ' ', note.at.y.value, " 0 60 ~");
  out.Append(note.text);
}

void AppendItem(OutputLineList& out, const SheetLabel& label) {
  // The label's line uses the point from layout::LegacyLabelPoint, not a stored point of its own.
  const SheetPoint at = layout::LegacyLabelPoint(label);
  out.AppendJoined("Text Label ", at.x.value, ' ', at.y.value, " 0 60 ~");
  out.Append(label.text);
}

// The frame as four wires, clockwise from the first corner.
void AppendItem(OutputLineList& out, const ModuleFrame& frame) {
  const SheetCoordinate a = frame.corner1.x, b = frame.corner1.y;
  const SheetCoordinate c = frame.corner2.x, d = frame.corner2.y;
  // For corners (500, 500) and (1500, 900), the wires run to (1500, 500), then (1500, 900), then
  // (500, 900), and back to (500, 500).
  AppendWire(out, "Wire Wire Line", {a, b}, {c, b});
  AppendWire(out, "Wire Wire Line", {c, b}, {c, d});
  AppendWire(out, "Wire Wire Line", {c, d}, {a, d});
  AppendWire(out, "Wire Wire Line", {a, d}, {a, b});
}

void AppendItem(OutputLineList& out, const ComponentPlacement& part) {
  const SheetPoint origin = part.origin;
  out.Append("$Comp");
  out.AppendJoined("L ", part.typeName, ' ', part.reference);
  // KiCad reads "U <unit> <convert> <time stamp>": the unit placed, and the
  // body style 1 (convert 0 is repaired with a notice on loading).
  out.AppendJoined("U ", part.unit, " 1 4329E6FD");
  out.AppendJoined("P ", origin.x.value, ' ', origin.y.value);
  out.AppendJoined("F 0 \"", part.reference, "\" H ", part.referenceField.x.value, ' ',
                   part.referenceField.y.value, kFieldTail);
  out.AppendJoined("F 1 \"", part.shownValue, "\" H ", part.valueField.x.value, ' ', part.valueField.y.value,
                   kFieldTail);
  // This second position line repeats the unit and origin of the "U" and "P" lines.
  out.AppendJoined("      ", part.unit, ' ', origin.x.value, ' ', origin.y.value);
  // A mirror code outside 0-3 gives no matrix line, so $EndComp follows the position line
  // directly.
  if (const auto matrix = OrientationMatrixLine(part.rotation, static_cast<std::int32_t>(part.mirror))) {
    out.Append(*matrix);
  }
  out.Append("$EndComp");
}

}  // namespace

std::string SheetDateText(const SheetHeader& header, ConversionHost& host) {
  std::string date = FormatDayMonthYear(header.date, host);
  std::erase_if(date, [](char c) { return c == '\r' || c == '\n'; });  // no line may break in two
  return date;
}

void WriteSheetHeader(const SheetHeader& header, ConversionHost& host, OutputLineList& out) {
  // If a second header item appeared, it would replace the first line again and append a second
  // descriptor block.
  out.ReplaceFirst("EESchema Schematic File Version 1");
  out.AppendJoined("LIBS:./", header.libraryName, ".lib");
  out.Append("EELAYER 23  0");
  out.Append("EELAYER END");
  out.AppendJoined("$Descr ", header.paperName, ' ', header.width, ' ', header.height);
  out.Append("Sheet 1 1");
  out.AppendJoined("Title \"", TitleBlockTexts::title, "\"");
  out.AppendJoined("Date \"", SheetDateText(header, host), "\"");
  out.AppendJoined("Rev \"", TitleBlockTexts::revision, "\"");
  out.AppendJoined("Comp \"", TitleBlockTexts::company, "\"");
  out.Append("Comment1 \"\"");
  out.Append("Comment2 \"\"");
  // The source file name sits in Comment3; Comment1 and Comment2 stay empty.
  out.AppendJoined("Comment3 \"", header.sourceFile, "\"");
  out.AppendJoined("Comment4 \"", TitleBlockTexts::convertedBy, "\"");
  out.Append("$EndDescr");
}

void WriteSchematic(const SchematicRecords& records, ConversionHost& host, OutputLineList& out) {
  // About what the items take (a wire two lines of some 25 bytes, a component
  // ten lines): the buffer then grows about once.
  out.Reserve(records.items.size() * 64);
  for (const SheetItem& item : records.items) {
    std::visit(
        [&](const auto& record) {
          // The header is the only item that needs the host, for its date, so it is split off at
          // compile time.
          if constexpr (std::is_same_v<std::decay_t<decltype(record)>, SheetHeader>) {
            WriteSheetHeader(record, host, out);
          } else {
            AppendItem(out, record);
          }
        },
        item);
  }
}

// This line is not written by WriteSchematic, so each caller must add it last.
void EndSchematic(OutputLineList& out) { out.Append("$EndSCHEMATC"); }

}  // namespace solvane

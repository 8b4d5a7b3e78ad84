#pragma once

// Small Tango schematics for the sheet's layout and connectivity: parts
// whose pins connect at known points, power symbols and the records between
// them, converted by the schematic reader (schematic_run.h). Sheet points:
// MapX(x) = x + 500, MapY(y) = 8100 - y.
#include <string>

#include "schematic_run.h"

namespace solvane::testing {

inline std::string Number(int value) { return std::to_string(value); }

// A part's Attr record.
inline std::string Attribute(const std::string& name, const std::string& text, int x, int y) {
  return "Attr \"" + name + "\" \"" + text + "\" " + Number(x) + " " + Number(y) + " 0 0 0\r\n";
}

// A pin whose connecting end is (x2, y2) on a horizontal pin from (x1, y1).
inline std::string Pin(int x1, int y1, int x2, int y2, const std::string& name, const std::string& number,
                       bool hiddenPower = false) {
  const int direction = x2 < x1 ? 1 : x2 > x1 ? 0 : y2 > y1 ? 3 : 2;
  return "Pin " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2) + " " +
         (hiddenPower ? "7 " : "0 ") + Number(direction) + " 0 0 0 0 " + (hiddenPower ? "1" : "0") +
         " 0\r\nAttr 0 \"" + name + "\" 0 0 0 0 3\r\nPindes \"" + number + "\" 0 0 0 0 3\r\n";
}

// A resistor at (x, y): pin 1 connects at (x - 200, y), pin 2 at (x + 200, y)
// (placed unturned); TYPE below it, DESIGNATOR above it.
inline std::string Resistor(const std::string& reference, int x, int y, int rotation = 0, int mirror = 0) {
  return PartLine(x, y, rotation, mirror) + Attribute("TYPE", "RES", x - 100, y - 150) +
         Attribute("DESIGNATOR", reference, x - 100, y + 100) + "Rectan " + Number(x - 100) + " " + Number(y - 40) +
         " " + Number(x + 100) + " " + Number(y + 40) + " 0\r\n" + Pin(x - 100, y, x - 200, y, "~", "1") +
         Pin(x + 100, y, x + 200, y, "~", "2") + "Partend\r\n";
}

// A power symbol of type `type` whose hidden power-input pin, named `pin`,
// connects at (x, y); the symbol stands 100 below it.
inline std::string Power(const std::string& type, const std::string& pin, int x, int y) {
  return PartLine(x, y - 100) + Attribute("TYPE", type, x - 50, y - 300) + "Line " + Number(x - 100) + " " +
         Number(y - 100) + " " + Number(x + 100) + " " + Number(y - 100) + " 1\r\n" +
         Pin(x, y - 100, x, y, pin, "1", true) + "Partend\r\n";
}

inline std::string WireLine(int x1, int y1, int x2, int y2) {
  return "Wire " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2) + " 0\r\n";
}

inline std::string Label(const std::string& text, int x, int y) { return Attribute("NAME", text, x, y); }

inline std::string Junction(int x, int y) { return "Junc " + Number(x) + " " + Number(y) + "\r\n"; }

}  // namespace solvane::testing

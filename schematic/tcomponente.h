#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace solvane {

// One placed component, read from a Part record and its body. The first
// instance of a type becomes that type's library symbol; later instances only
// lend it the drawing and pins of units it has not seen yet.
struct Tcomponente {
  std::string typeName;      // the TYPE text, plus the instance suffix in per-instance mode
  std::string typeX = "0";   // first number after the TYPE texts, as read
  std::string typeY = "0";   // second number after them
  std::string reference;     // the DESIGNATOR text, such as U3
  std::string referenceY = "0";  // second number after the DESIGNATOR texts
  std::int32_t originX = 0;  // the part's reference point
  std::int32_t originY = 0;
  std::int32_t rotation = 0;  // degrees; only 90, 180 and 270 turn anything
  std::string value;          // the VALUE text
  std::int32_t mirror = 0;    // 0 none, 1 left-right, 2 top-bottom, 3 both
  std::int32_t unit = 0;      // the gate of the package this instance shows
  std::vector<std::string> units;  // units already merged into this symbol
  std::int32_t pinNumberCode = 3;  // 3: pin numbers shown
  std::int32_t pinNameCode = 3;    // 3: pin names shown
  std::int32_t unitCount = 1;      // gates in the package
  std::vector<std::string> drawing;  // library P, S and A lines
  std::vector<std::string> pins;     // library X lines

  bool HasUnit(const std::string& unitText) const { return unitIndex_.count(unitText) != 0; }
  void AddUnit(std::string unitText) {
    unitIndex_.insert(unitText);
    units.push_back(std::move(unitText));
  }

 private:
  // The same units as `units`, for a constant-time test however many there are.
  std::unordered_set<std::string> unitIndex_;
};

}  // namespace solvane

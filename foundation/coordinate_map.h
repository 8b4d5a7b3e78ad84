#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvane {

// The four numbers of the last Tango Size (schematic) or Board (PCB) record,
// in record order. They outlive a conversion: a file without its own Size or
// Board record is mapped with the extent left by the previous one.
struct Extent {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
};

// Output X: the drawing's left edge lands at 500.
std::int32_t MapXValue(std::int64_t value, const Extent& extent);
// Output Y: the axis is reversed about the drawing's bottom edge, shifted to 500.
std::int32_t MapYValue(std::int64_t value, const Extent& extent);

// Rotates (x, y) about the origin by exactly 90, 180 or 270 degrees; any other
// angle leaves the point as it is.
void RotateQuarter(std::int32_t& x, std::int32_t& y, std::int32_t angle);

// Narrows a result of coordinate arithmetic to 32 bits. Tango files hold 32-bit
// numbers, but sums and differences of them may not fit: rather than wrap, the
// conversion stops with "<what> <value> is out of the 32-bit range".
std::int32_t CheckedInt32(std::int64_t value, std::string_view what = "Coordinate");

// Plain decimal text of an integer: "-" when negative, no leading zeros.
std::string IntText(std::int64_t value);
void AppendInt(std::string& out, std::int64_t value);

}  // namespace solvane

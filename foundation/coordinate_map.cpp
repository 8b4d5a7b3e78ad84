/*
 * Maps Tango coordinates into the output frame and narrows 64-bit coordinate arithmetic back to 32
 * bits, stopping the conversion with ConversionError rather than letting a result wrap.
 */
#include "coordinate_map.h"

#include <charconv>
#include <limits>

#include "conversion_error.h"
#include "output_line_list.h"

namespace solvane {

std::int32_t CheckedInt32(std::int64_t value, std::string_view what) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    std::string message(what);
    message += " ";
    message += IntText(value);
    message += " is out of the 32-bit range";
    throw ConversionError(message);
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t MapXValue(std::int64_t value, const Extent& extent) {
  // The sum is done in 64 bits and only the final result is range-checked; with extent.x1 = 1000,
  // value 1200 gives 1200 + 500 - 1000 = 700.
  return CheckedInt32(value + 500 - extent.x1);
}

std::int32_t MapYValue(std::int64_t value, const Extent& extent) {
  // With extent.y2 = 8000, value 7500 gives 1000 and value 7000 gives 1500, so a larger Tango Y
  // lands lower.
  return CheckedInt32(std::int64_t{extent.y2} - value + 500);
}

void RotateQuarter(std::int32_t& x, std::int32_t& y, std::int32_t angle) {
  const std::int64_t px = x;
  const std::int64_t py = y;
  switch (angle) {
    case 90:
      x = CheckedInt32(py);
      y = CheckedInt32(-px);
      break;
    case 180:
      // Negating INT32_MIN overflows 32 bits, which is why the point is widened to px and py
      // before any sign change.
      x = CheckedInt32(-px);
      y = CheckedInt32(-py);
      break;
    case 270:
      x = CheckedInt32(-py);
      y = CheckedInt32(px);
      break;
    default:
      break;
  }
}

void AppendInt(std::string& out, std::int64_t value) { AppendPiece(out, value); }

std::string IntText(std::int64_t value) {
  std::string text;
  AppendInt(text, value);
  return text;
}

}  // namespace solvane

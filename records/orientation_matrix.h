#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace solvane {

// The KiCad transform line of a placed component ("      1 0 0 -1" for an
// unturned one), by rotation and mirror; nothing for a mirror outside 0-3.
// Rotations other than 90, 180 and 270 use the row of rotation 0.
struct MatrixRow {
  std::int32_t rotation;  // 90, 180, 270; 0 for "any other value"
  std::array<std::string_view, 4> byMirror;
};
std::span<const MatrixRow> MatrixRows();
std::optional<std::string_view> OrientationMatrixLine(std::int32_t rotation, std::int32_t mirror);

}  // namespace solvane

namespace solvane {

// The same transform as numbers: a point (x, y) of the symbol's own frame
// (Y up) lands at origin + (xx*x + xy*y, yx*x + yy*y) on the sheet (Y down).
struct OrientationMatrix {
  std::int32_t xx = 1;
  std::int32_t xy = 0;
  std::int32_t yx = 0;
  std::int32_t yy = -1;
};
// Read from the line the .sch gets, so that a preview places a part exactly
// as KiCad will; nothing for a mirror outside 0-3.
std::optional<OrientationMatrix> OrientationMatrixOf(std::int32_t rotation, std::int32_t mirror);

}  // namespace solvane

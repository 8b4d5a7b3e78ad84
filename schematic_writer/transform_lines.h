#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace solvane {

// The transform line of a placed component in the legacy .sch
// ("      1 0 0 -1" for an unturned one), by rotation and mirror; nothing for a
// mirror outside 0-3. Rotations other than 90, 180 and 270 use the row of
// rotation 0. The same transforms as numbers are layout::LegacyMatrix.
struct MatrixRow {
  std::int32_t rotation;  // 90, 180, 270; 0 for "any other value"
  std::array<std::string_view, 4> byMirror;
};
std::span<const MatrixRow> MatrixRows();
std::optional<std::string_view> OrientationMatrixLine(std::int32_t rotation, std::int32_t mirror);

}  // namespace solvane

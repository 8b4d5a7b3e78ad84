#include "transform_lines.h"

namespace solvane {
namespace {

// Six leading blanks on every line, seven on the two of rotation 180 whose
// first number is 1 (as KiCad's own files have them).
constexpr MatrixRow kMatrixRows[] = {
    {90, {"      0 -1 -1 0", "      0 -1 1 0", "      0 1 -1 0", "      0 1 1 0"}},
    {180, {"      -1 0 0 1", "       1 0 0 1", "      -1 0 0 -1", "       1 0 0 -1"}},
    {270, {"      0 1 1 0", "      0 1 -1 0", "      0 -1 1 0", "      0 -1 -1 0"}},
    {0, {"      1 0 0 -1", "      -1 0 0 -1", "      1 0 0 1", "      -1 0 0 1"}},
};

}  // namespace

std::span<const MatrixRow> MatrixRows() { return kMatrixRows; }

std::optional<std::string_view> OrientationMatrixLine(std::int32_t rotation, std::int32_t mirror) {
  if (mirror < 0 || mirror > 3) return std::nullopt;
  const MatrixRow* chosen = &kMatrixRows[std::size(kMatrixRows) - 1];
  for (const MatrixRow& row : kMatrixRows) {
    if (row.rotation != 0 && row.rotation == rotation) chosen = &row;
  }
  return chosen->byMirror[static_cast<std::size_t>(mirror)];
}

}  // namespace solvane

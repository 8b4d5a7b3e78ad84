#pragma once

// A placed symbol's rotation and mirror. The legacy .sch gives a transform
// matrix; the .kicad_sch gives an angle and at most one mirror axis, which
// KiCad turns back into a matrix when it reads the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "library_symbol.h"

namespace solvane::layout {

// KiCad's TRANSFORM: a symbol point (x, y) goes to (x1*x + y1*y, x2*x + y2*y).
struct SymbolTransform {
  std::int32_t x1 = 1;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = -1;  // KiCad 6's default: the library's Y axis points up

  friend constexpr bool operator==(const SymbolTransform&, const SymbolTransform&) = default;
};

enum class MirrorAxis : std::int8_t { none, x, y };

// What "(at x y <angle>)" and "(mirror <axis>)" say.
struct SymbolOrientation {
  std::int32_t angle = 0;  // 0, 90, 180 or 270
  MirrorAxis mirror = MirrorAxis::none;

  friend constexpr bool operator==(const SymbolOrientation&, const SymbolOrientation&) = default;
};

// The transform the legacy .sch gives a component by its rotation and mirror
// code (its matrix line, in the order KiCad's legacy loader reads the four
// numbers): rotations other than 90, 180 and 270 take rotation 0's; nothing
// for a mirror code outside 0-3, for which the .sch writes no matrix.
std::optional<SymbolTransform> LegacyMatrix(std::int32_t rotation, std::int32_t mirror);
// That transform, or KiCad's default when the legacy file writes none.
SymbolTransform LegacyTransform(std::int32_t rotation, Mirror mirror);

// The transform KiCad 6 builds when it reads the orientation: the angle's
// matrix, then the mirror applied as SCH_SYMBOL::SetOrientation does.
SymbolTransform KicadTransform(SymbolOrientation orientation);

// The orientations in the order SCH_SYMBOL::GetOrientation tries them.
std::span<const SymbolOrientation> CandidateOrientations();

// The first candidate whose KiCad transform equals `transform`.
SymbolOrientation OrientationOf(SymbolTransform transform);

// "x" or "y".
std::string_view MirrorAxisName(MirrorAxis axis);

}  // namespace solvane::layout

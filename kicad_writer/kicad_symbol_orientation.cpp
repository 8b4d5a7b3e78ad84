#include "kicad_symbol_orientation.h"

#include "orientation_matrix.h"

namespace solvane::kicad {
namespace {

// SCH_SEXPR_PARSER::parseSchematicSymbol: the matrix of each angle.
struct AngleTransform {
  std::int32_t angle;
  SymbolTransform transform;
};
constexpr AngleTransform kAngleTransforms[] = {
    {0, {1, 0, 0, -1}},
    {90, {0, -1, -1, 0}},
    {180, {-1, 0, 0, 1}},
    {270, {0, 1, 1, 0}},
};

// SCH_SYMBOL::SetOrientation: the incremental mirrors.
constexpr SymbolTransform kMirrorX{1, 0, 0, -1};
constexpr SymbolTransform kMirrorY{-1, 0, 0, 1};

// SCH_SYMBOL::GetOrientation's list: no mirror, mirror X (not at 180),
// mirror Y.
constexpr SymbolOrientation kCandidates[] = {
    {0, MirrorAxis::none}, {90, MirrorAxis::none}, {180, MirrorAxis::none}, {270, MirrorAxis::none},
    {0, MirrorAxis::x},    {90, MirrorAxis::x},    {270, MirrorAxis::x},    {0, MirrorAxis::y},
    {90, MirrorAxis::y},   {180, MirrorAxis::y},   {270, MirrorAxis::y},
};

// The product SCH_SYMBOL::SetOrientation forms: the old transform modified by `step`.
constexpr SymbolTransform Then(const SymbolTransform& m, const SymbolTransform& step) {
  return {m.x1 * step.x1 + m.x2 * step.y1, m.y1 * step.x1 + m.y2 * step.y1, m.x1 * step.x2 + m.x2 * step.y2,
          m.y1 * step.x2 + m.y2 * step.y2};
}

}  // namespace

SymbolTransform LegacyTransform(std::int32_t rotation, Mirror mirror) {
  // The legacy line's four numbers, in the order KiCad's legacy loader reads them.
  const auto matrix = OrientationMatrixOf(rotation, static_cast<std::int32_t>(mirror));
  if (!matrix) return SymbolTransform{};
  return {matrix->xx, matrix->xy, matrix->yx, matrix->yy};
}

SymbolTransform KicadTransform(SymbolOrientation orientation) {
  SymbolTransform transform;
  for (const AngleTransform& row : kAngleTransforms) {
    if (row.angle == orientation.angle) transform = row.transform;
  }
  switch (orientation.mirror) {
    case MirrorAxis::none: return transform;
    case MirrorAxis::x: return Then(transform, kMirrorX);
    case MirrorAxis::y: return Then(transform, kMirrorY);
  }
  return transform;
}

std::span<const SymbolOrientation> CandidateOrientations() { return kCandidates; }

SymbolOrientation OrientationOf(SymbolTransform transform) {
  for (const SymbolOrientation& candidate : kCandidates) {
    if (KicadTransform(candidate) == transform) return candidate;
  }
  return {};
}

std::string_view MirrorAxisName(MirrorAxis axis) { return axis == MirrorAxis::y ? "y" : "x"; }

}  // namespace solvane::kicad

/*
 * Converts between the legacy .sch transform, given by a rotation and a mirror code, and the
 * .kicad_sch angle with an optional mirror axis. LegacyMatrix looks the transform up in a fixed
 * table. KicadTransform rebuilds the matrix from an angle and axis as KiCad does. OrientationOf
 * searches the candidate list for the orientation whose rebuilt matrix equals a given one, so a
 * legacy transform can be written in the newer form.
 */
#include "symbol_orientation.h"

namespace solvane::layout {
namespace {

// The legacy .sch's transform of each rotation, by mirror code 0-3.
struct LegacyRow {
  std::int32_t rotation;  // 90, 180, 270; 0 for any other rotation
  SymbolTransform byMirror[4];
};
// The rotation-0 row must stay last: LegacyMatrix starts from the final row and replaces it only
// with a row whose non-zero rotation matches.
constexpr LegacyRow kLegacyRows[] = {
    {90, {{0, -1, -1, 0}, {0, -1, 1, 0}, {0, 1, -1, 0}, {0, 1, 1, 0}}},
    {180, {{-1, 0, 0, 1}, {1, 0, 0, 1}, {-1, 0, 0, -1}, {1, 0, 0, -1}}},
    {270, {{0, 1, 1, 0}, {0, 1, -1, 0}, {0, -1, 1, 0}, {0, -1, -1, 0}}},
    {0, {{1, 0, 0, -1}, {-1, 0, 0, -1}, {1, 0, 0, 1}, {-1, 0, 0, 1}}},
};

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
  // The fields are read as a 2x2 product. For example, angle 90's {0,-1,-1,0} then kMirrorX gives
  // {0,-1,1,0}, which is the legacy row for rotation 90 with mirror code 1.
  return {m.x1 * step.x1 + m.x2 * step.y1, m.y1 * step.x1 + m.y2 * step.y1, m.x1 * step.x2 + m.x2 * step.y2,
          m.y1 * step.x2 + m.y2 * step.y2};
}

}  // namespace

std::optional<SymbolTransform> LegacyMatrix(std::int32_t rotation, std::int32_t mirror) {
  // Codes outside 0-3 give nothing, and LegacyTransform turns that into the default matrix.
  if (mirror < 0 || mirror > 3) return std::nullopt;
  const LegacyRow* chosen = &kLegacyRows[std::size(kLegacyRows) - 1];
  for (const LegacyRow& row : kLegacyRows) {
    // Rotation 0 itself is never matched here, so any unlisted rotation, such as 45, keeps the
    // fallback row.
    if (row.rotation != 0 && row.rotation == rotation) chosen = &row;
  }
  return chosen->byMirror[static_cast<std::size_t>(mirror)];
}

SymbolTransform LegacyTransform(std::int32_t rotation, Mirror mirror) {
  // The Mirror value's underlying integer is used as the code.
  return LegacyMatrix(rotation, static_cast<std::int32_t>(mirror)).value_or(SymbolTransform{});
}

SymbolTransform KicadTransform(SymbolOrientation orientation) {
  // The transform starts as the default {1,0,0,-1}, which is also angle 0's matrix, so an angle
  // not in the table acts as 0.
  SymbolTransform transform;
  for (const AngleTransform& row : kAngleTransforms) {
    if (row.angle == orientation.angle) transform = row.transform;
  }
  switch (orientation.mirror) {
    case MirrorAxis::none: return transform;
    case MirrorAxis::x: return Then(transform, kMirrorX);
    case MirrorAxis::y: return Then(transform, kMirrorY);
  }
  // Reached only for a MirrorAxis value outside its three named ones.
  return transform;
}

std::span<const SymbolOrientation> CandidateOrientations() { return kCandidates; }

SymbolOrientation OrientationOf(SymbolTransform transform) {
  // The first match wins. The list leaves out 180 with mirror x, whose matrix {-1,0,0,-1} equals
  // that of 0 with mirror y.
  for (const SymbolOrientation& candidate : kCandidates) {
    if (KicadTransform(candidate) == transform) return candidate;
  }
  // A transform that no candidate builds gives angle 0 with no mirror.
  return {};
}

// Any axis other than y, none included, gives "x".
std::string_view MirrorAxisName(MirrorAxis axis) { return axis == MirrorAxis::y ? "y" : "x"; }

}  // namespace solvane::layout

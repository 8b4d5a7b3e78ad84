/*
 * Holds the reader's lookup tables and searches them in order: paper codes to paper names, Part
 * rotation and mirror pairs to their rewritten pair, pin directions with a mirror and a quarter
 * flag to a placement row, and quarter turns of pin orientations. Each search takes the first row
 * that fits, so row order decides results. The span accessors expose the arrays themselves.
 * Unmatched input falls back to A3 paper, an unchanged orientation, or a null placement.
 */
#include "schematic_tables.h"

namespace solvane {
namespace {

// Codes 1 to 10 only; PaperName gives any other code kDefaultPaper.
constexpr PaperCode kPaperCodes[] = {
    {1, "A"},  {2, "B"},  {3, "C"},  {4, "D"},  {5, "E"},
    {6, "A4"}, {7, "A3"}, {8, "A2"}, {9, "A1"}, {10, "A0"},
};
constexpr std::string_view kDefaultPaper = "A3";

// Rows are rotation, mirror, new rotation, new mirror: a Part at rotation 90 with mirror 2 becomes
// rotation 270 with mirror 1, and pairs not listed stay as they are.
constexpr OrientationRewrite kOrientationRewrites[] = {
    {90, 2, 270, 1},
    {90, 3, 270, 0},
    {180, 3, 0, 0},
    {180, 1, 0, 2},
};

using M = PinMirror;
using Q = Quarter;
using S = PinSpan;
using C = PinCoord;

// Within one direction the rows are tried in order; "other" comes last.
constexpr PinPlacement kPinPlacements[] = {
    {'0', M::m3, Q::any, 'R', S::x2MinusX1, C::minusX2, C::minusY2},
    {'0', M::m1, Q::yes, 'L', S::x2MinusX1, C::x2, C::minusY1},
    {'0', M::m1, Q::no, 'R', S::x2MinusX1, C::minusX2, C::y1},
    {'0', M::m2, Q::yes, 'R', S::x2MinusX1, C::minusX2, C::y1},
    {'0', M::m2, Q::no, 'L', S::x2MinusX1, C::x2, C::minusY1},
    {'0', M::other, Q::any, 'L', S::x2MinusX1, C::x2, C::y1},
    {'1', M::m3, Q::any, 'L', S::x1MinusX2, C::minusX2, C::minusY2},
    {'1', M::m1, Q::yes, 'R', S::x1MinusX2, C::x2, C::minusY1},
    {'1', M::m1, Q::no, 'L', S::x1MinusX2, C::minusX2, C::y1},
    {'1', M::m2, Q::yes, 'L', S::x1MinusX2, C::minusX2, C::y1},
    {'1', M::m2, Q::no, 'R', S::x1MinusX2, C::x2, C::minusY1},
    {'1', M::other, Q::any, 'R', S::x1MinusX2, C::x2, C::y1},
    {'2', M::m3, Q::any, 'D', S::y1MinusY2, C::minusX1, C::minusY2},
    {'2', M::m2, Q::yes, 'U', S::y1MinusY2, C::minusX1, C::y2},
    {'2', M::m2, Q::no, 'D', S::y1MinusY2, C::x1, C::minusY2},
    {'2', M::m1, Q::yes, 'D', S::y1MinusY2, C::x1, C::minusY2},
    {'2', M::m1, Q::no, 'U', S::y1MinusY2, C::minusX1, C::y2},
    {'2', M::other, Q::any, 'U', S::y1MinusY2, C::x1, C::y2},
    {'3', M::m3, Q::any, 'U', S::y2MinusY1, C::minusX1, C::minusY2},
    {'3', M::m2, Q::yes, 'D', S::y2MinusY1, C::minusX1, C::y2},
    {'3', M::m2, Q::no, 'U', S::y2MinusY1, C::x1, C::minusY2},
    {'3', M::m1, Q::yes, 'U', S::y2MinusY1, C::x1, C::minusY2},
    {'3', M::m1, Q::no, 'D', S::y2MinusY1, C::minusX1, C::y2},
    {'3', M::other, Q::any, 'D', S::y2MinusY1, C::x1, C::y2},
};

// Each row gives the turned form of D, L, R and U, in kTurnOrder's order, at that rotation.
constexpr PinTurn kPinTurns[] = {
    {90, {'L', 'U', 'D', 'R'}},
    {180, {'U', 'R', 'L', 'D'}},
    {270, {'R', 'D', 'U', 'L'}},
};
// A pin orientation's position in this string indexes a turn's dlru array.
constexpr std::string_view kTurnOrder = "DLRU";

// An "other" row accepts any mirror, which is why it must close its direction's rows; other rows
// compare their enum's integer value with mirror.
bool MirrorFits(PinMirror row, std::int32_t mirror) {
  if (row == PinMirror::other) return true;
  return static_cast<std::int32_t>(row) == mirror;
}

bool QuarterFits(Quarter row, bool quarter) {
  return row == Quarter::any || (row == Quarter::yes) == quarter;
}

}  // namespace

std::span<const PaperCode> PaperCodes() { return kPaperCodes; }

std::string_view PaperName(std::int32_t code) {
  for (const PaperCode& paper : kPaperCodes) {
    if (paper.code == code) return paper.name;
  }
  return kDefaultPaper;
}

std::span<const OrientationRewrite> OrientationRewrites() { return kOrientationRewrites; }

void NormaliseOrientation(std::int32_t& rotation, std::int32_t& mirror) {
  for (const OrientationRewrite& rewrite : kOrientationRewrites) {
    if (rewrite.rotation == rotation && rewrite.mirror == mirror) {
      rotation = rewrite.newRotation;
      mirror = rewrite.newMirror;
      return;
    }
  }
}

std::span<const PinPlacement> PinPlacements() { return kPinPlacements; }

// A direction outside '0' to '3' fits no row and gives nullptr.
const PinPlacement* FindPinPlacement(char direction, std::int32_t mirror, bool quarter) {
  for (const PinPlacement& row : kPinPlacements) {
    if (row.direction == direction && MirrorFits(row.mirror, mirror) &&
        QuarterFits(row.quarter, quarter)) {
      return &row;
    }
  }
  return nullptr;
}

std::span<const PinTurn> PinTurns() { return kPinTurns; }

// Example: 'L' is slot 1, so at rotation 90 it becomes 'U'. An orientation outside DLRU, or a
// rotation other than 90, 180 or 270, comes back unchanged.
char TurnPinOrientation(char orientation, std::int32_t rotation) {
  const std::size_t slot = kTurnOrder.find(orientation);
  if (slot == std::string_view::npos) return orientation;
  for (const PinTurn& turn : kPinTurns) {
    if (turn.rotation == rotation) return turn.dlru[slot];
  }
  return orientation;
}

}  // namespace solvane

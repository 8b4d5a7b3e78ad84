/*
 * Maps legacy layer numbers to KiCad 6 layer names by a linear search of kKicadLayerNames, with
 * the comments layer as the fallback, and classes legacy 0 to 15 as copper and 1 to 14 as inner.
 */
#include "kicad_layers.h"

namespace solvane::pcb {
namespace {

constexpr std::int32_t kSolderSide = 0;
constexpr std::int32_t kComponentSide = 15;

}  // namespace

std::string_view KicadLayerNameOf(std::int32_t legacyNumber) {
  for (const KicadLayerName& layer : kKicadLayerNames) {
    if (layer.legacyNumber == legacyNumber) return layer.name;
  }
  return kUnmappedLayerName;
}

bool IsCopperLayer(std::int32_t legacyNumber) {
  return legacyNumber >= kSolderSide && legacyNumber <= kComponentSide;
}

std::int32_t InnerCopperIndex(std::int32_t legacyNumber) {
  return legacyNumber > kSolderSide && legacyNumber < kComponentSide ? legacyNumber : 0;
}

}  // namespace solvane::pcb

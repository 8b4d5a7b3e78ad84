/*
 * Maps a legacy layer number to its KiCad name and kind by a linear search of kKicadLayerNames;
 * any number the table lacks gets the comments layer name and the unmapped kind.
 */
#include "board_layers.h"

namespace solvane::layout {
namespace {

constexpr std::int32_t kSolderSide = 0;
constexpr std::int32_t kComponentSide = 15;

const KicadLayerName* Find(std::int32_t legacyNumber) {
  for (const KicadLayerName& layer : kKicadLayerNames) {
    if (layer.legacyNumber == legacyNumber) return &layer;
  }
  return nullptr;
}

}  // namespace

std::string_view KicadLayerNameOf(std::int32_t legacyNumber) {
  const KicadLayerName* layer = Find(legacyNumber);
  return layer != nullptr ? layer->name : kUnmappedLayerName;
}

LayerKind LayerKindOf(std::int32_t legacyNumber) {
  const KicadLayerName* layer = Find(legacyNumber);
  return layer != nullptr ? layer->kind : LayerKind::unmapped;
}

bool IsCopperLayer(std::int32_t legacyNumber) { return LayerKindOf(legacyNumber) == LayerKind::copper; }

std::int32_t InnerCopperIndex(std::int32_t legacyNumber) {
  // Both outer copper sides are excluded, so 7 gives 7 while 0, 15 and 16 all give 0.
  return legacyNumber > kSolderSide && legacyNumber < kComponentSide ? legacyNumber : 0;
}

}  // namespace solvane::layout

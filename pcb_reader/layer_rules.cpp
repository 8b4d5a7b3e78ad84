#include "layer_rules.h"

#include <string>

#include "conversion_error.h"
#include "coordinate_map.h"

namespace solvane::pcb {
namespace {

// The marked-layer lists have one row per Tango layer; asking for a row they
// do not have is the list's own index error.
void CheckListRow(std::int32_t tangoLayer) {
  if (tangoLayer < 0 || tangoLayer >= kTangoLayerCount) {
    throw ConversionError("List index out of bounds (" + IntText(tangoLayer) + ")");
  }
}

bool IsMarked(const std::optional<std::int32_t>& markedRow, std::int32_t tangoLayer) {
  CheckListRow(tangoLayer);
  return markedRow.has_value() && *markedRow == tangoLayer;
}

std::int32_t ChosenKicadLayer(const LayerMapping& layers, std::int32_t tangoLayer) {
  return layers.layer[static_cast<std::size_t>(tangoLayer)];
}

}  // namespace

std::optional<std::int32_t> TrackKicadLayer(const LayerMapping& layers, std::int32_t tangoLayer) {
  if (IsMarked(layers.ignoredLayer, tangoLayer)) return std::nullopt;
  return ChosenKicadLayer(layers, tangoLayer);
}

std::int32_t PolygonKicadLayer(const LayerMapping& layers, std::int32_t tangoLayer) {
  if (IsMarked(layers.polygonLayer, tangoLayer)) return kMarkedPolygonKicadLayer;
  return ChosenKicadLayer(layers, tangoLayer);
}

}  // namespace solvane::pcb

/*
 * Maps Tango layers to their settings keys and stored values to layer choices.
 */
#include "layer_mapping.h"

namespace solvane {

std::string LayerSettingKey(int tangoLayer) {
  // Two digits: layer 7 gives "c07", layer 32 gives "c32".
  return {'c', static_cast<char>('0' + tangoLayer / 10 % 10), static_cast<char>('0' + tangoLayer % 10)};
}

std::int32_t LayerChoiceFromSetting(std::optional<std::int32_t> stored, int tangoLayer) {
  if (!stored) return LayerMapping::DefaultLayers()[tangoLayer];
  return *stored >= 0 && *stored < kKicadLayerChoices ? *stored : -1;
}

}  // namespace solvane

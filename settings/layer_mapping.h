#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

inline constexpr int kTangoLayerCount = 33;   // Tango PCB layers 0-32
inline constexpr int kKicadLayerChoices = 28;  // KiCad layer numbers 0-27

// The PCB layer settings of one conversion: for each Tango layer the KiCad
// layer number chosen for it (-1 when none is chosen), and the layer marked
// in each of the two lists (at most one each).
struct LayerMapping {
  std::array<std::int32_t, kTangoLayerCount> layer = DefaultLayers();
  std::optional<std::int32_t> ignoredLayer;  // "Ignorar Camadas:"
  std::optional<std::int32_t> polygonLayer;  // "Polígonos p/ ECO2": polygons go to layer 27

  static constexpr std::array<std::int32_t, kTangoLayerCount> DefaultLayers() {
    std::array<std::int32_t, kTangoLayerCount> layers{};
    for (int n = 0; n < kTangoLayerCount; ++n) layers[n] = 25;  // ECO 1
    layers[0] = 0;    // Cobre
    layers[1] = 15;   // Componentes
    layers[2] = 15;
    for (int n = 3; n <= 7; ++n) layers[n] = n;  // Interna 3-7
    layers[8] = 21;   // Silkscreen Componentes
    layers[9] = 20;   // Silkscreen Cobreado
    layers[16] = 26;  // ECO 2
    layers[17] = 0;   // Cobre
    return layers;
  }
};

// How the mapping is kept in the settings file: section "Camadas", key "cNN"
// for Tango layer NN (two digits), value the chosen KiCad layer or -1.
inline constexpr std::string_view kLayerSection = "Camadas";
std::string LayerSettingKey(int tangoLayer);
// The choice for `tangoLayer` given its stored value: the default when the
// value is missing or not a number, -1 (no choice) when it lies outside 0-27.
std::int32_t LayerChoiceFromSetting(std::optional<std::int32_t> stored, int tangoLayer);

}  // namespace solvane

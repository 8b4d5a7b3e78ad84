#pragma once

#include <array>
#include <cstdint>
#include <optional>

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

}  // namespace solvane

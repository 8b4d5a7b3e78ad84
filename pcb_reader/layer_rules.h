#pragma once

#include <cstdint>
#include <optional>

#include "layer_mapping.h"

namespace solvane::pcb {

// The KiCad layer that polygons of the marked polygon layer are written on.
inline constexpr std::int32_t kMarkedPolygonKicadLayer = 27;

// How the layer settings apply to the records that carry a Tango layer.
// Each rule consults the marked-layer list it needs first, so a Tango layer
// outside 0-32 raises "List index out of bounds (<n>)" there.

// Line and TR records: no value when the layer is marked "ignored",
// otherwise the KiCad layer chosen for it.
std::optional<std::int32_t> TrackKicadLayer(const LayerMapping& layers, std::int32_t tangoLayer);

// Poly records: layer 27 when the layer is the marked polygon layer, otherwise
// the KiCad layer chosen for it. The ignore mark does not apply.
std::int32_t PolygonKicadLayer(const LayerMapping& layers, std::int32_t tangoLayer);

}  // namespace solvane::pcb

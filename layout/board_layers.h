#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace solvane::layout {

// The layer numbers of KiCad's legacy board format (the numbers the layer
// mapping chooses) and the names KiCad 6 and later give those layers in a
// .kicad_pcb file. Legacy 0 is the solder side, 15 the component side, 1 to 14
// the inner copper layers from the solder side up.
// What a layer is for: copper carries tracks and vias as segments; the
// others take graphic lines, and the board outline is its own kind.
enum class LayerKind : std::uint8_t { copper, technical, drawing, outline, unmapped };

struct KicadLayerName {
  std::int32_t legacyNumber;
  std::string_view name;
  LayerKind kind;
};

inline constexpr std::array<KicadLayerName, 28> kKicadLayerNames{{
    {0, "B.Cu", LayerKind::copper},          {1, "In1.Cu", LayerKind::copper},
    {2, "In2.Cu", LayerKind::copper},        {3, "In3.Cu", LayerKind::copper},
    {4, "In4.Cu", LayerKind::copper},        {5, "In5.Cu", LayerKind::copper},
    {6, "In6.Cu", LayerKind::copper},        {7, "In7.Cu", LayerKind::copper},
    {8, "In8.Cu", LayerKind::copper},        {9, "In9.Cu", LayerKind::copper},
    {10, "In10.Cu", LayerKind::copper},      {11, "In11.Cu", LayerKind::copper},
    {12, "In12.Cu", LayerKind::copper},      {13, "In13.Cu", LayerKind::copper},
    {14, "In14.Cu", LayerKind::copper},      {15, "F.Cu", LayerKind::copper},
    {16, "B.Adhes", LayerKind::technical},   {17, "F.Adhes", LayerKind::technical},
    {18, "B.Paste", LayerKind::technical},   {19, "F.Paste", LayerKind::technical},
    {20, "B.SilkS", LayerKind::technical},   {21, "F.SilkS", LayerKind::technical},
    {22, "B.Mask", LayerKind::technical},    {23, "F.Mask", LayerKind::technical},
    {24, "Dwgs.User", LayerKind::drawing},   {25, "Eco1.User", LayerKind::drawing},
    {26, "Eco2.User", LayerKind::drawing},   {27, "Edge.Cuts", LayerKind::outline},
}};

// Where a line goes whose Tango layer has no chosen KiCad layer (-1) or any
// number outside 0-27: the comments layer, which no legacy number reaches, so
// such lines stay visible and apart from everything mapped on purpose.
inline constexpr std::string_view kUnmappedLayerName = "Cmts.User";

std::string_view KicadLayerNameOf(std::int32_t legacyNumber);
// The kind of a legacy layer; `unmapped` for -1 and numbers outside 0-27.
LayerKind LayerKindOf(std::int32_t legacyNumber);

// Legacy 0 to 15: the copper layers, where board tracks become segments.
bool IsCopperLayer(std::int32_t legacyNumber);

// 1 to 14 for an inner copper layer (its number counted from the solder
// side), 0 for any other layer.
std::int32_t InnerCopperIndex(std::int32_t legacyNumber);

}  // namespace solvane::layout

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace solvane::pcb {

// The layer numbers of KiCad's legacy board format (the numbers the layer
// mapping chooses) and the names KiCad 6 and later give those layers in a
// .kicad_pcb file. Legacy 0 is the solder side, 15 the component side, 1 to 14
// the inner copper layers from the solder side up.
struct KicadLayerName {
  std::int32_t legacyNumber;
  std::string_view name;
};

inline constexpr std::array<KicadLayerName, 28> kKicadLayerNames{{
    {0, "B.Cu"},       {1, "In1.Cu"},     {2, "In2.Cu"},     {3, "In3.Cu"},     {4, "In4.Cu"},
    {5, "In5.Cu"},     {6, "In6.Cu"},     {7, "In7.Cu"},     {8, "In8.Cu"},     {9, "In9.Cu"},
    {10, "In10.Cu"},   {11, "In11.Cu"},   {12, "In12.Cu"},   {13, "In13.Cu"},   {14, "In14.Cu"},
    {15, "F.Cu"},      {16, "B.Adhes"},   {17, "F.Adhes"},   {18, "B.Paste"},   {19, "F.Paste"},
    {20, "B.SilkS"},   {21, "F.SilkS"},   {22, "B.Mask"},    {23, "F.Mask"},    {24, "Dwgs.User"},
    {25, "Eco1.User"}, {26, "Eco2.User"}, {27, "Edge.Cuts"},
}};

// Where a line goes whose Tango layer has no chosen KiCad layer (-1) or any
// number outside 0-27: the comments layer, which no legacy number reaches, so
// such lines stay visible and apart from everything mapped on purpose.
inline constexpr std::string_view kUnmappedLayerName = "Cmts.User";

std::string_view KicadLayerNameOf(std::int32_t legacyNumber);

// Legacy 0 to 15: the copper layers, where board tracks become segments.
bool IsCopperLayer(std::int32_t legacyNumber);

// 1 to 14 for an inner copper layer (its number counted from the solder
// side), 0 for any other layer.
std::int32_t InnerCopperIndex(std::int32_t legacyNumber);

}  // namespace solvane::pcb

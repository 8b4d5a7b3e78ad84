#pragma once

#include <span>
#include <string_view>

namespace solvane::preview {

// A layer of a preview and its colour: KiCad's default colours, so the
// drawing looks as the user knows it from KiCad.
struct LayerStyle {
  std::string_view name;
  std::string_view colour;
};

// The board's layers back to front: back technical layers, B.Cu, the inner
// copper layers from the solder side up, F.Cu, the front technical layers,
// the user layers, Edge.Cuts, and the drill holes last.
std::span<const LayerStyle> BoardLayerStyles();
inline constexpr std::string_view kBoardBackground = "#001023";

// The schematic's kinds of item back to front.
std::span<const LayerStyle> SchematicLayerStyles();
inline constexpr std::string_view kSchematicBackground = "#F5F4EF";

}  // namespace solvane::preview

/*
 * Holds the fixed layer tables the previews draw with, one for a board and one for a schematic.
 * Each is a static array of name and colour pairs in drawing order, and the two functions hand out
 * read-only spans over that storage, so callers iterate without copying and the data lives for the
 * whole program.
 */
#include "layer_styles.h"

namespace solvane::preview {
namespace {

// Thirty entries, in the order the layers are drawn. Holes carries the same colour string as
// kBoardBackground, and In8.Cu shares its colour with Dwgs.User.
constexpr LayerStyle kBoardLayers[] = {
    {"B.Adhes", "#000084"},   {"B.Paste", "#00C2C2"},  {"B.SilkS", "#E8B2A7"},  {"B.Mask", "#02FFEE"},
    {"B.Cu", "#4D7FC4"},      {"In14.Cu", "#B6917F"},  {"In13.Cu", "#9C7FB6"},  {"In12.Cu", "#7FB69C"},
    {"In11.Cu", "#B67F9C"},   {"In10.Cu", "#7F9CB6"},  {"In9.Cu", "#B6B67F"},   {"In8.Cu", "#C2C2C2"},
    {"In7.Cu", "#E0E0B8"},    {"In6.Cu", "#28CCD9"},   {"In5.Cu", "#A7A5C6"},   {"In4.Cu", "#DB628B"},
    {"In3.Cu", "#4FCBCB"},    {"In2.Cu", "#CE7D2C"},   {"In1.Cu", "#7FC87F"},   {"F.Cu", "#C83434"},
    {"F.Adhes", "#840084"},   {"F.Paste", "#B4A09A"},  {"F.Mask", "#D864FF"},   {"F.SilkS", "#F2EDA1"},
    {"Dwgs.User", "#C2C2C2"}, {"Cmts.User", "#5994DC"}, {"Eco1.User", "#B4DBD2"}, {"Eco2.User", "#D8C852"},
    {"Edge.Cuts", "#D0D2CD"}, {"Holes", "#001023"},
};

// SheetDrawing::Finish looks layers up by these exact names, so items added under a name missing
// here are left out of the display list.
constexpr LayerStyle kSchematicLayers[] = {
    {"sheet", "#840000"},  {"symbol", "#840000"}, {"pin", "#840000"},   {"wire", "#009600"},
    {"bus", "#000084"},    {"graphic", "#0000C2"}, {"junction", "#009600"}, {"label", "#0F0F0F"},
    {"note", "#0000C2"},
    {"reference", "#006464"}, {"value", "#006464"}, {"pin name", "#006464"}, {"pin number", "#A90000"},
};

}  // namespace

std::span<const LayerStyle> BoardLayerStyles() { return kBoardLayers; }
std::span<const LayerStyle> SchematicLayerStyles() { return kSchematicLayers; }

}  // namespace solvane::preview

/*
 * Builds the warning about pads and lines that belong to no component, and about texts and arcs
 * that are not converted. Counted and Kind give the noun forms, and Joined drops an empty half.
 * FreeItems writes the first clause, which FreeItemsWarning extends.
 */
#include "free_items.h"

#include <string_view>

#include "coordinate_map.h"

namespace solvane::pcb {
namespace {

// "1 pad", "3 pads".
std::string Counted(std::uint64_t count, std::string_view noun) {
  std::string text = IntText(static_cast<std::int64_t>(count));
  text += ' ';
  text += noun;
  // Every count but 1, zero included, takes the plural: "0 pads".
  if (count != 1) text += 's';
  return text;
}

// "a free pad", "free pads".
std::string Kind(std::uint64_t count, std::string_view noun) {
  // One item takes "a"; more drop the count entirely: "free pads".
  return count == 1 ? "a " + std::string(noun) : std::string(noun) + 's';
}

// "A", "B" or "A and B", leaving out the empty one.
std::string Joined(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + " and " + second;
}

}  // namespace

namespace {

// "2 pads and 1 drawing line belong to no component: ...", or nothing.
std::string FreeItems(std::uint64_t pads, std::uint64_t lines, bool keptInKicadPcb) {
  if (pads == 0 && lines == 0) return {};
  std::string text = Joined(pads == 0 ? "" : Counted(pads, "pad"), lines == 0 ? "" : Counted(lines, "drawing line"));
  // The verb agrees with the total: one pad and no lines gives "belongs", and one of each gives
  // "belong".
  text += pads + lines == 1 ? " belongs" : " belong";
  text += " to no component: ";
  // When the items are not kept, the sentence ends by reporting them as not converted.
  if (!keptInKicadPcb) return text + "not converted";
  text += "kept as ";
  text += Joined(pads == 0 ? "" : Kind(pads, "free pad"), lines == 0 ? "" : Kind(lines, "graphic line"));
  text += " in the .kicad_pcb";
  return text;
}

}  // namespace

std::string FreeItemsWarning(std::uint64_t pads, std::uint64_t lines, bool keptInKicadPcb, std::uint64_t texts,
                             std::uint64_t arcs) {
  std::string text = FreeItems(pads, lines, keptInKicadPcb);
  // Texts and arcs follow a "; " only after a non-empty first clause. For 1 pad not kept and 2
  // arcs: "1 pad belongs to no component: not converted; 2 arcs not converted".
  if (texts == 0 && arcs == 0) return text;
  if (!text.empty()) text += "; ";
  return text + Joined(texts == 0 ? "" : Counted(texts, "text"), arcs == 0 ? "" : Counted(arcs, "arc")) +
         " not converted";
}

}  // namespace solvane::pcb

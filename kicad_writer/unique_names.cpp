#include "unique_names.h"

#include <unordered_set>

#include "coordinate_map.h"
#include "windows1252.h"

namespace solvane::kicad {

std::vector<std::string> UniqueIgnoringCase(std::vector<std::string> names, const std::vector<bool>& preferred) {
  std::unordered_set<std::string> reserved;  // every name of the list, folded
  for (const std::string& name : names) reserved.insert(FoldCase(name));
  std::unordered_set<std::string> given;  // folded
  const auto settle = [&](std::string& name) {
    if (given.contains(FoldCase(name))) {
      const std::string base = name;
      std::int64_t number = 1;
      do {
        name = base + "_" + IntText(++number);
      } while (reserved.contains(FoldCase(name)) || given.contains(FoldCase(name)));
    }
    given.insert(FoldCase(name));
  };
  const auto isPreferred = [&preferred](std::size_t index) { return index < preferred.size() && preferred[index]; };
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (isPreferred(index)) settle(names[index]);
  }
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (!isPreferred(index)) settle(names[index]);
  }
  return names;
}

}  // namespace solvane::kicad

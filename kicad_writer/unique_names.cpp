#include "unique_names.h"

#include <unordered_map>
#include <unordered_set>

#include "coordinate_map.h"
#include "windows1252.h"

namespace solvane::kicad {

std::vector<std::string> UniqueIgnoringCase(std::vector<std::string> names, const std::vector<bool>& preferred) {
  std::unordered_set<std::string> reserved;  // every name of the list, folded
  for (const std::string& name : names) reserved.insert(FoldCase(name));
  std::unordered_set<std::string> given;  // folded
  // Per folded name, the number its next repeat tries first: every number
  // below it is taken for good (given, or a name of the list), so a name
  // repeated n times costs n tries in all, not n * n / 2.
  std::unordered_map<std::string, std::int64_t> nextNumber;
  const auto settle = [&](std::string& name) {
    std::string folded = FoldCase(name);
    if (given.contains(folded)) {
      std::int64_t& number = nextNumber.try_emplace(folded, 2).first->second;
      const std::string base = name;
      for (;; ++number) {
        name = base + "_" + IntText(number);
        folded = FoldCase(name);
        if (!reserved.contains(folded) && !given.contains(folded)) break;
      }
      ++number;
    }
    given.insert(std::move(folded));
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tango_generator.h"

namespace solvane::testing {

// The generator's board spans 100000 Tango units (2.54 m) from its corner;
// KiCad keeps coordinates within about 1.5 m of the origin. Anchoring the
// extent in the middle of the board keeps every item within KiCad's range.
inline std::string CentredGeneratedPcb(std::uint64_t seed, std::size_t bytes) {
  std::string text = bench::GeneratePcb(seed, bytes);
  const std::string board = "Board 0 0 100000 80000";
  const std::size_t at = text.find(board);
  if (at != std::string::npos) text.replace(at, board.size(), "Board 50000 0 100000 40000");
  return text;
}

}  // namespace solvane::testing

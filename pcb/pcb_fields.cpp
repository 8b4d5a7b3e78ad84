/*
 * Scales Tango values tenfold into board units, multiplying in 64 bits before the 32-bit range
 * check.
 */
#include "pcb_fields.h"

#include "coordinate_map.h"

namespace solvane::pcb {

std::int32_t ToBoardUnits(std::int64_t tangoValue, std::string_view what) {
  return CheckedInt32(tangoValue * 10, what);
}

}  // namespace solvane::pcb

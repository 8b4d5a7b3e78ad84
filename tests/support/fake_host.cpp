#include "fake_host.h"

#include <array>

namespace solvane::testing {

std::string FakeHost::AbbreviatedMonthName(int month) {
  static constexpr std::array<const char*, 12> kNames = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "???";
}

}  // namespace solvane::testing

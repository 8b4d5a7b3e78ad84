// A large board: the component lookup goes through indexes, and its results
// equal the walk over the lists (last match wins).
#include <gtest/gtest.h>

#include <string>

#include "pcb_conversion_fixture.h"

namespace solvane::testing {
namespace {

TEST(PcbScale, TwentyThousandComponentsWithTenPadsEach) {
  constexpr int kComponents = 20000;
  constexpr int kPadsPerComponent = 10;
  std::string records;
  records.reserve(kComponents * (60 + kPadsPerComponent * 50));
  for (int c = 1; c <= kComponents; ++c) {
    records += "Comp \"R" + std::to_string(c) + "\" \"RES\" \"1k\" \"\" \"\" 100 100 0 0 0 0 " + std::to_string(c) +
               " 0\r\n";
  }
  // Component number 1 appears twice: its pads go to the later one.
  records += "Comp \"R1b\" \"RES\" \"1k\" \"\" \"\" 100 100 0 0 0 0 1 0\r\n";
  for (int p = 0; p < kPadsPerComponent; ++p) {
    for (int c = kComponents; c >= 1; --c) {
      records += "Pad RR 6 6 3 T T \"" + std::to_string(p) + "\" 100 100 " + std::to_string(c) + " " +
                 std::to_string(c) + "\r\n";
    }
  }
  PcbConversion conversion;
  conversion.ConvertRecords(records);

  const auto& modules = conversion.result.records.modules();
  ASSERT_EQ(modules.size(), static_cast<std::size_t>(kComponents + 1));
  EXPECT_TRUE(modules.front().pads.empty());
  EXPECT_EQ(modules.back().pads.size(), static_cast<std::size_t>(kPadsPerComponent));
  for (int c = 2; c <= kComponents; ++c) {
    const BoardModule& module = modules[static_cast<std::size_t>(c - 1)];
    ASSERT_EQ(module.pads.size(), static_cast<std::size_t>(kPadsPerComponent)) << module.name;
    ASSERT_EQ(module.pads.back().net, c) << module.name;
  }
  EXPECT_EQ(conversion.result.records.counts.components, kComponents + 1);
}

}  // namespace
}  // namespace solvane::testing

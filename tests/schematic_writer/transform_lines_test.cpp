// The legacy .sch's transform lines and the layout's numbers for the same
// rotation and mirror: one table each, and they agree.
#include <string>

#include <gtest/gtest.h>

#include "symbol_orientation.h"
#include "transform_lines.h"

namespace solvane::testing {
namespace {

TEST(TransformLines, NumbersAreTheLineTheSchematicGets) {
  for (const MatrixRow& row : MatrixRows()) {
    for (std::int32_t mirror = 0; mirror < 4; ++mirror) {
      const auto m = layout::LegacyMatrix(row.rotation, mirror);
      ASSERT_TRUE(m.has_value());
      const std::string numbers = std::to_string(m->x1) + " " + std::to_string(m->y1) + " " +
                                  std::to_string(m->x2) + " " + std::to_string(m->y2);
      const std::string_view line = row.byMirror[static_cast<std::size_t>(mirror)];
      EXPECT_EQ(line.substr(line.find_first_not_of(' ')), numbers) << row.rotation << " " << mirror;
      EXPECT_EQ(OrientationMatrixLine(row.rotation, mirror), line);
    }
  }
  EXPECT_FALSE(layout::LegacyMatrix(0, 4).has_value());
  EXPECT_FALSE(layout::LegacyMatrix(90, -1).has_value());
  EXPECT_FALSE(OrientationMatrixLine(0, 4).has_value());
  EXPECT_EQ(layout::LegacyMatrix(45, 1), layout::LegacyMatrix(0, 1));
}

}  // namespace
}  // namespace solvane::testing

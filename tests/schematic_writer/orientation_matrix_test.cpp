// The numeric transform of a placed part is the .sch's matrix line, read back.
#include <string>

#include <gtest/gtest.h>

#include "orientation_matrix.h"

namespace solvane::testing {
namespace {

TEST(OrientationMatrix, NumbersAreTheLineTheSchematicGets) {
  // For each table row and each mirror 0 to 3, the matrix's four numbers joined by single spaces
  // must equal the row's text for that mirror once its leading blanks are cut.
  for (const MatrixRow& row : MatrixRows()) {
    for (std::int32_t mirror = 0; mirror < 4; ++mirror) {
      const auto m = OrientationMatrixOf(row.rotation, mirror);
      ASSERT_TRUE(m.has_value());
      const std::string numbers = std::to_string(m->xx) + " " + std::to_string(m->xy) + " " +
                                  std::to_string(m->yx) + " " + std::to_string(m->yy);
      const std::string_view line = row.byMirror[static_cast<std::size_t>(mirror)];
      EXPECT_EQ(line.substr(line.find_first_not_of(' ')), numbers) << row.rotation << " " << mirror;
    }
  }
  // A mirror outside 0 to 3, on either side, yields no matrix.
  EXPECT_FALSE(OrientationMatrixOf(0, 4).has_value());
  EXPECT_FALSE(OrientationMatrixOf(90, -1).has_value());
}

}  // namespace
}  // namespace solvane::testing

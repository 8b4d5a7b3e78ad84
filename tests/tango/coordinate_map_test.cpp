/*
 * Checks how Tango coordinate text maps into output coordinates and how points are turned by
 * quarter turns, including the errors for text that is not an integer and for 32-bit overflow.
 */
#include "coordinate_map.h"

#include <gtest/gtest.h>

#include "conversion_error.h"
#include "tango_lexer.h"

namespace solvane {
namespace {

// A number field's text mapped into output coordinates, as a record handler
// reads and maps it.
std::string MapX(std::string_view text, const Extent& extent) {
  return IntText(MapXValue(ParseTangoInteger(text), extent));
}
std::string MapY(std::string_view text, const Extent& extent) {
  return IntText(MapYValue(ParseTangoInteger(text), extent));
}

// The expected values follow x minus the Extent's first value plus 500, and the Extent's fourth
// value minus y plus 500: 7600 - 2000 + 500 = 6100, and 0 - 10 + 500 = 490.
TEST(CoordinateMap, MapsAgainstTheExtent) {
  const Extent extent{0, 0, 10000, 7600};
  EXPECT_EQ(MapX("1000", extent), "1500");
  EXPECT_EQ(MapY("2000", extent), "6100");
  EXPECT_EQ(MapX("0", extent), "500");
  EXPECT_EQ(MapY("7600", extent), "500");
  EXPECT_EQ(MapY("9000", extent), "-900");
  EXPECT_EQ(MapX("0", Extent{1000, 0, 0, 0}), "-500");
  EXPECT_EQ(MapY("10", Extent{}), "490");
}

TEST(CoordinateMap, RejectsTextsThatAreNotIntegers) {
  for (const char* text : {"", "1E3", "2.5"}) {
    EXPECT_THROW(MapX(text, Extent{}), ConversionError) << text;
    EXPECT_THROW(MapY(text, Extent{}), ConversionError) << text;
  }
}

// 0 + 2147483647 + 500 = 2147484147 exceeds INT32_MAX and must be reported, not wrapped. With a
// fourth value of 2147483000, the result 2147483000 - 2147483647 + 500 = -147 fits.
TEST(CoordinateMap, ResultsOutside32BitsAreErrorsNotWraps) {
  try {
    MapX("2147483647", Extent{});
    ADD_FAILURE();
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.message(), "Coordinate 2147484147 is out of the 32-bit range");
  }
  EXPECT_THROW(MapY("2147483647", Extent{0, 0, 0, -1000}), ConversionError);
  EXPECT_EQ(MapY("2147483647", Extent{0, 0, 0, 2147483000}), "-147");
}

TEST(RotateQuarter, TurnsOnlyForExactQuarters) {
  struct Case {
    std::int32_t angle, x, y;
  };
  // Each quarter turn maps (x, y) to (y, -x). Any angle other than 90, 180 and 270, including 360
  // and -90, leaves the point as it is.
  for (const Case& c : {Case{90, 20, -10}, Case{180, -10, -20}, Case{270, -20, 10}, Case{0, 10, 20},
                        Case{360, 10, 20}, Case{-90, 10, 20}, Case{45, 10, 20}}) {
    std::int32_t x = 10, y = 20;
    RotateQuarter(x, y, c.angle);
    EXPECT_EQ(x, c.x) << c.angle;
    EXPECT_EQ(y, c.y) << c.angle;
  }
  std::int32_t x = 7, y = -3;
  for (int i = 0; i < 4; ++i) RotateQuarter(x, y, 90);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, -3);
  std::int32_t minX = INT32_MIN, zero = 0;
  // Turning by 180 negates x, and the negation of INT32_MIN has no 32-bit value.
  EXPECT_THROW(RotateQuarter(minX, zero, 180), ConversionError);
}

}  // namespace
}  // namespace solvane

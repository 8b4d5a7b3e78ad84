// The end points of symbol arcs: the integer arithmetic gives the digits of
// x87 extended precision, whose cosines and sines the table holds. Where long
// double is that precision, the table and every end point are checked against
// the extended arithmetic itself.
#include "arc_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "conversion_error.h"

namespace solvane {
namespace {

constexpr bool kExtendedLongDouble = std::numeric_limits<long double>::digits == 64;

struct ProductCase {
  const char* name;
  ExtendedValue value;
  std::int32_t factor;
  std::int64_t rounded;
};

TEST(ArcGeometry, RoundedProductRoundsHalvesToEven) {
  const ProductCase cases[] = {
      {"Half", {false, 1, -1}, 1, 0},
      {"OneAndAHalf", {false, 3, -1}, 1, 2},
      {"TwoAndAHalf", {false, 5, -1}, 1, 2},
      {"MinusHalf", {true, 1, -1}, 1, 0},
      {"MinusOneAndAHalf", {true, 3, -1}, 1, -2},
      {"MinusTwoAndAHalf", {true, 5, -1}, 1, -2},
      {"JustBelowTwoAndAHalf", {false, (5u << 19) - 1, -20}, 1, 2},
      {"JustAboveTwoAndAHalf", {false, (5u << 19) + 1, -20}, 1, 3},
      {"Whole", {true, 7, 0}, 1, -7},
      {"HalfTimesOdd", {false, std::uint64_t{1} << 63, -64}, 3, 2},
      {"HalfTimesNegativeOdd", {false, std::uint64_t{1} << 63, -64}, -5, -2},
      {"ZeroTimesAnything", {false, 0, 0}, 2147483647, 0},
      {"JustAboveHalfInTheLastBit", {false, (std::uint64_t{1} << 63) + 1, -64}, 1, 1},
      {"ExactlyHalfInTheLastBit", {false, std::uint64_t{1} << 63, -64}, 1, 0},
      {"FarBelowHalf", {false, std::uint64_t{1} << 63, -65}, 1, 0},
      {"LargestFactor", {true, std::uint64_t{1} << 63, -63}, -2147483647 - 1, 2147483648},
      // Products rounded to 64 bits first land exactly on a half, which then
      // goes to the even neighbour; rounded once, they would go the other way.
      // 0xB333333333333333 × 5 is 3.5 less 5 × 2^-64: 4, not 3.
      {"ProductRoundedUpToAHalf", {false, 0xB333333333333333, -64}, 5, 4},
      // 0xD555555555555556 × 3 is 2.5 and 2 × 2^-64: 2, not 3.
      {"ProductRoundedDownToAHalf", {false, 0xD555555555555556, -64}, 3, 2},
      // 0x9249249249249249 × 7 is 2^66 - 1: all 64 bits kept are ones, and
      // rounding them up carries into a 65th.
      {"ProductRoundedUpToAPowerOfTwo", {false, 0x9249249249249249, -64}, 7, 4},
  };
  for (const ProductCase& c : cases) EXPECT_EQ(RoundedProduct(c.value, c.factor), c.rounded) << c.name;
}

TEST(ArcGeometry, ReducesAnglesByWholeTurns) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0}, {3600, 3600}, {3601, 1}, {7200, 3600}, {7201, 1}, {3700, 100}, {2147483647, 847},
  };
  for (const auto& [angle, reduced] : cases) EXPECT_EQ(ReduceArcAngle(angle), reduced) << angle;
}

TEST(ArcGeometry, EndPointsInExtendedPrecision) {
  const ArcPoint quarter = ArcEndPoint(10, 20, 100, 90);
  EXPECT_EQ(quarter.x, 10);  // cos 90° is not exactly 0, but rounds to it
  EXPECT_EQ(quarter.y, 120);
  const ArcPoint sixty = ArcEndPoint(0, 0, 1, 60);  // cos 60° is exactly 0.5 here
  EXPECT_EQ(sixty.x, 0);
  EXPECT_EQ(ArcEndPoint(0, 0, 3, 60).x, 2);
  EXPECT_EQ(ArcEndPoint(0, 0, 100, 180).x, -100);
  EXPECT_EQ(ArcEndPoint(0, 0, 100, 270).y, -100);
  EXPECT_EQ(ArcEndPoint(0, 0, 100, 360).x, 100);
  EXPECT_EQ(ArcEndPoint(0, 0, 100, 450).y, ArcEndPoint(0, 0, 100, 90).y);
  EXPECT_THROW(ArcEndPoint(2147483647, 0, 1, 0), ConversionError);
}

// --- Against the extended arithmetic itself (x86 long double) ---

long double ToLongDouble(const ExtendedValue& value) {
  const long double magnitude = std::ldexp(static_cast<long double>(value.significand), value.exponent);
  return value.negative ? -magnitude : magnitude;
}

// The end point offset as the extended arithmetic computes it.
std::int64_t ExtendedProduct(long double trig, std::int32_t radius) {
  const long double scaled = trig * static_cast<long double>(radius);
  const long double below = std::floor(scaled);
  const long double fraction = scaled - below;
  long double rounded = below;
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(below, 2.0L) != 0.0L)) rounded = below + 1.0L;
  return static_cast<std::int64_t>(rounded);
}

// The table's row for a degree, as the source writes it.
std::string TableRow(int degree, long double cos, long double sin) {
  const auto significand = [](long double value) {
    int exponent = 0;
    return static_cast<unsigned long long>(std::ldexp(std::frexp(std::fabs(value), &exponent), 64));
  };
  const auto exponent = [](long double value) {
    int exponent = 0;
    std::frexp(value, &exponent);
    return value == 0 ? 0 : exponent - 64;
  };
  char row[160];
  std::snprintf(row, sizeof row, "{{%s, 0x%016llX, %d}, {%s, 0x%016llX, %d}},  // %d",
                std::signbit(cos) ? "true" : "false", significand(cos), exponent(cos),
                std::signbit(sin) ? "true" : "false", significand(sin), exponent(sin), degree);
  return row;
}

TEST(ArcGeometry, TableHoldsTheExtendedCosinesAndSines) {
  if (!kExtendedLongDouble) GTEST_SKIP() << "long double is not x87 extended precision here";
  constexpr long double kRadiansPerDegree = 0.0174532925199432957691L;
  for (int degree = 0; degree <= 360; ++degree) {
    const long double radians = static_cast<long double>(degree * 10) / 10.0L * kRadiansPerDegree;
    const long double cos = std::cos(radians);
    const long double sin = std::sin(radians);
    const ArcDirection& entry = kArcDirections[static_cast<std::size_t>(degree)];
    EXPECT_TRUE(ToLongDouble(entry.cos) == cos && ToLongDouble(entry.sin) == sin &&
                entry.cos.negative == std::signbit(cos) && entry.sin.negative == std::signbit(sin))
        << "the row should read " << TableRow(degree, cos, sin);
  }
}

// Radii that stress the two roundings: every small radius, odd multiples of
// powers of two (whose products can fall exactly between two 64-bit values),
// radii whose product lies next to a half, the extremes, and random ones.
std::vector<std::int32_t> TestRadii(long double trig, std::mt19937& random) {
  std::vector<std::int32_t> radii;
  for (std::int32_t r = -50; r <= 1000; ++r) radii.push_back(r);
  for (std::int64_t odd = 1; odd < 64; odd += 2) {
    for (std::int64_t r = odd; r <= std::numeric_limits<std::int32_t>::max(); r *= 2) {
      radii.push_back(static_cast<std::int32_t>(r));
    }
  }
  if (std::fabs(trig) > 1e-6L) {
    for (std::int64_t k = 0; k < 2000000000; k = k * 3 + 1) {
      const long double r = (static_cast<long double>(k) + 0.5L) / std::fabs(trig);
      if (r + 1 > std::numeric_limits<std::int32_t>::max()) break;
      for (int offset : {-1, 0, 1}) radii.push_back(static_cast<std::int32_t>(r) + offset);
    }
  }
  for (std::int32_t r : {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max() - 1,
                         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 1}) {
    radii.push_back(r);
  }
  std::uniform_int_distribution<std::int32_t> any;
  for (int i = 0; i < 200; ++i) radii.push_back(any(random));
  return radii;
}

TEST(ArcGeometry, EndPointsAreTheExtendedArithmeticsForEveryDegree) {
  if (!kExtendedLongDouble) GTEST_SKIP() << "long double is not x87 extended precision here";
  std::mt19937 random(25);
  for (int degree = 0; degree <= 360; ++degree) {
    const ArcDirection& entry = kArcDirections[static_cast<std::size_t>(degree)];
    for (const ExtendedValue* trig : {&entry.cos, &entry.sin}) {
      const long double value = ToLongDouble(*trig);
      for (std::int32_t radius : TestRadii(value, random)) {
        ASSERT_EQ(RoundedProduct(*trig, radius), ExtendedProduct(value, radius))
            << "degree " << degree << (trig == &entry.cos ? " cos" : " sin") << ", radius " << radius;
      }
    }
  }
}

}  // namespace
}  // namespace solvane

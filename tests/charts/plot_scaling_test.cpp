#include "charts/plot_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "chart_test_support.h"

namespace fiab {
namespace {

using testing::ListOf;

// One row per case: rectangle edges, value, range, expected offset.
struct ScaleCase {
  std::int16_t from, to;
  double v, vmin, vmax;
  std::int16_t offset;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using ScaleFunction = std::int16_t (*)(std::int16_t, std::int16_t, double, double, double);

// Every case's offset as `scale` gives it.
void ExpectOffsets(ScaleFunction scale, std::span<const ScaleCase> cases) {
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(scale(c.from, c.to, c.v, c.vmin, c.vmax), c.offset)
        << "v=" << c.v << " in [" << c.vmin << ", " << c.vmax << "] over " << c.from << ".."
        << c.to;
  }
}

TEST(ScaleXTest, OffsetsFromTheLeftEdge) {
  // clang-format off
  const ScaleCase cases[] = {
      {50, 150, 10, 0, 40, 25},
      {50, 150, 20, 0, 40, 50},
      {50, 150, 40, 0, 40, 100},
      {0, 100, 0, 0, 40, 0},
      {0, 100, 0, -10, 40, 20},     // zero lies right of a negative minimum
      {0, 5, 1, 0, 2, 3},           // 2.5 rounds up
      {0, 5, -1, 0, 2, -3},         // -2.5 rounds away from zero
      {0, 3, 0.5, 0, 6 * 0.1, 2},   // product first: 2.4999999999999996, not 2.5
      {0, 300, 1e9, 0, 1, 32767},   // far out of range: kept in 16 bits
      {0, 300, -1e9, 0, 1, -32768},
      {0, 100, 7, 5, 5, 0},         // degenerate range: the left edge
      {0, 100, kNaN, 0, 1, 0},
  };
  // clang-format on

  ExpectOffsets(ScaleX, cases);
}

TEST(ScaleYTest, OffsetsFromTheTopEdgeWithLargerValuesHigher) {
  // clang-format off
  const ScaleCase cases[] = {
      {40, 120, 0.2, 0, 1, 64},
      {40, 120, 0.5, 0, 1, 40},
      {40, 120, 1.0, 0, 1, 0},
      {40, 120, 0.0, 0, 1, 80},
      {0, 80, 0.0, -0.5, 1, 53},    // zero line above the bottom edge
      {0, 80, 0.0, -2, -1, -80},    // all negative: zero far above the top
      {0, 5, 1, 0, 2, 3},           // 2.5 rounds up
      {0, 80, 1e12, 0, 1, -32768},  // far out of range: kept in 16 bits
      {0, 80, 0, 0, 0, 80},         // degenerate range: the bottom edge
      {0, 80, -3, -3, -3, 80},
  };
  // clang-format on

  ExpectOffsets(ScaleY, cases);
}

void ExpectRange(PlotRange range, double min, double max) {
  EXPECT_DOUBLE_EQ(range.min, min);
  EXPECT_DOUBLE_EQ(range.max, max);
}

TEST(FindValueRangeTest, PositiveDataStartsAtZero) {
  ExpectRange(FindValueRange(ListOf({0.2, 0.5, 1.0}), 3), 0.0, 1.0);
  ExpectRange(FindValueRange(ListOf({0.5}), 1), 0.0, 0.5);
}

TEST(FindValueRangeTest, NegativeMinimumStays) {
  ExpectRange(FindValueRange(ListOf({0.5, -0.5, 1.0}), 3), -0.5, 1.0);
  ExpectRange(FindValueRange(ListOf({-1.0, -2.0}), 2), -2.0, -1.0);
}

TEST(FindValueRangeTest, ReadsOnlyTheCountedEntries) {
  const List200<double> values = ListOf({0.2, 0.5, 1.0, 99.0});
  ExpectRange(FindValueRange(values, 3), 0.0, 1.0);
  ExpectRange(FindValueRange(values, 0), 0.0, 0.0);
  ExpectRange(FindValueRange(values, -4), 0.0, 0.0);
  ExpectRange(FindValueRange(values, 500), 0.0, 99.0);  // no entry beyond 200 is read
}

TEST(FindValueRangeTest, TwoSeriesShareOneRange) {
  const List200<double> curve = ListOf({0.2, 0.4, 0.5});
  ExpectRange(FindValueRange(curve, ListOf({0.3, 0.6, 1.0}), 3), 0.0, 1.0);
  ExpectRange(FindValueRange(curve, ListOf({-0.1, 0.3, 0.4}), 3), -0.1, 0.5);
  ExpectRange(FindValueRange(curve, ListOf({0.1, 0.3, 0.4, 7.0}), 3), 0.0, 0.5);
}

TEST(FindAbscissaRangeTest, StartsAtZeroUnlessNegative) {
  ExpectRange(FindAbscissaRange(ListOf<std::int32_t>({10, 20, 40}), 3), 0.0, 40.0);
  ExpectRange(FindAbscissaRange(ListOf<std::int32_t>({-5, 10}), 2), -5.0, 10.0);
  ExpectRange(FindAbscissaRange(ListOf<std::int32_t>({32767, -32768}), 2), -32768.0, 32767.0);
  ExpectRange(FindAbscissaRange(ListOf<std::int32_t>({10, 20, 40}), 2), 0.0, 20.0);
}

}  // namespace
}  // namespace fiab

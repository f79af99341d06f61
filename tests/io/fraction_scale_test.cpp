/*
 * Checks the transform from a failure fraction to its coordinate on four axis scales, and the way
 * back, against hand-computed values and at the fractions 0 and 1.
 */
#include "io/fraction_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fiab::io {
namespace {

struct ScaleCase {
  AxisScale scale;
  double fraction;
  double coordinate;
};

// One row per scale and fraction: the coordinate computed by hand.
const ScaleCase kCases[] = {
    {AxisScale::kWeibull, 1 - std::exp(-1.0), 0},  // 63.2 %: t = eta
    {AxisScale::kWeibull, 0.1, std::log(-std::log(0.9))},
    {AxisScale::kExponential, 0.5, std::log(2.0)},
    {AxisScale::kExponential, 1e-12, 1e-12},  // kept where 1 - F rounds
    {AxisScale::kNormal, 0.5, 0},
    {AxisScale::kNormal, 0.975, 1.959963984540054},
    {AxisScale::kNormal, 0.0001, -3.719016485455709},
    {AxisScale::kLogistic, 0.5, 0},
    {AxisScale::kLogistic, 0.9, std::log(9.0)},
};

TEST(FractionCoordinate, EachScaleGivesItsTransformAndBack) {
  for (const ScaleCase& c : kCases) {
    const double coordinate = FractionCoordinate(c.scale, c.fraction);
    // The tolerance is absolute for coordinates up to 1 in size and relative beyond, so an
    // expected 0 still has room for rounding.
    EXPECT_NEAR(coordinate, c.coordinate, 1e-12 * std::max(1.0, std::fabs(c.coordinate)))
        << c.fraction;
    // Purely relative: for 1e-12 it allows an error of only 1e-25, which a result formed by
    // subtracting from 1 would miss.
    EXPECT_NEAR(FractionAtCoordinate(c.scale, coordinate), c.fraction, 1e-13 * c.fraction)
        << c.fraction;
  }
}

TEST(FractionCoordinate, FractionsAtTheEndsGoToTheirSidesInfinity) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const AxisScale scale : {AxisScale::kWeibull, AxisScale::kNormal, AxisScale::kLogistic}) {
    EXPECT_EQ(FractionCoordinate(scale, 0), -kInfinity);
    EXPECT_EQ(FractionCoordinate(scale, 1), kInfinity);
    EXPECT_TRUE(std::isnan(FractionCoordinate(scale, std::nan(""))));
  }
  // Exponential stands apart because -log(1 - 0) is 0, so its axis starts there.
  EXPECT_EQ(FractionCoordinate(AxisScale::kExponential, 0), 0);
  EXPECT_EQ(FractionCoordinate(AxisScale::kExponential, 1), kInfinity);
}

}  // namespace
}  // namespace fiab::io

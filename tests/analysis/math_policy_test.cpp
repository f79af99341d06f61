#include "analysis/math_policy.h"

#include <gtest/gtest.h>
#include <math.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fiab::analysis {
namespace {

// The reference: the C library's long double functions, 11 bits wider than
// a double, so within a small fraction of a double's spacing of the exact
// value.
static_assert(std::numeric_limits<long double>::digits >= 64);

// How many doubles `value` lies from `exact`, in the spacing of the doubles
// next to `exact`.
double UlpsFrom(double value, long double exact) {
  const double nearest = std::fabs(static_cast<double>(exact));
  const double spacing = std::nextafter(nearest, std::numeric_limits<double>::infinity()) - nearest;
  return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / spacing);
}

struct Sweep {
  std::string name;
  double (*portable)(double);
  long double (*reference)(long double);
  double low, high;  // the arguments, spread evenly in between
  bool log_spaced;   // or spread evenly in their logarithm (of -x when negative)
  double ulps;       // the largest distance allowed
};

double SweepArgument(const Sweep& sweep, int i, int count) {
  const double u = (i + 0.5) / count;
  if (!sweep.log_spaced) return sweep.low + u * (sweep.high - sweep.low);
  const double sign = sweep.low < 0 ? -1.0 : 1.0;
  const double a = std::log(sign * sweep.low), b = std::log(sign * sweep.high);
  return sign * std::exp(a + u * (b - a));
}

// Each stays within its stated doubles of the exact value (Log1p and Expm1
// 1.5, Erfc 4.5, where glibc's own erfc is 3.8 apart) over the arguments the
// analysis gives it: fractions failed near 0 and near 1,
// log-survivals from the deep tail to 0, z from the far lower tail to where
// erfc underflows.
TEST(PortableMath, StaysWithinItsUlpsOfTheExactValue) {
  const std::vector<Sweep> sweeps = {
      {"Log1p small", math::Log1p, ::log1pl, 1e-300, 1e-3, true, 1.5},
      {"Log1p -small", math::Log1p, ::log1pl, -1e-300, -1e-3, true, 1.5},
      {"Log1p near 0", math::Log1p, ::log1pl, -0.5, 0.5, false, 1.5},
      {"Log1p toward -1", math::Log1p, ::log1pl, -0.999999999, -0.5, false, 1.5},
      {"Log1p large", math::Log1p, ::log1pl, 0.5, 1e300, true, 1.5},
      {"Expm1 small", math::Expm1, ::expm1l, 1e-300, 1e-3, true, 1.5},
      {"Expm1 -small", math::Expm1, ::expm1l, -1e-300, -1e-3, true, 1.5},
      {"Expm1 near 0", math::Expm1, ::expm1l, -0.5, 0.5, false, 1.5},
      {"Expm1 negative", math::Expm1, ::expm1l, -745.0, -0.5, false, 1.5},
      {"Expm1 positive", math::Expm1, ::expm1l, 0.5, 709.0, false, 1.5},
      {"Erfc", math::Erfc, ::erfcl, -6.0, 27.0, false, 4.5},
      {"Erfc small", math::Erfc, ::erfcl, 1e-300, 0.5, true, 4.5},
  };
  constexpr int kCount = 200000;
  for (const Sweep& sweep : sweeps) {
    double worst = 0, worst_at = 0;
    for (int i = 0; i < kCount; ++i) {
      const double x = SweepArgument(sweep, i, kCount);
      const double ulps = UlpsFrom(sweep.portable(x), sweep.reference(x));
      if (ulps > worst) {
        worst = ulps;
        worst_at = x;
      }
    }
    EXPECT_LE(worst, sweep.ulps) << sweep.name << " at " << worst_at;
  }
}

// The edges the callers rely on: ln 0 for a fraction failed of 1, a
// survival of 0 or 1 at the ends of the time axis, and NaN carried on.
TEST(PortableMath, GivesTheLimitsAtTheEdges) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(math::Log1p(-1.0), -kInfinity);
  EXPECT_EQ(math::Log1p(kInfinity), kInfinity);
  EXPECT_EQ(math::Log1p(0.0), 0.0);
  EXPECT_TRUE(std::isnan(math::Log1p(-1.5)));
  EXPECT_TRUE(std::isnan(math::Log1p(kNaN)));
  EXPECT_EQ(math::Expm1(-kInfinity), -1.0);
  EXPECT_EQ(math::Expm1(kInfinity), kInfinity);
  EXPECT_EQ(math::Expm1(800.0), kInfinity);
  EXPECT_EQ(math::Expm1(0.0), 0.0);
  EXPECT_TRUE(std::isnan(math::Expm1(kNaN)));
  EXPECT_EQ(math::Erfc(-kInfinity), 2.0);
  EXPECT_EQ(math::Erfc(kInfinity), 0.0);
  EXPECT_EQ(math::Erfc(0.0), 1.0);
  EXPECT_TRUE(std::isnan(math::Erfc(kNaN)));
}

}  // namespace
}  // namespace fiab::analysis

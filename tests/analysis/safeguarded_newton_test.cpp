#include "analysis/safeguarded_newton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace fiab::analysis {
namespace {

struct ValueAndSlope {
  double value, slope;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each row: a function with a known root, how it crosses, the start and the
// bracket. Plain Newton fails on most of them: atan overshoots from far off,
// a zero or wrong-signed slope sends a step nowhere, a step past an open end
// leaves the domain.
struct RootCase {
  const char* what;
  std::function<ValueAndSlope(double)> f;
  Crossing crossing;
  double guess, lower, upper, root;
};

TEST(SolveByNewton, FindsTheRootWhereNewtonAloneFails) {
  const RootCase rows[] = {
      {"atan from far right",
       [](double x) {
         return ValueAndSlope{std::atan(x - 3), 1 / (1 + (x - 3) * (x - 3))};
       },
       Crossing::kRising, 40, 0, kInfinity, 3},
      {"atan from near zero",
       [](double x) {
         return ValueAndSlope{std::atan(x - 3), 1 / (1 + (x - 3) * (x - 3))};
       },
       Crossing::kRising, 1e-3, 0, kInfinity, 3},
      {"falling 1/x - 1/2 from far",
       [](double x) {
         return ValueAndSlope{1 / x - 0.5, -1 / (x * x)};
       },
       Crossing::kFalling, 1e6, 0, kInfinity, 2},
      {"zero slope reported",
       [](double x) {
         return ValueAndSlope{x * x - 9, 0};
       },
       Crossing::kRising, 1, 0, kInfinity, 3},
      {"wrong-signed slope",
       [](double x) {
         return ValueAndSlope{x - 7, -1};
       },
       Crossing::kRising, 2, 0, 100, 7},
      {"inside a closed bracket",
       [](double x) {
         return ValueAndSlope{std::log(x) - 1, 1 / x};
       },
       Crossing::kRising, 2.5, 2, 3, std::exp(1.0)},
  };
  for (const RootCase& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<double> root =
        SolveByNewton(row.f, row.crossing, row.guess, row.lower, row.upper, 1e-12);
    ASSERT_TRUE(root);
    // Stopping at a step below 1e-12 of x leaves at most about that error.
    EXPECT_NEAR(row.root, *root, 1e-11 * row.root);
  }
}

TEST(SolveByNewton, GivesNothingForAValueThatIsNotFinite) {
  const auto nan_beyond_five = [](double x) {
    return ValueAndSlope{x > 5 ? std::numeric_limits<double>::quiet_NaN() : 1 - x / 10, -0.1};
  };
  // The root at 10 lies where the function has no value.
  EXPECT_FALSE(SolveByNewton(nan_beyond_five, Crossing::kFalling, 1, 0, kInfinity, 1e-12));
}

TEST(SolveByNewton, GivesNothingWhenThereIsNoRoot) {
  // Always positive and falling: the search doubles until its iterations run out.
  const auto never_zero = [](double x) { return ValueAndSlope{1 / x, -1 / (x * x)}; };
  EXPECT_FALSE(SolveByNewton(never_zero, Crossing::kFalling, 1, 0, kInfinity, 1e-12));
}

}  // namespace
}  // namespace fiab::analysis

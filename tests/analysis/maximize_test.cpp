#include "analysis/maximize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fiab::analysis {
namespace {

// ln L of a normal sample with mean 3 and variance 4 (n = 10) in (mu,
// ln sigma): its maximum is there, at a curved top.
LocalTerms<2> NormalTerms(const Point<2>& p) {
  const double mu = p[0], log_sigma = p[1], n = 10, mean = 3, variance = 4;
  const double inv_var = std::exp(-2 * log_sigma);
  const double squares = n * (variance + (mean - mu) * (mean - mu));
  return {-n * log_sigma - 0.5 * squares * inv_var,
          {n * (mean - mu) * inv_var, -n + squares * inv_var},
          {{{-n * inv_var, -2 * n * (mean - mu) * inv_var},
            {-2 * n * (mean - mu) * inv_var, -2 * squares * inv_var}}}};
}

// ln L = ln(1 - exp(-x)) for x > 0: rises towards x -> infinity, no maximum.
LocalTerms<1> RisingForever(const Point<1>& p) {
  const double x = p[0];
  if (!(x > 0)) return {std::numeric_limits<double>::quiet_NaN(), {}, {}};
  const double q = std::exp(-x);
  return {std::log1p(-q), {q / (1 - q)}, {{{-q / ((1 - q) * (1 - q))}}}};
}

// Each row: how a search ends, from where, with what budget.
TEST(Maximize, SaysHowItStopped) {
  const Maximum<2> found = Maximize<2>(NormalTerms, {-50, 3}, kEverywhere);
  EXPECT_EQ(found.search.stop, SearchStop::kConverged);
  EXPECT_NEAR(found.point[0], 3, 1e-12);
  EXPECT_NEAR(found.point[1], std::log(2.0), 1e-12);
  EXPECT_GT(found.search.steps, 3);

  const Maximum<2> short_budget = Maximize<2>(NormalTerms, {-50, 3}, kEverywhere, {.budget = 3});
  EXPECT_EQ(short_budget.search.stop, SearchStop::kBudgetSpent);
  EXPECT_EQ(short_budget.search.steps, 3);

  const Maximum<1> edge =
      Maximize<1>(RisingForever, {1}, [](const Point<1>& p) { return p[0] < 1e3; });
  EXPECT_EQ(edge.search.stop, SearchStop::kBoundary);
  EXPECT_GE(edge.point[0], 1e3);

  // Not finite at the start: nowhere to go from.
  EXPECT_EQ(Maximize<1>(RisingForever, {-1}, kEverywhere).search.stop, SearchStop::kStalled);
}

// A step that lands outside the model (a value that is not finite) is
// damped until it stays inside.
TEST(Maximize, DampsStepsThatLeaveTheModel) {
  // ln L = ln x - x, maximum at 1; from 3 the Newton step goes to -3.
  const auto terms = [](const Point<1>& p) {
    const double x = p[0];
    if (!(x > 0)) return LocalTerms<1>{-std::numeric_limits<double>::infinity(), {}, {}};
    return LocalTerms<1>{std::log(x) - x, {1 / x - 1}, {{{-1 / (x * x)}}}};
  };
  const Maximum<1> found = Maximize<1>(terms, {3}, kEverywhere);
  EXPECT_EQ(found.search.stop, SearchStop::kConverged);
  EXPECT_NEAR(found.point[0], 1, 1e-14);
}

}  // namespace
}  // namespace fiab::analysis

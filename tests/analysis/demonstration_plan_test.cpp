/*
 * Recomputes each plan's chance of passing from a plain binomial sum and compares it with what the
 * planner reports. A request leaves the units or the test time open; the planner solves for it,
 * and the tests ask that the answer meets the confidence while a slightly smaller one does not.
 * Refused requests are matched on their full message, and MTBF plans are held against chi-square
 * table values and a Poisson count.
 */
#include "analysis/demonstration_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace fiab::analysis {
namespace {

// P(at most f failures of n), each unit surviving with probability q, as
// the plain binomial sum in long double: the reference the plans are
// checked against.
double BinomialSum(double n, int f, double q) {
  long double sum = 0;
  // Stopping at n keeps n - k from going negative when f exceeds the units. q must lie strictly
  // between 0 and 1: at q = 1 the k = 0 term is 0 times minus infinity, which is NaN.
  for (int k = 0; k <= f && k <= n; ++k) {
    // Worked in logs because the 0.999 row needs over 9000 units, whose factorial overflows even
    // long double.
    const long double log_term = std::lgamma(n + 1.0L) - std::lgamma(k + 1.0L) -
                                 std::lgamma(n - k + 1.0L) +
                                 k * std::log1p(-static_cast<long double>(q)) +
                                 (n - k) * std::log(static_cast<long double>(q));
    sum += std::exp(log_term);
  }
  return static_cast<double>(sum);
}

TEST(PlanDemonstration, UnitsAreTheSmallestThatMeetTheConfidence) {
  // Each row: r, C, f, beta and T (or none: a test at t), and the units the
  // success-run and binomial tables give.
  struct Row {
    double r, c;
    int f;
    std::optional<double> beta, test_time;
    // 0 means no table value: that row is checked only by the two inequalities in the loop.
    double units;
  };
  const Row rows[] = {
      {0.9, 0.9, 0, std::nullopt, std::nullopt, 22},  // ln 0.1 / ln 0.9 = 21.85
      {0.9, 0.9, 1, std::nullopt, std::nullopt, 38},
      {0.95, 0.9, 2, std::nullopt, std::nullopt, 105},
      {0.99, 0.95, 0, std::nullopt, std::nullopt, 299},
      {0.9, 0.9, 0, 2.0, 200.0, 6},  // 4 missions each: 0.9^4 = 0.6561
      {0.9, 0.9, 3, 1.5, 50.0, 0},   // units worked out by brute force below
      {0.999, 0.9, 5, std::nullopt, std::nullopt, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.r << " " << row.c << " " << row.f);
    PlanRequest request;
    request.reliability = row.r;
    request.at = 100;
    request.confidence = row.c;
    request.failures = row.f;
    request.beta = row.beta;
    request.test_time = row.test_time;
    const Result<Plan> plan = PlanDemonstration(request);
    ASSERT_TRUE(plan) << plan.reason();
    if (row.units > 0) {
      EXPECT_EQ(plan->units, row.units);
    }
    // Under a Weibull life, R(T) = R(t)^((T/t)^beta), so a longer test counts as several missions:
    // (200/100)^2 = 4. A row with beta must also give test_time, which is dereferenced here.
    const double missions = row.beta ? std::pow(*row.test_time / 100, *row.beta) : 1.0;
    const double q = std::pow(row.r, missions);
    // The chance of passing falls as units are added, so meeting 1 - C here and missing it with
    // one unit fewer proves the count smallest: 0.9^22 = 0.098, but 0.9^21 = 0.109.
    EXPECT_LE(BinomialSum(plan->units, row.f, q), 1 - row.c);
    EXPECT_GT(BinomialSum(plan->units - 1, row.f, q), 1 - row.c);
    EXPECT_NEAR(plan->pass_at_reliability, BinomialSum(plan->units, row.f, q), 1e-12);
  }
}

TEST(PlanDemonstration, TestTimeIsTheShortestThatMeetsTheConfidence) {
  for (const int f : {0, 1, 4}) {
    for (const double beta : {0.8, 1.0, 3.0}) {
      SCOPED_TRACE(::testing::Message() << f << " " << beta);
      PlanRequest request;
      request.reliability = 0.9;
      request.at = 1000;
      request.confidence = 0.8;
      request.failures = f;
      request.beta = beta;
      request.units = 12;
      const Result<Plan> plan = PlanDemonstration(request);
      ASSERT_TRUE(plan) << plan.reason();
      const auto pass = [&](double test_time) {
        return BinomialSum(12, f, std::pow(0.9, std::pow(test_time / 1000, beta)));
      };
      // The time is a computed root, so it is bracketed by 1e-9 relative instead of tested
      // exactly. With f = 0 and beta = 1 it is 1000 ln 0.2 / (12 ln 0.9), about 1273.
      EXPECT_LE(pass(plan->test_time * (1 + 1e-9)), 0.2);
      EXPECT_GT(pass(plan->test_time * (1 - 1e-9)), 0.2);
    }
  }
}

TEST(PlanDemonstration, ChanceOfPassingAtTheTrueReliability) {
  PlanRequest request;
  request.reliability = 0.9;
  request.at = 100;
  request.confidence = 0.9;
  request.failures = 1;
  request.true_reliability = 0.97;
  const Result<Plan> plan = PlanDemonstration(request);
  ASSERT_TRUE(plan);
  ASSERT_TRUE(plan->pass_at_true_reliability);
  // The 38 units still come from r = 0.9 with one failure allowed; only the survival probability
  // changes to 0.97.
  EXPECT_NEAR(*plan->pass_at_true_reliability, BinomialSum(38, 1, 0.97), 1e-12);
}

TEST(PlanDemonstration, RefusesPlansThatCannotBeMet) {
  const struct {
    double units;
    std::optional<double> beta;
    double reliability;
    const char* reason;
  } rows[] = {
      {3, 1.0, 0.9, "Planul nu poate fi atins: 3 defectari admise din 3 unitati."},
      {10, std::nullopt, 0.9,
       "Planul nu poate fi atins: un test la timpul misiunii cere cel putin 38 unitati."},
      {0, std::nullopt, 1 - 1e-14,
       "Planul nu poate fi atins: ar fi nevoie de peste 10^12 unitati."},
  };
  for (const auto& row : rows) {
    PlanRequest request;
    request.reliability = row.reliability;
    request.at = 100;
    request.confidence = 0.9;
    // Three failures allowed of three units pass whatever happens, so no test time can help. The
    // other rows allow one failure, which at r = 0.9 needs 38 units.
    request.failures = row.units == 3 ? 3 : 1;
    request.beta = row.beta;
    if (row.units > 0) request.units = row.units;
    const Result<Plan> plan = PlanDemonstration(request);
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.reason(), row.reason);
  }
}

TEST(PlanMtbfDemonstration, TotalTimeFromTheChiSquareQuantile) {
  // chi2(0.9; 2) = 4.60517, chi2(0.9; 4) = 7.77944 (tables, six digits).
  EXPECT_NEAR(PlanMtbfDemonstration(100, 0.9, 0).total_test_time, 230.2585, 1e-4);
  // T = M chi2(C; 2f + 2) / 2, so 100 * 7.77944 / 2 = 388.972.
  EXPECT_NEAR(PlanMtbfDemonstration(100, 0.9, 1).total_test_time, 388.972, 1e-3);
  // Passing when the MTBF is exactly M: a Poisson count of mean T/M at most f.
  const MtbfPlan plan = PlanMtbfDemonstration(100, 0.9, 1);
  const double mean = plan.total_test_time / 100;
  EXPECT_NEAR(plan.pass_at_mtbf, std::exp(-mean) * (1 + mean), 1e-14);
}

}  // namespace
}  // namespace fiab::analysis

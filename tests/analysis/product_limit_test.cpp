#include "analysis/product_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/time_order.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

// Gehan's (1965) remission times of the 6-MP group of Freireich's leukaemia
// trial, in weeks: the Kaplan-Meier table every survival textbook prints
// (Kalbfleisch and Prentice, Collett, Klein and Moeschberger).
Sample SixMp() {
  Sample sample = testing::Failures({6, 6, 6, 7, 10, 13, 16, 22, 23});
  return testing::WithSuspensions(std::move(sample),
                                  {6, 9, 10, 11, 17, 19, 20, 25, 32, 32, 34, 35});
}

ProductLimitEstimate EstimateOf(const Sample& sample, double confidence) {
  return EstimateProductLimit(InTimeOrder(sample.timed), confidence);
}

TEST(KaplanMeier, MatchesTheTextbookTableOfTheSixMpGroup) {
  // t, units at risk, failures, R and Greenwood's standard error, as the
  // textbooks print them to four digits.
  struct Row {
    double t;
    std::uint64_t at_risk, failures;
    double R, standard_error;
  };
  const std::vector<Row> table{
      {6, 21, 3, 0.8571, 0.0764},  {7, 17, 1, 0.8067, 0.0869},  {10, 15, 1, 0.7529, 0.0963},
      {13, 12, 1, 0.6902, 0.1068}, {16, 11, 1, 0.6275, 0.1141}, {22, 7, 1, 0.5378, 0.1282},
      {23, 6, 1, 0.4482, 0.1346},
  };
  const ProductLimitEstimate estimate = EstimateOf(SixMp(), 0.95);
  ASSERT_EQ(estimate.kaplan_meier.size(), table.size());
  double greenwood_sum = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KaplanMeierRow& row = estimate.kaplan_meier[i];
    SCOPED_TRACE(table[i].t);
    EXPECT_EQ(row.t, table[i].t);
    EXPECT_EQ(row.at_risk, table[i].at_risk);
    EXPECT_EQ(row.failures, table[i].failures);
    EXPECT_NEAR(row.R, table[i].R, 5e-5);  // the table's four digits
    const auto n = static_cast<double>(row.at_risk), d = static_cast<double>(row.failures);
    greenwood_sum += d / (n * (n - d));
    EXPECT_NEAR(row.R * std::sqrt(greenwood_sum), table[i].standard_error, 5e-5);
    // The log(-log) bounds: R^exp(+-z se / |ln R|), se of Greenwood's sum.
    ASSERT_TRUE(row.bounds);
    const double spread = 1.959963984540054 * std::sqrt(greenwood_sum) / -std::log(row.R);
    EXPECT_NEAR(row.bounds->lower, std::pow(row.R, std::exp(spread)), 1e-13);
    EXPECT_NEAR(row.bounds->upper, std::pow(row.R, std::exp(-spread)), 1e-13);
  }
  // R's survfit(conf.type = "log-log") for the same group, to three digits.
  EXPECT_NEAR(estimate.kaplan_meier[0].bounds->lower, 0.620, 5e-4);
  EXPECT_NEAR(estimate.kaplan_meier[0].bounds->upper, 0.952, 5e-4);
  EXPECT_NEAR(estimate.kaplan_meier[6].bounds->lower, 0.188, 5e-4);
  EXPECT_NEAR(estimate.kaplan_meier[6].bounds->upper, 0.680, 5e-4);
}

TEST(NelsonAalen, SumsFailuresOverTheRiskSetWithAalensVariance) {
  const ProductLimitEstimate estimate = EstimateOf(SixMp(), 0.90);
  const std::vector<std::pair<double, double>> at_risk{{21, 3}, {17, 1}, {15, 1}, {12, 1},
                                                       {11, 1}, {7, 1},  {6, 1}};
  ASSERT_EQ(estimate.nelson_aalen.size(), at_risk.size());
  double hazard = 0, variance = 0;
  for (std::size_t i = 0; i < at_risk.size(); ++i) {
    const auto [n, d] = at_risk[i];
    hazard += d / n;
    variance += d / (n * n);
    const NelsonAalenRow& row = estimate.nelson_aalen[i];
    EXPECT_NEAR(row.H, hazard, 1e-15);
    const double spread = 1.6448536269514722 * std::sqrt(variance) / hazard;
    EXPECT_NEAR(row.bounds.lower, hazard * std::exp(-spread), 1e-14);
    EXPECT_NEAR(row.bounds.upper, hazard * std::exp(spread), 1e-14);
  }
}

TEST(KaplanMeier, ALastFailureOfEveryUnitAtRiskEndsAtZeroWithoutBounds) {
  const ProductLimitEstimate estimate =
      EstimateOf(testing::WithSuspensions(testing::Failures({10, 30, 30}), {20}), 0.9);
  ASSERT_EQ(estimate.kaplan_meier.size(), 2U);
  EXPECT_DOUBLE_EQ(estimate.kaplan_meier[0].R, 0.75);
  EXPECT_TRUE(estimate.kaplan_meier[0].bounds);
  EXPECT_EQ(estimate.kaplan_meier[1].R, 0);
  EXPECT_FALSE(estimate.kaplan_meier[1].bounds);
  // H goes on: 1/4 + 2/2.
  EXPECT_DOUBLE_EQ(estimate.nelson_aalen[1].H, 1.25);
}

TEST(KaplanMeier, GroupedUnitsGiveTheSameRowsAsSingleOnes) {
  Sample grouped;
  grouped.timed.push_back({5, Observation::kFailure, 2});
  grouped.timed.push_back({5, Observation::kSuspension, 3});
  grouped.timed.push_back({8, Observation::kFailure, 1});
  const Sample single = testing::WithSuspensions(testing::Failures({5, 5, 8}), {5, 5, 5});
  const ProductLimitEstimate a = EstimateOf(grouped, 0.9);
  const ProductLimitEstimate b = EstimateOf(single, 0.9);
  ASSERT_EQ(a.kaplan_meier.size(), 2U);
  ASSERT_EQ(b.kaplan_meier.size(), 2U);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(a.kaplan_meier[i].at_risk, b.kaplan_meier[i].at_risk);
    EXPECT_DOUBLE_EQ(a.kaplan_meier[i].R, b.kaplan_meier[i].R);
  }
  // The three suspended at 5 were at risk at 5, not at 8.
  EXPECT_EQ(a.kaplan_meier[0].at_risk, 6U);
  EXPECT_EQ(a.kaplan_meier[1].at_risk, 1U);
}

// Delayed units join the risk sets only after their entry: a unit that
// entered at e is at risk at t when e < t <= its time. The sets and the
// estimates here are counted by hand.
TEST(ProductLimit, CountsADelayedUnitFromItsEntry) {
  // Failures at 2, 5, 8; suspensions at 6 and 9; the units of 5 and 9
  // entered at 3, the one of 8 at 5 (so not at risk at 5).
  Sample sample = testing::Failures({2, 5, 8});
  sample = testing::WithSuspensions(std::move(sample), {6, 9});
  const std::vector<EntryUnits> entries{{3, 1}, {3, 1}, {5, 1}};
  const ProductLimitEstimate estimate =
      EstimateProductLimit(InTimeOrder(sample.timed), 0.9, entries);
  const std::vector<std::uint64_t> at_risk{2, 3, 2};
  ASSERT_EQ(estimate.kaplan_meier.size(), at_risk.size());
  double R = 1, H = 0;
  for (std::size_t i = 0; i < at_risk.size(); ++i) {
    SCOPED_TRACE(i);
    const auto n = static_cast<double>(at_risk[i]);
    R *= 1 - 1 / n;
    H += 1 / n;
    EXPECT_EQ(estimate.kaplan_meier[i].at_risk, at_risk[i]);
    EXPECT_NEAR(estimate.kaplan_meier[i].R, R, 1e-15);
    EXPECT_NEAR(estimate.nelson_aalen[i].H, H, 1e-15);
  }
}

// A unit failed at 10 alone at risk, then two that entered at 20: R is 0
// from 10 on and has no bounds there (Greenwood's variance has no value at
// 0), the gap is named, and H goes on with finite bounds.
TEST(ProductLimit, ARiskSetThatEmptiesLeavesRAtZeroWithoutBounds) {
  Sample sample = testing::WithSuspensions(testing::Failures({10, 30}), {40});
  const std::vector<EntryUnits> entries{{20, 1}, {20, 1}};
  const ProductLimitEstimate estimate =
      EstimateProductLimit(InTimeOrder(sample.timed), 0.9, entries);
  ASSERT_EQ(estimate.kaplan_meier.size(), 2u);
  EXPECT_EQ(estimate.kaplan_meier[1].at_risk, 2u);
  for (const KaplanMeierRow& row : estimate.kaplan_meier) {
    SCOPED_TRACE(row.t);
    EXPECT_EQ(row.R, 0);
    EXPECT_FALSE(row.bounds);
  }
  ASSERT_TRUE(estimate.emptied_at);
  EXPECT_EQ(*estimate.emptied_at, 10);
  EXPECT_EQ(estimate.nelson_aalen[1].H, 1.5);
  EXPECT_TRUE(std::isfinite(estimate.nelson_aalen[1].bounds.lower));
  EXPECT_TRUE(std::isfinite(estimate.nelson_aalen[1].bounds.upper));
  // R reaching 0 at the last failure leaves no gap.
  EXPECT_FALSE(EstimateOf(testing::Failures({1, 2}), 0.9).emptied_at);
}

}  // namespace
}  // namespace fiab::analysis

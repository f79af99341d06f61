#include "analysis/smoothed_hazard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace fiab::analysis {
namespace {

TEST(SmoothedHazard, IsTheKernelSumOfTheIncrementsOverTheBandwidth) {
  // Increments 0.1 at 10, 0.2 at 20, 0.3 at 40; at t = 18 with b = 5 only
  // the one at 20 is within reach: 3/4 (1 - 0.4^2) 0.2 / 5, the kernel whole.
  const std::vector<NelsonAalenRow> rows{{10, 0.1, {0, 0}}, {20, 0.3, {0, 0}}, {40, 0.6, {0, 0}}};
  EXPECT_NEAR(SmoothedHazard(rows, 5, 18), 0.75 * (1 - 0.16) * 0.2 / 5, 1e-15);
  // At t = 2 the kernel is cut at 0: its part on [0, 7] has area
  // A(1) - A(-0.4), so the one increment at 10 is out of reach and z = 0...
  EXPECT_EQ(SmoothedHazard(rows, 5, 2), 0);
  // ...and at t = 8, b = 10, the increment at 10 (u = -0.2) is scaled by
  // the kernel's area above -0.8.
  const double area = (0.5 + 0.75 - 0.25) - (0.5 + 0.75 * -0.8 - 0.25 * -0.512);
  EXPECT_NEAR(SmoothedHazard(rows, 10, 8), 0.75 * (1 - 0.04) * 0.1 / 10 / area, 1e-15);
}

TEST(SmoothedHazard, OfAConstantHazardIsThatHazardUpToTheEnds) {
  // Increments 0.01 at every whole time to 1000: z = 0.01 everywhere,
  // within the kernel's sampling of the steps, also near 0 and the end.
  std::vector<NelsonAalenRow> rows;
  for (int t = 1; t <= 1000; ++t) rows.push_back({double(t), 0.01 * t, {0, 0}});
  for (const double t : {0.0, 5.0, 500.0, 997.0, 1000.0}) {
    EXPECT_NEAR(SmoothedHazard(rows, 20, t), 0.01, 0.01 * 0.06) << t;
  }
}

TEST(DefaultHazardBandwidth, FollowsSilvermansRuleAndNeverVanishes) {
  std::vector<KaplanMeierRow> rows;
  for (int t = 1; t <= 5; ++t) rows.push_back({double(t), 6U - unsigned(t), 1, 0.5, {}});
  // sd of 1..5 is sqrt(2.5) = 1.58; the quartiles are 2 and 4, and the
  // IQR's (4 - 2) / 1.349 = 1.48 is the smaller.
  EXPECT_NEAR(DefaultHazardBandwidth(rows), 2.34 * (2 / 1.349) * std::pow(5, -0.2), 1e-12);
  const std::vector<KaplanMeierRow> tie{{30, 4, 4, 0, {}}};
  EXPECT_EQ(DefaultHazardBandwidth(tie), 3);
}

}  // namespace
}  // namespace fiab::analysis

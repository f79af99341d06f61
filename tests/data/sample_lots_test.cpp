/*
 * Loads four sample lots from workspace/ and checks what each one holds. A lot arrives as an
 * optional that is empty when its file is missing or is not one whole record, so it is asserted
 * before its fields are read. The two Weibull lots also go through the fit and the test of that
 * fit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/lot_record.h"
#include "lot_fixtures.h"
#include "weibull/goodness_of_fit.h"
#include "weibull/weibull_fitting.h"

namespace fiab {
namespace {

// The fit comes first because the test takes what FitWeibull has filled in through its second
// argument.
CheckVerdict WeibullVerdict(const TestLot& lot) {
  WeibullFit fit;
  FitWeibull(lot, fit);
  return TestWeibullFit(fit, lot.FailureCount).verdict;
}

TEST(SampleLots, WeibullLotsAreAcceptedAndRejectedByTheFit) {
  const std::optional<TestLot> accepted = testing::WorkspaceLot("LOTW1");
  ASSERT_TRUE(accepted.has_value());
  EXPECT_TRUE(accepted->IsParametric);
  EXPECT_EQ(accepted->ComponentCount, 12);
  EXPECT_EQ(accepted->FailureCount, 10);
  EXPECT_EQ(WeibullVerdict(*accepted), CheckVerdict::kAccepted);

  const std::optional<TestLot> rejected = testing::WorkspaceLot("LOTW2");
  ASSERT_TRUE(rejected.has_value());
  EXPECT_TRUE(rejected->IsParametric);
  EXPECT_EQ(rejected->FailureCount, 5);
  EXPECT_EQ(rejected->FailureTimes[5], 500);
  EXPECT_EQ(WeibullVerdict(*rejected), CheckVerdict::kRefused);
}

TEST(SampleLots, PointwiseLotHasEveryComponentFailedInOrder) {
  const std::optional<TestLot> lot = testing::WorkspaceLot("LOTP");
  ASSERT_TRUE(lot.has_value());
  EXPECT_FALSE(lot->IsParametric);
  EXPECT_TRUE(lot->IsPointwise);
  EXPECT_EQ(lot->FailureCount, lot->ComponentCount);
  EXPECT_GT(lot->FailureTimes[1], 0);
  // Entries count from 1, so the first pair compared is 1 and 2; equal times pass, a falling one
  // does not.
  for (int i = 2; i <= lot->FailureCount; ++i) {
    EXPECT_LE(lot->FailureTimes[i - 1], lot->FailureTimes[i]) << "failure " << i;
  }
}

TEST(SampleLots, IntervalLotAddsUpToItsComponents) {
  const std::optional<TestLot> lot = testing::WorkspaceLot("LOTI");
  ASSERT_TRUE(lot.has_value());
  EXPECT_FALSE(lot->IsParametric);
  EXPECT_FALSE(lot->IsPointwise);
  EXPECT_EQ(lot->IntervalCount, 8);
  // Sums entries 1 to 8; the total equals the component count only when no component outlives the
  // last interval.
  int total = 0;
  for (int i = 1; i <= lot->IntervalCount; ++i) {
    total += lot->IntervalFailures[i];
    EXPECT_GT(lot->IntervalWidths[i], 0) << "interval " << i;
  }
  EXPECT_EQ(total, lot->ComponentCount);
}

}  // namespace
}  // namespace fiab

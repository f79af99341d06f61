#include "nonparam/lot_checks.h"

#include <gtest/gtest.h>

#include "nonparam_fixtures.h"

namespace fiab {
namespace {

using testing::GroupedLot;

TEST(CheckGroupedLot, OnlyIntervalsWithoutComponentsAreRefused) {
  const auto check = [](const TestLot& lot) { return CheckGroupedLot(lot, LayOutIntervals(lot)); };
  EXPECT_EQ(check(GroupedLot(10, {{2, 100}, {3, 100}, {5, 200}})).verdict, CheckVerdict::kAccepted);
  // Running totals below 0 or above N, and a negative N, are computed as
  // they stand: every estimate still has a value.
  EXPECT_EQ(check(GroupedLot(10, {{1, 100}, {-2, 100}})).verdict, CheckVerdict::kAccepted);
  EXPECT_EQ(check(GroupedLot(10, {{6, 100}, {5, 100}})).verdict, CheckVerdict::kAccepted);
  EXPECT_EQ(check(GroupedLot(-4, {{1, 100}})).verdict, CheckVerdict::kAccepted);
  EXPECT_EQ(check(GroupedLot(0, {})).verdict, CheckVerdict::kAccepted);

  const CheckResult no_components = check(GroupedLot(0, {{0, 100}}));
  EXPECT_EQ(no_components.verdict, CheckVerdict::kRefused);
  EXPECT_EQ(no_components.reason, " Lotul are N=0 componente.");
}

}  // namespace
}  // namespace fiab

#include "nonparam/lot_checks.h"

#include <gtest/gtest.h>

#include "nonparam_fixtures.h"

namespace fiab {
namespace {

using testing::GroupedLot;

TEST(CheckGroupedLot, OnlyIntervalsWithoutComponentsAreRefused) {
  const auto check = [](const TestLot& lot) { return CheckGroupedLot(lot, LayOutIntervals(lot)); };
  EXPECT_TRUE(check(GroupedLot(10, {{2, 100}, {3, 100}, {5, 200}})).has_value());
  // Running totals below 0 or above N, and a negative N, are computed as
  // they stand: every estimate still has a value.
  EXPECT_TRUE(check(GroupedLot(10, {{1, 100}, {-2, 100}})).has_value());
  EXPECT_TRUE(check(GroupedLot(10, {{6, 100}, {5, 100}})).has_value());
  EXPECT_TRUE(check(GroupedLot(-4, {{1, 100}})).has_value());
  EXPECT_TRUE(check(GroupedLot(0, {})).has_value());

  const Status no_components = check(GroupedLot(0, {{0, 100}}));
  EXPECT_FALSE(no_components.has_value());
  EXPECT_EQ(no_components.reason(), " Lotul are N=0 componente.");
}

}  // namespace
}  // namespace fiab

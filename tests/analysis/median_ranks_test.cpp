#include <gtest/gtest.h>

#include <vector>

#include "analysis/plot_points.h"
#include "analysis_samples.h"

namespace fiab::analysis {
namespace {

// Nine complete failures: the middle one's median rank is the median of the
// symmetric Beta(5, 5), 1/2, and the ranks mirror about it (F_j + F_(10-j)
// = 1, to the inverse's own precision).
TEST(MedianRanks, NineUnitsMirrorAboutTheMiddle) {
  const PlotPointList points =
      PlotPoints(testing::Failures({11, 12, 13, 14, 15, 16, 17, 18, 19}), RankMethod::kMedian);
  ASSERT_EQ(points.size(), 9u);
  EXPECT_EQ(points[4].F, 0.5);
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(points[j].F + points[8 - j].F, 1.0, 1e-14) << j;
  }
}

}  // namespace
}  // namespace fiab::analysis

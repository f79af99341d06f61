/*
 * Compares exact strings for the texts printed beside the charts: a maximum in fixed or scientific
 * form, and the largest time picked from a 1-based list by its count.
 */
#include "charts/chart_labels.h"

#include <gtest/gtest.h>

#include "chart_test_support.h"

namespace fiab {
namespace {

using testing::ListOf;

TEST(MaximumTextTest, DistributionMaximaInFixedPointWithThreeDecimals) {
  // The decimals are padded and rounded to three places: 4 / 11 = 0.36363... becomes 0.364.
  EXPECT_EQ(MaximumText(0.952, MaximumForm::kFixed), "0.952");
  EXPECT_EQ(MaximumText(1.0, MaximumForm::kFixed), "1.000");
  EXPECT_EQ(MaximumText(4.0 / 11.0, MaximumForm::kFixed), "0.364");
  EXPECT_EQ(MaximumText(0.0, MaximumForm::kFixed), "0.000");
}

TEST(MaximumTextTest, DensityMaximaInEightCharacterScientific) {
  // The leading blank is the eighth character, so it belongs to the expected text.
  EXPECT_EQ(MaximumText(0.0123, MaximumForm::kScientific), " 1.2E-02");
  EXPECT_EQ(MaximumText(0.025, MaximumForm::kScientific), " 2.5E-02");
  EXPECT_EQ(MaximumText(0.125, MaximumForm::kScientific), " 1.3E-01");  // half rounds up
  EXPECT_EQ(MaximumText(0.0, MaximumForm::kScientific), " 0.0E+00");
}

TEST(TmaxTextTest, LastCountedAbscissaAsAWholeNumber) {
  const Abscissae ends = ListOf<std::int32_t>({100, 200, 400, 999});
  EXPECT_EQ(TmaxText(ends, 3), "400");
  EXPECT_EQ(TmaxText(ends, 1), "100");
  // A count of 0 gives "0" and not the first entry, 100.
  EXPECT_EQ(TmaxText(ends, 0), "0");
  EXPECT_EQ(TmaxText(ListOf<std::int32_t>({-5}), 1), "-5");
  // Interval ends add up past the 16-bit range.
  EXPECT_EQ(TmaxText(ListOf<std::int32_t>({30000, 60000}), 2), "60000");
}

TEST(TmaxTextTest, CountBeyondTheListTakesEntry200) {
  Abscissae times;
  times[200] = 32767;
  EXPECT_EQ(TmaxText(times, 250), "32767");
}

}  // namespace
}  // namespace fiab

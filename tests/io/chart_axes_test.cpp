#include "io/chart_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/percent_lines.h"

namespace fiab::io {
namespace {

std::vector<std::string> Labels(const ChartAxis& axis) {
  std::vector<std::string> labels;
  for (const AxisTick& tick : axis.ticks) {
    if (!tick.label.empty()) labels.push_back(tick.label);
  }
  return labels;
}

struct LogCase {
  double low, high;
  double axis_low, axis_high;
  std::vector<std::string> labels;
};

TEST(LogTimeAxis, CoversTheDataOnStepsOfOneTwoFiveWithDecadeLabels) {
  const std::vector<LogCase> cases{
      // data 25..150: room of 15 % each side, ends on 1-2-5 steps
      {25, 150, 20, 200, {"20", "50", "100", "200"}},
      {1.2, 9000, 1, 20000, {"1", "10", "100", "1000", "10000", "20000"}},
      {0.004, 0.03, 0.002, 0.05, {"0.002", "0.005", "0.01", "0.02", "0.05"}},
      {100, 100, 50, 200, {"50", "100", "200"}},
      // Beyond ten decades a line at each decade, labels 1, 2 or 5 times
      // 10^k decades apart, at most six, and none forced at the ends.
      {3e-8, 7e5, 2e-8, 1e6, {"1e-05", "1", "1e+05"}},
      {1e-300, 1e300, 5e-301, 2e300, {"1e-200", "1", "1e+200"}},
  };
  for (const LogCase& c : cases) {
    const ChartAxis axis = LogTimeAxis(c.low, c.high).value();
    EXPECT_DOUBLE_EQ(axis.low, c.axis_low) << c.low;
    EXPECT_DOUBLE_EQ(axis.high, c.axis_high) << c.high;
    EXPECT_EQ(Labels(axis), c.labels) << c.low;
    EXPECT_LE(axis.low, c.low);
    EXPECT_GE(axis.high, c.high);
    for (std::size_t i = 1; i < axis.ticks.size(); ++i)
      EXPECT_LT(axis.ticks[i - 1].value, axis.ticks[i].value);
  }
}

// An axis of 1/S from 1/1530 to 1/294, its grid at S = 400, 600, ..., 1400
// labelled in S: they crowd where S is high.
ChartAxis ReciprocalStressAxis() {
  ChartAxis axis{"", AxisScale::kLinear, 1 / 1530.0, 1 / 294.0, {}};
  for (const double stress : {400.0, 600.0, 800.0, 1000.0, 1200.0, 1400.0}) {
    axis.ticks.push_back({1 / stress, TickLabel(stress)});
  }
  return axis;
}

struct SpacingCase {
  const char* what;
  ChartAxis axis;
  std::vector<std::string> labels;  // those left after spacing out
};

TEST(SpaceOutLabels, BlanksLabelsThatRunIntoARounderOneAndKeepsTheGrid) {
  const std::vector<SpacingCase> cases{
      // 800 stands 4 characters from 1000 (of 44), 1200 and 1400 closer.
      {"1/S", ReciprocalStressAxis(), {"400", "600", "1000"}},
      // The end at 5e-05 is 0.3 decades of 4.3 from 0.0001.
      {"log end", LogTimeAxis(6e-5, 0.8).value(), {"0.0001", "0.001", "0.01", "0.1", "1"}},
      {"apart", LogTimeAxis(25, 150).value(), {"20", "50", "100", "200"}},
      {"linear", LinearAxis(0, 233).value(), {"0", "50", "100", "150", "200", "250"}},
  };
  for (const SpacingCase& c : cases) {
    ChartAxis spaced = c.axis;
    SpaceOutLabels(spaced);
    EXPECT_EQ(Labels(spaced), c.labels) << c.what;
    ASSERT_EQ(spaced.ticks.size(), c.axis.ticks.size()) << c.what;
    for (std::size_t i = 0; i < spaced.ticks.size(); ++i) {
      EXPECT_EQ(spaced.ticks[i].value, c.axis.ticks[i].value) << c.what;
    }
  }
}

TEST(FractionAxis, WeibullEndsOnPercentLinesBeyondTheDataAndLabels632) {
  // 6 %: ln(-ln 0.94) - 0.15 is the Weibull ordinate of 5.19 %, so the axis
  // starts at the 5 % line; 78 % + 0.15 is 83.5 %, so it ends at 90 %.
  const ChartAxis axis = FractionAxis(AxisScale::kWeibull, WeibullPercentLines(), 0.06, 0.78);
  EXPECT_DOUBLE_EQ(axis.low, 0.05);
  EXPECT_DOUBLE_EQ(axis.high, 0.90);
  EXPECT_EQ(Labels(axis), (std::vector<std::string>{"5", "10", "20", "30", "40", "50", "63.2", "70",
                                                    "80", "90"}));
  // 99.5 % + 0.15 is 99.79 %: the next line is 99.9 %.
  const ChartAxis wide = FractionAxis(AxisScale::kWeibull, WeibullPercentLines(), 0.0002, 0.995);
  EXPECT_DOUBLE_EQ(wide.low, 0.0001);
  EXPECT_DOUBLE_EQ(wide.high, 0.999);
  EXPECT_EQ(Labels(wide), (std::vector<std::string>{"0.01", "0.1", "1", "2", "5", "10", "20", "30",
                                                    "50", "63.2", "90", "99", "99.9"}));
}

TEST(LinearAxis, StepsOfOneTwoOrFiveFromZero) {
  EXPECT_EQ(Labels(*LinearAxis(0, 1)),
            (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
  EXPECT_EQ(Labels(*LinearAxis(0, 233)),
            (std::vector<std::string>{"0", "50", "100", "150", "200", "250"}));
  // 0.0072 / 6 = 0.0012 rounds up to a step of 0.002.
  const ChartAxis tiny = LinearAxis(0, 0.0072).value();
  EXPECT_DOUBLE_EQ(tiny.high, 0.008);
  EXPECT_EQ(Labels(tiny), (std::vector<std::string>{"0", "0.002", "0.004", "0.006", "0.008"}));
  EXPECT_EQ(Labels(*LinearAxis(0, 0)).front(), "0");
}

// Every axis that is made has finite, rising ticks inside its ends, a few
// labels at most, none of them "nan" or "inf".
void ExpectSaneAxis(const ChartAxis& axis) {
  ASSERT_TRUE(std::isfinite(axis.low) && std::isfinite(axis.high));
  ASSERT_LT(axis.low, axis.high);
  ASSERT_FALSE(axis.ticks.empty());
  for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
    const double value = axis.ticks[i].value;
    EXPECT_TRUE(std::isfinite(value));
    const double slack = 1e-12 * (std::fabs(axis.low) + std::fabs(axis.high));
    EXPECT_GE(value, axis.low - slack);
    EXPECT_LE(value, axis.high + slack);
    if (i > 0) {
      EXPECT_LT(axis.ticks[i - 1].value, value);
    }
  }
  const std::vector<std::string> labels = Labels(axis);
  EXPECT_GE(labels.size(), 2u);
  EXPECT_LE(labels.size(), 12u);
  for (const std::string& label : labels) {
    EXPECT_EQ(label.find("nan"), std::string::npos) << label;
    EXPECT_EQ(label.find("inf"), std::string::npos) << label;
  }
}

// Each row: the axis, the values it is asked to cover, and whether it can.
struct RangeCase {
  Result<ChartAxis> (*axis)(double low, double high);
  double low, high;
  bool made;
};

TEST(Axes, CoverAnyRangeOfTheirDomainAndRefuseTheRest) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  const RangeCase cases[] = {
      {LogTimeAxis, 1e-300, 1e300, true},
      {LogTimeAxis, 1, 1e300, true},
      {LogTimeAxis, 1e-300, 1e-300, true},
      {LogTimeAxis, 3e-20, 7e25, true},
      {LogTimeAxis, 3e-8, 7e5, true},
      // An end beyond 1e300 once had an infinite margin, cast to int.
      {LogTimeAxis, 1, 1.7e308, false},
      // A subnormal start had a decade of -inf, and a tick loop from INT_MIN.
      {LogTimeAxis, 5e-324, 2, false},
      {LogTimeAxis, 1e-310, 1e-309, false},
      {LogTimeAxis, 0, 1, false},
      {LogTimeAxis, 1, inf, false},
      {LogTimeAxis, nan, 1, false},
      {LinearAxis, 0, 1e300, true},
      {LinearAxis, 0, 1e-300, true},
      {LinearAxis, -1e300, 1e300, true},
      {LinearAxis, 5, 5, true},
      // Times up to 1.7e308, or densities of subnormal times, once gave NaN
      // ticks labelled "-nan".
      {LinearAxis, 0, 1.7e308, false},
      {LinearAxis, 0, 1e-310, false},
      {LinearAxis, 0, inf, false},
      {LinearAxis, -inf, 0, false},
      {LinearAxis, 0, nan, false},
      {LinearAxis, 2, 1, false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.axis == LogTimeAxis ? "log " : "linear ") << c.low << " .. " << c.high);
    const Result<ChartAxis> axis = c.axis(c.low, c.high);
    ASSERT_EQ(axis.has_value(), c.made) << axis.reason();
    if (axis) {
      ExpectSaneAxis(*axis);
      EXPECT_LE(axis->low, c.low);
      EXPECT_GE(axis->high, c.high);
    } else {
      EXPECT_EQ(axis.reason().find('\n'), std::string::npos);
      EXPECT_EQ(axis.reason().find("nan"), std::string::npos) << axis.reason();
      EXPECT_EQ(axis.reason().find("inf"), std::string::npos) << axis.reason();
    }
  }
}

TEST(TickLabel, ShortAndWithoutNoise) {
  EXPECT_EQ(TickLabel(0.1 + 0.2), "0.3");
  EXPECT_EQ(TickLabel(63.2), "63.2");
  EXPECT_EQ(TickLabel(20000), "20000");
  EXPECT_EQ(TickLabel(1e6), "1e+06");
  EXPECT_EQ(TickLabel(0), "0");
}

}  // namespace
}  // namespace fiab::io

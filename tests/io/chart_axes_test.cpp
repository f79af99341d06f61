#include "io/chart_axes.h"

#include <gtest/gtest.h>

#include <cmath>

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
  };
  for (const LogCase& c : cases) {
    const ChartAxis axis = LogTimeAxis(c.low, c.high);
    EXPECT_DOUBLE_EQ(axis.low, c.axis_low) << c.low;
    EXPECT_DOUBLE_EQ(axis.high, c.axis_high) << c.high;
    EXPECT_EQ(Labels(axis), c.labels) << c.low;
    EXPECT_LE(axis.low, c.low);
    EXPECT_GE(axis.high, c.high);
    for (std::size_t i = 1; i < axis.ticks.size(); ++i)
      EXPECT_LT(axis.ticks[i - 1].value, axis.ticks[i].value);
  }
}

TEST(WeibullFractionAxis, EndsOnPercentLinesBeyondTheDataAndLabels632) {
  // 6 %: ln(-ln 0.94) - 0.15 is the Weibull ordinate of 5.19 %, so the axis
  // starts at the 5 % line; 78 % + 0.15 is 83.5 %, so it ends at 90 %.
  const ChartAxis axis = WeibullFractionAxis(0.06, 0.78);
  EXPECT_DOUBLE_EQ(axis.low, 0.05);
  EXPECT_DOUBLE_EQ(axis.high, 0.90);
  EXPECT_EQ(Labels(axis), (std::vector<std::string>{"5", "10", "20", "30", "40", "50", "63.2", "70",
                                                    "80", "90"}));
  // 99.5 % + 0.15 is 99.79 %: the next line is 99.9 %.
  const ChartAxis wide = WeibullFractionAxis(0.0002, 0.995);
  EXPECT_DOUBLE_EQ(wide.low, 0.0001);
  EXPECT_DOUBLE_EQ(wide.high, 0.999);
  EXPECT_EQ(Labels(wide), (std::vector<std::string>{"0.01", "0.1", "1", "2", "5", "10", "20", "30",
                                                    "50", "63.2", "90", "99", "99.9"}));
}

TEST(LinearAxis, StepsOfOneTwoOrFiveFromZero) {
  EXPECT_EQ(Labels(LinearAxis(0, 1)),
            (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
  EXPECT_EQ(Labels(LinearAxis(0, 233)),
            (std::vector<std::string>{"0", "50", "100", "150", "200", "250"}));
  // 0.0072 / 6 = 0.0012 rounds up to a step of 0.002.
  const ChartAxis tiny = LinearAxis(0, 0.0072);
  EXPECT_DOUBLE_EQ(tiny.high, 0.008);
  EXPECT_EQ(Labels(tiny), (std::vector<std::string>{"0", "0.002", "0.004", "0.006", "0.008"}));
  EXPECT_EQ(Labels(LinearAxis(0, 0)).front(), "0");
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

#include "analysis/by_mode_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "io/sample_equality.h"

namespace fiab::analysis {
namespace {

// Weld failures early, bearing failures late, four units still running,
// and a "seal" mode that never failed.
ModedSample WeldAndBearing() {
  ModedSample sample;
  sample.modes = {"weld", "bearing", "seal"};
  const std::size_t weld = 0, bearing = 1;
  for (const double t : {12.0, 30.0, 41.0, 55.0, 80.0}) sample.units.push_back({t, 1, weld});
  for (const double t : {150.0, 190.0, 240.0, 260.0, 310.0, 330.0}) {
    sample.units.push_back({t, 1, bearing});
  }
  sample.units.push_back({60.0, 2, bearing});
  sample.units.push_back({400.0, 4, std::nullopt});
  return sample;
}

TEST(FitByMode, EachModeTakesTheOthersFailuresAsSuspensions) {
  const ModedSample sample = WeldAndBearing();
  const std::vector<ModeFit> fits = FitByMode(sample);
  ASSERT_EQ(fits.size(), 3u);
  // The weld's sample written out by hand.
  Sample weld;
  for (const double t : {12.0, 30.0, 41.0, 55.0, 80.0}) {
    weld.timed.push_back({t, Observation::kFailure, 1});
  }
  for (const double t : {150.0, 190.0, 240.0, 260.0, 310.0, 330.0}) {
    weld.timed.push_back({t, Observation::kSuspension, 1});
  }
  weld.timed.push_back({60.0, Observation::kSuspension, 2});
  weld.timed.push_back({400.0, Observation::kSuspension, 4});
  const Result<WeibullMle> expected = FitWeibullMle(weld);
  ASSERT_TRUE(expected && fits[0].fit);
  EXPECT_EQ(fits[0].mode, "weld");
  EXPECT_DOUBLE_EQ(fits[0].fit->weibull.beta, expected->weibull.beta);
  EXPECT_DOUBLE_EQ(fits[0].fit->weibull.eta, expected->weibull.eta);
  ASSERT_TRUE(fits[1].fit) << fits[1].fit.reason();
  EXPECT_GT(fits[1].fit->weibull.beta, fits[0].fit->weibull.beta);
  // The mode that never failed is refused by name; the others stand.
  EXPECT_FALSE(fits[2].fit);
  EXPECT_EQ(fits[2].fit.reason(), "Modul \"seal\" nu are nicio defectare: nu poate fi estimat.");
}

// ln(-ln R_sys(t)) with one mode's (ln beta, ln eta) moved.
double SystemLogHazard(std::vector<ModeFit> fits, std::size_t mode, std::size_t which, double step,
                       double t) {
  if (step != 0) {
    WeibullParameters& w = fits[mode].fit.value().weibull;
    (which == 0 ? w.beta : w.eta) *= std::exp(step);
  }
  return std::log(-std::log(SystemReliability(fits, t, 0.9)->value));
}

TEST(SystemReliability, IsTheProductOfTheModesWithDeltaMethodBounds) {
  const std::vector<ModeFit> fits = FitByMode(WeldAndBearing());
  const double z = 1.6448536269514722;  // 90% two-sided
  for (const double t : {20.0, 100.0, 300.0}) {
    const Result<BoundedValue> r = SystemReliability(fits, t, 0.9);
    ASSERT_TRUE(r) << r.reason();
    double product = 1;
    for (const ModeFit& mode : fits) {
      if (mode.fit)
        product *= std::exp(-std::pow(t / mode.fit->weibull.eta, mode.fit->weibull.beta));
    }
    EXPECT_NEAR(r->value, product, 1e-14);
    // The variance from numerical derivatives and each mode's covariance.
    double variance = 0;
    constexpr double h = 1e-6;
    for (std::size_t mode = 0; mode < 2; ++mode) {
      const double d_beta =
          (SystemLogHazard(fits, mode, 0, h, t) - SystemLogHazard(fits, mode, 0, -h, t)) / (2 * h);
      const double d_eta =
          (SystemLogHazard(fits, mode, 1, h, t) - SystemLogHazard(fits, mode, 1, -h, t)) / (2 * h);
      const LogCovariance& c = fits[mode].fit->covariance;
      variance += d_beta * d_beta * c.var_log_beta + d_eta * d_eta * c.var_log_eta +
                  2 * d_beta * d_eta * c.cov_log_beta_log_eta;
    }
    const double g = std::log(-std::log(r->value));
    EXPECT_NEAR(std::log(-std::log(r->bounds.lower)), g + z * std::sqrt(variance), 1e-6) << t;
    EXPECT_NEAR(std::log(-std::log(r->bounds.upper)), g - z * std::sqrt(variance), 1e-6) << t;
  }
  const Result<BoundedValue> b10 = SystemBLife(fits, 0.1, 0.9);
  ASSERT_TRUE(b10) << b10.reason();
  EXPECT_NEAR(SystemReliability(fits, b10->value, 0.9)->value, 0.9, 1e-12);
  EXPECT_LT(b10->bounds.lower, b10->value);
  EXPECT_GT(b10->bounds.upper, b10->value);
}

// Inspections: welds failed at exact times, bearings found failed between
// inspections or at the first one, units observed only from a later time.
ModedSample Inspected() {
  ModedSample sample;
  sample.modes = {"weld", "bearing"};
  const std::size_t weld = 0, bearing = 1;
  sample.units = {{12, 1, weld}, {30, 1, weld}, {41, 2, weld},
                  {55, 1, weld}, {80, 1, weld}, {400, 4, std::nullopt}};
  sample.intervals = {{{100, 200, 2}, bearing}, {{200, 300, 3}, bearing},
                      {{300, 400, 1}, bearing}, {{0, 50, 1, true}, bearing},
                      {{20, 60, 1}, weld},      {{0, 90, 2}, weld}};
  sample.entries = {{10, 1}, {150, 4}};
  return sample;
}

TEST(SampleOfMode, AnotherModesIntervalFailureIsASuspensionAtItsStart) {
  const ModedSample sample = Inspected();
  constexpr Observation F = Observation::kFailure, S = Observation::kSuspension;
  struct Expected {
    std::optional<std::size_t> mode;
    TimedList timed;
    IntervalList intervals;
  };
  const Expected cases[] = {
      // The whole population: every failure as it was observed.
      {std::nullopt,
       {{12, F, 1}, {30, F, 1}, {41, F, 2}, {55, F, 1}, {80, F, 1}, {400, S, 4}},
       {{100, 200, 2}, {200, 300, 3}, {300, 400, 1}, {0, 50, 1, true}, {20, 60, 1}, {0, 90, 2}}},
      // The bearings, failed at or before 50 or from 0, tell the weld nothing.
      {0,
       {{12, F, 1},
        {30, F, 1},
        {41, F, 2},
        {55, F, 1},
        {80, F, 1},
        {400, S, 4},
        {100, S, 2},
        {200, S, 3},
        {300, S, 1}},
       {{20, 60, 1}, {0, 90, 2}}},
      {1,
       {{12, S, 1}, {30, S, 1}, {41, S, 2}, {55, S, 1}, {80, S, 1}, {400, S, 4}, {20, S, 1}},
       {{100, 200, 2}, {200, 300, 3}, {300, 400, 1}, {0, 50, 1, true}}},
  };
  for (const Expected& expected : cases) {
    SCOPED_TRACE(expected.mode ? static_cast<int>(*expected.mode) : -1);
    const Sample own = SampleOfMode(sample, expected.mode);
    EXPECT_EQ(own.timed, expected.timed);
    EXPECT_EQ(own.intervals, expected.intervals);
    // Entries hold for every mode.
    EXPECT_EQ(own.entries, sample.entries);
  }
}

TEST(FitByMode, AModeFoundFailedOnlyAtInspectionsIsFitted) {
  const ModedSample sample = Inspected();
  const std::vector<ModeFit> fits = FitByMode(sample);
  ASSERT_EQ(fits.size(), 2u);
  for (std::size_t mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(fits[mode].fit) << fits[mode].fit.reason();
    const WeibullMle expected = FitWeibullMle(SampleOfMode(sample, mode)).value();
    EXPECT_EQ(fits[mode].fit->weibull.beta, expected.weibull.beta);
    EXPECT_EQ(fits[mode].fit->weibull.eta, expected.weibull.eta);
  }
  // The entries count: without them the bearing's fit is another.
  ModedSample from_start = sample;
  from_start.entries.clear();
  const WeibullMle without = FitByMode(from_start)[1].fit.value();
  EXPECT_GT(std::fabs(without.weibull.eta / fits[1].fit->weibull.eta - 1), 1e-4);
}

}  // namespace
}  // namespace fiab::analysis

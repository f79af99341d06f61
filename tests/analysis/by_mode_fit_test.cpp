/*
 * Checks the reliability and B-life of a system that fails at the first failure of any of its
 * modes, and the splitting of one moded sample into a sample per mode. Each FittedMode pairs a
 * distribution with the covariance of its parameters; the helpers build them from fits of the
 * separate modes. The figures under test are compared with a brute force that multiplies the
 * modes' survivals and differentiates the system's hazard numerically. For this to work, the
 * parameters, the covariance rows and the functions that rebuild a distribution must keep one
 * common order. The later tests cover figures without bounds, fractions that have no life, and
 * interval and delayed-entry data.
 */
#include "analysis/by_mode_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <variant>

#include "analysis/life_families.h"
#include "analysis/lognormal_fit.h"
#include "analysis/weibull_mle.h"
#include "analysis_samples.h"
#include "io/sample_equality.h"

namespace fiab::analysis {
namespace {

// Weld failures early, bearing failures late, four units still running,
// and a "seal" mode that never failed.
ModedSample WeldAndBearing() {
  // A unit is given as time, count and mode, and no mode means it was still running. The two
  // bearings at 60 fall between the weld failures at 55 and 80, so neither mode's failures simply
  // follow the other's.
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

// One mode's fit as the system takes it, from a Weibull likelihood fit of
// its own units: the covariance of (beta, eta) from that of the logs.
FittedMode WeibullMode(const ModedSample& sample, std::size_t mode) {
  // The fit reports the covariance of (ln beta, ln eta). As d beta = beta d(ln beta), a variance
  // is multiplied by the square of its parameter and the covariance by beta * eta. The four
  // entries are a matrix by rows, beta first.
  const WeibullMle mle = FitWeibullMle(SampleOfMode(sample, mode)).value();
  const double beta = mle.weibull.beta, eta = mle.weibull.eta;
  const LogCovariance& v = mle.covariance;
  const double off = beta * eta * v.cov_log_beta_log_eta;
  return {mle.weibull, {beta * beta * v.var_log_beta, off, off, eta * eta * v.var_log_eta}};
}

FittedMode FamilyMode(Distribution family, const Sample& sample) {
  const Result<FamilyFit> fit = FindFamily(family)->fit(sample, 0.9);
  // An ASSERT can only be used in a function returning void, so a refused fit ends the test by an
  // exception. An empty covariance is a failure here, because the brute force indexes the matrix.
  if (!fit) throw std::runtime_error(fit.reason());
  EXPECT_FALSE(fit->model.covariance.empty());
  return {fit->model.fitted, fit->model.covariance};
}

FittedMode LognormalMode(const Sample& sample) {
  const LognormalFit fit = FitLognormal(sample).value();
  const LognormalCovariance& v = fit.covariance;
  // The covariance is already that of mu and sigma themselves, so unlike in WeibullMode no change
  // of scale is needed.
  return {fit.lognormal, {v.var_mu, v.cov_mu_sigma, v.cov_mu_sigma, v.var_sigma}};
}

// A mode for the brute force: its parameters, their covariance, and how a
// distribution of its family is made from them, written out per family.
struct BruteMode {
  // `covariance` is an n by n matrix by rows, where n is the number of parameters; its rows and
  // the vector given to `make` follow the order of `parameters`.
  std::vector<double> parameters;
  std::vector<double> covariance;
  std::function<LifetimeDistribution(const std::vector<double>&)> make;
};

// ln(-ln R_sys(t)) with one mode's parameter `which` moved by `step`.
double SystemLogHazard(const std::vector<BruteMode>& modes, std::size_t moved, std::size_t which,
                       double step, double t) {
  double hazard = 0;
  for (std::size_t m = 0; m < modes.size(); ++m) {
    std::vector<double> x = modes[m].parameters;
    if (m == moved) x[which] += step;
    // The system survives only if every mode does, so the survivals multiply and the terms -ln R
    // add up. One parameter of one mode is shifted; the other modes enter at their estimates.
    hazard -= LogSurvival(modes[m].make(x), t);
  }
  return std::log(hazard);
}

// The delta method's variance of ln(-ln R_sys(t)) by numerical derivatives
// of the whole system's hazard.
double BruteForceVariance(const std::vector<BruteMode>& modes, double t) {
  double variance = 0;
  for (std::size_t m = 0; m < modes.size(); ++m) {
    const std::size_t n = modes[m].parameters.size();
    std::vector<double> gradient(n);
    for (std::size_t i = 0; i < n; ++i) {
      // The step is relative for large parameters and absolute for small ones: 3e-4 for a
      // parameter of 300, 1e-6 for one of 0.5. The central difference cancels the first-order
      // error of the step.
      const double h = 1e-6 * std::max(1.0, std::fabs(modes[m].parameters[i]));
      gradient[i] =
          (SystemLogHazard(modes, m, i, h, t) - SystemLogHazard(modes, m, i, -h, t)) / (2 * h);
    }
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        // Adds the quadratic form gradient * covariance * gradient of one mode. Summing mode by
        // mode leaves out cross terms, which treats the estimates of different modes as
        // uncorrelated.
        variance += gradient[i] * modes[m].covariance[i * n + j] * gradient[j];
      }
    }
  }
  return variance;
}

void ExpectDeltaMethodBounds(const std::vector<FittedMode>& fits,
                             const std::vector<BruteMode>& brute, double t) {
  SCOPED_TRACE(t);
  // Belongs to the level 0.9 passed to SystemReliability below; the two must change together.
  const double z = 1.6448536269514722;  // 90% two-sided
  const Result<SystemFigure> r = SystemReliability(fits, t, 0.9);
  ASSERT_TRUE(r && r->value && r->bounds);
  double product = 1;
  for (const BruteMode& mode : brute)
    product *= std::exp(LogSurvival(mode.make(mode.parameters), t));
  EXPECT_NEAR(*r->value, product, 1e-14);
  // Bounds are symmetric in g = ln(-ln R), which falls as R rises, so the lower bound of R goes
  // with g + spread. For R = 0.9, g is -2.25; a spread of 0.5 would give bounds of about 0.84 and
  // 0.94.
  const double g = std::log(-std::log(*r->value));
  const double spread = z * std::sqrt(BruteForceVariance(brute, t));
  EXPECT_NEAR(std::log(-std::log(r->bounds->lower)), g + spread, 1e-6);
  EXPECT_NEAR(std::log(-std::log(r->bounds->upper)), g - spread, 1e-6);
}

const auto kMakeWeibull = [](const std::vector<double>& x) -> LifetimeDistribution {
  return WeibullParameters{x[0], x[1]};
};

TEST(SystemReliability, IsTheProductOfTheModesWithDeltaMethodBounds) {
  const ModedSample sample = WeldAndBearing();
  const std::vector<FittedMode> fits = {WeibullMode(sample, 0), WeibullMode(sample, 1)};
  std::vector<BruteMode> brute;
  for (const FittedMode& fit : fits) {
    const auto& w = std::get<WeibullParameters>(fit.fitted);
    brute.push_back({{w.beta, w.eta}, fit.covariance, kMakeWeibull});
  }
  for (const double t : {20.0, 100.0, 300.0}) ExpectDeltaMethodBounds(fits, brute, t);
  const Result<SystemFigure> b10 = SystemBLife(fits, 0.1, 0.9);
  ASSERT_TRUE(b10 && b10->value && b10->bounds);
  // The B10 is checked by a round trip: the system's reliability at that time must return 0.9.
  EXPECT_NEAR(*SystemReliability(fits, *b10->value, 0.9)->value, 0.9, 1e-12);
  EXPECT_LT(b10->bounds->lower, *b10->value);
  EXPECT_GT(b10->bounds->upper, *b10->value);
}

// The parameters of the families below, read by name.
struct ParametersByHand {
  std::vector<double> operator()(const LognormalParameters& d) const { return {d.mu, d.sigma}; }
  std::vector<double> operator()(const GammaParameters& d) const { return {d.k, d.theta}; }
  std::vector<double> operator()(const Weibull3Parameters& d) const {
    return {d.beta, d.eta, d.gamma};
  }
  // Lets std::visit compile for the other alternatives of the variant. A family added to the cases
  // below needs an overload of its own, in the order its `make` function reads, since an empty
  // vector gives that function nothing to read.
  std::vector<double> operator()(const auto&) const { return {}; }
};

// The weld's units and a wear-out sample, fitted by other families.
TEST(SystemReliability, OfOtherFamiliesMatchesTheBruteForceDeltaMethod) {
  const ModedSample sample = WeldAndBearing();
  const Sample weld = SampleOfMode(sample, 0), bearing = SampleOfMode(sample, 1);
  // Wear after a time free of failures, for the location of weibull3.
  const Sample wear = testing::WithSuspensions(
      testing::Failures({78.3, 89.0, 89.6, 103.0, 116.6, 131.6, 133.0, 137.1, 137.6, 142.4, 145.2,
                         149.8, 156.9, 169.9, 172.4, 196.1, 212.1}),
      {180, 230, 230});
  struct Case {
    const char* name;
    // `makes[m]` rebuilds the distribution of `fits[m]`, so the two lists must have equal length
    // and order. The three parameters of weibull3 bring a 3 by 3 covariance, while the gamma
    // beside it has a 2 by 2 one.
    std::vector<FittedMode> fits;
    std::vector<std::function<LifetimeDistribution(const std::vector<double>&)>> makes;
  };
  const Case cases[] = {
      {"lognormal",
       {LognormalMode(weld), LognormalMode(bearing)},
       {[](const std::vector<double>& x) -> LifetimeDistribution {
          return LognormalParameters{x[0], x[1]};
        },
        [](const std::vector<double>& x) -> LifetimeDistribution {
          return LognormalParameters{x[0], x[1]};
        }}},
      {"gamma and weibull3",
       {FamilyMode(Distribution::kGamma, weld), FamilyMode(Distribution::kWeibull3, wear)},
       {[](const std::vector<double>& x) -> LifetimeDistribution {
          return GammaParameters{x[0], x[1]};
        },
        [](const std::vector<double>& x) -> LifetimeDistribution {
          return Weibull3Parameters{x[0], x[1], x[2]};
        }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BruteMode> brute;
    for (std::size_t m = 0; m < c.fits.size(); ++m) {
      const std::vector<double> x = std::visit(ParametersByHand{}, c.fits[m].fitted);
      brute.push_back({x, c.fits[m].covariance, c.makes[m]});
    }
    for (const double t : {40.0, 200.0, 320.0}) ExpectDeltaMethodBounds(c.fits, brute, t);
    // The B10 where the system's R is 0.9, inside its bounds.
    const Result<SystemFigure> b10 = SystemBLife(c.fits, 0.1, 0.9);
    ASSERT_TRUE(b10 && b10->value && b10->bounds);
    EXPECT_NEAR(*SystemReliability(c.fits, *b10->value, 0.9)->value, 0.9, 1e-12);
    EXPECT_LT(b10->bounds->lower, *b10->value);
    EXPECT_GT(b10->bounds->upper, *b10->value);
  }
}

TEST(SystemReliability, AModeWithoutCovarianceLeavesTheValueWithoutBounds) {
  const ModedSample sample = WeldAndBearing();
  FittedMode by_ranks = WeibullMode(sample, 1);
  // One mode without a covariance is enough to drop the bounds of the whole system. The values are
  // compared for exact equality, so the missing covariance must not alter how they are computed.
  by_ranks.covariance.clear();
  const std::vector<FittedMode> fits = {WeibullMode(sample, 0), by_ranks};
  const std::vector<FittedMode> with_bounds = {WeibullMode(sample, 0), WeibullMode(sample, 1)};
  const Result<SystemFigure> r = SystemReliability(fits, 100, 0.9);
  ASSERT_TRUE(r && r->value);
  EXPECT_EQ(*r->value, *SystemReliability(with_bounds, 100, 0.9)->value);
  EXPECT_FALSE(r->bounds);
  const Result<SystemFigure> b10 = SystemBLife(fits, 0.1, 0.9);
  ASSERT_TRUE(b10 && b10->value);
  EXPECT_EQ(*b10->value, *SystemBLife(with_bounds, 0.1, 0.9)->value);
  EXPECT_FALSE(b10->bounds);
}

TEST(SystemBLife, AFractionTheSystemNeverReachesHasNoValue) {
  // A defective subpopulation of 30%: never more than 30% fail.
  const FittedMode defective{
      WeibullPartsParameters{PartsModel::kDefective, 0.3, {{{2, 100}, {1, 1}}}},
      {0.01, 0, 0, 0, 0.04, 0, 0, 0, 25}};
  // A normal law of mean -50: nearly all have failed before t = 0.
  const FittedMode past_at_zero{NormalParameters{-50, 10}, {4, 0, 0, 1}};
  struct Case {
    const char* name;
    std::vector<FittedMode> modes;
    double failed_fraction;
    bool reached;
  };
  // Joined with the Weibull mode, the defective one no longer sets a ceiling: the Weibull survival
  // goes to 0, and the system's with it, so half of the systems do fail in the end.
  const Case cases[] = {
      {"defective, below its fraction", {defective}, 0.2, true},
      {"defective, above its fraction", {defective}, 0.5, false},
      {"defective and a weibull",
       {defective, FittedMode{WeibullParameters{1.5, 400}, {0.04, 0, 0, 400}}},
       0.5,
       true},
      {"past it at zero", {past_at_zero}, 0.1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<SystemFigure> life = SystemBLife(c.modes, c.failed_fraction, 0.9);
    // A fraction that is never reached is still a successful result, one whose value and bounds
    // are empty. An empty list of modes, at the end of this test, is a refusal instead.
    ASSERT_TRUE(life);
    EXPECT_EQ(life->value.has_value(), c.reached);
    EXPECT_EQ(life->bounds.has_value(), c.reached);
    if (c.reached) {
      EXPECT_NEAR(*SystemReliability(c.modes, *life->value, 0.9)->value, 1 - c.failed_fraction,
                  1e-12);
    }
  }
  EXPECT_FALSE(SystemBLife({}, 0.1, 0.9));
}

// Inspections: welds failed at exact times, bearings found failed between
// inspections or at the first one, units observed only from a later time.
ModedSample Inspected() {
  ModedSample sample;
  sample.modes = {"weld", "bearing"};
  const std::size_t weld = 0, bearing = 1;
  // Timed units are time, count and mode. An interval is start, end and count, with an optional
  // flag, followed by its mode; both flagged and unflagged intervals starting at 0 are present.
  // Entries carry no mode.
  sample.units = {{12, 1, weld}, {30, 1, weld}, {41, 2, weld},
                  {55, 1, weld}, {80, 1, weld}, {400, 4, std::nullopt}};
  sample.intervals = {{{100, 200, 2}, bearing}, {{200, 300, 3}, bearing},
                      {{300, 400, 1}, bearing}, {{0, 50, 1, true}, bearing},
                      {{20, 60, 1}, weld},      {{0, 90, 2}, weld}};
  sample.entries = {{10, 1}, {150, 4}};
  return sample;
}

// A unit that another mode failed within an interval is known to have run without this mode's
// failure only up to the interval's start. With a start of 0 that says nothing, so the unit is
// left out.
TEST(SampleOfMode, AnotherModesIntervalFailureIsASuspensionAtItsStart) {
  const ModedSample sample = Inspected();
  constexpr Observation F = Observation::kFailure, S = Observation::kSuspension;
  struct Expected {
    std::optional<std::size_t> mode;
    TimedList timed;
    IntervalList intervals;
  };
  // The 20 units shrink accordingly: the weld's sample keeps 19, losing the bearing found in (0,
  // 50), and the bearings' keeps 18, losing the two welds found in (0, 90). The converted
  // suspensions are listed after the exact times.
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
    // The trace shows -1 for the whole population, which has no mode index.
    SCOPED_TRACE(expected.mode ? static_cast<int>(*expected.mode) : -1);
    const Sample own = SampleOfMode(sample, expected.mode);
    EXPECT_EQ(own.timed, expected.timed);
    EXPECT_EQ(own.intervals, expected.intervals);
    // Entries hold for every mode.
    EXPECT_EQ(own.entries, sample.entries);
  }
}

}  // namespace
}  // namespace fiab::analysis

/*
 * Checks the accelerated life fit and the bounds derived from it on samples computed from a known
 * law at fixed fractions, with no random draws, so a failure repeats exactly. LawData turns a
 * ModelCase into stress groups and FitAlt fits them. GoldenFit then looks for the same maximum a
 * second way, climbing DirectLoglik, which writes the likelihood out and takes only the stress
 * terms from the library. The remaining tests hold the fit against single-stress Weibull fits,
 * closed formulas at a use stress, and the reasons given when the data cannot support a slope.
 */
#include "analysis/alt_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/alt_bounds.h"
#include "analysis/brute_force_likelihood.h"
#include "analysis/refusals.h"
#include "analysis/weibull_mle.h"

namespace fiab::analysis {
namespace {

// The order of the stresses matters, because LawData makes every unit of the last one survive. An
// exponential case must have sigma = 1, the value GoldenFit holds fixed for that life, and b must
// not be 0, since the width of its search window is half of |b|.
struct ModelCase {
  StressModel model;
  AltLife life;
  std::vector<double> stresses;
  double a, b, sigma;  // the law the data follow
  double censor_time;
};

// ln t = a + b x + offset + sigma z_p at evenly spread fractions p, each
// stress its own interleaving so the stresses' samples differ; units past
// `censor_time` are suspended there. The last stress is censored so early
// that every unit there survived.
std::vector<StressGroup> LawData(const ModelCase& c, int per_stress) {
  std::vector<StressGroup> groups;
  for (std::size_t k = 0; k < c.stresses.size(); ++k) {
    StressGroup group{c.stresses[k], {}};
    const StressTerms terms = TermsOfStress(c.model, c.stresses[k]);
    const bool all_survive = k + 1 == c.stresses.size();
    for (int i = 0; i < per_stress; ++i) {
      // The fractions stay strictly inside (0, 1), where the quantile is finite. With 12 units
      // they run from 0.3/12 = 0.025 at even k, and from 0.7/12 = 0.058 to 11.7/12 = 0.975 at odd
      // k.
      const double p = (i + 0.3 + 0.4 * static_cast<double>(k % 2)) / per_stress;
      const double t =
          std::exp(c.a + c.b * terms.x + terms.offset + c.sigma * QuantileInZ(FamilyOf(c.life), p));
      // Half of the time at z = -3 lies below the earliest life generated for the last stress of
      // these cases. For 12 Weibull units at k = 3 the smallest z is ln(-ln(1 - 0.058)), about
      // -2.8.
      const double censor = all_survive
                                ? 0.5 * std::exp(c.a + c.b * terms.x + terms.offset - 3 * c.sigma)
                                : c.censor_time;
      // A suspended unit carries the censoring time, not the life it would have reached. In the
      // first Arrhenius case the scale at 350 K is exp(-10 + 6000/350), about 1265, so with
      // censoring at 400 only p = 0.025 fails, at about 201; the next unit would fail at about 428
      // and is suspended.
      group.sample.timed.push_back(t < censor ? TimedUnits{t, Observation::kFailure, 1}
                                              : TimedUnits{censor, Observation::kSuspension, 1});
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// The model's log-likelihood straight from its definition.
double DirectLoglik(const std::vector<StressGroup>& groups, StressModel model, AltLife life,
                    double a, double b, double sigma) {
  double total = 0;
  for (const StressGroup& group : groups) {
    const StressTerms terms = TermsOfStress(model, group.stress);
    const double scale = std::exp(a + b * terms.x + terms.offset);
    if (life == AltLife::kLognormal) {
      for (const TimedUnits& units : group.sample.timed) {
        // Failures add the log density in t, hence the sigma * t in the divisor; suspensions add
        // ln R(t), with R = erfc(z / sqrt 2) / 2. Only timed units are summed, which is all that
        // LawData produces.
        const double z = (std::log(units.time / scale)) / sigma;
        total += units.observation == Observation::kFailure
                     ? -0.5 * z * z - std::log(sigma * units.time * std::sqrt(2 * M_PI))
                     : std::log(0.5 * std::erfc(z / std::sqrt(2.0)));
      }
    } else {
      // A Weibull life with location ln(scale) and spread sigma has beta = 1 / sigma and eta =
      // scale. The exponential life takes the same path with sigma = 1, so beta = 1.
      total += testing::BruteForceLogLikelihood(group.sample, 1 / sigma, scale);
    }
  }
  return total;
}

struct Estimate {
  double a, b, s;
};

// The same maximum by nested golden-section searches: ln sigma outside, b
// in it, a innermost (the likelihood is concave in (a, b) at each sigma).
Estimate GoldenFit(const std::vector<StressGroup>& groups, const ModelCase& c) {
  // The window for a has to absorb the moves of b, as the two trade off along the line. In the
  // Eyring case b strays by up to 2500, which at 400 K shifts a by 2500/400 = 6.25, within the 8
  // allowed.
  const auto best_a = [&](double b, double s) {
    return testing::GoldenMaximum(
        [&](double a) { return DirectLoglik(groups, c.model, c.life, a, b, std::exp(s)); }, c.a - 8,
        c.a + 8, 1e-9);
  };
  // The absolute value keeps the window's low end below its high end for negative slopes: b = -2.5
  // is searched on [-3.75, -1.25].
  const double b_width = 0.5 * std::fabs(c.b);
  const auto best_b = [&](double s) {
    return testing::GoldenMaximum(
        [&](double b) {
          return DirectLoglik(groups, c.model, c.life, best_a(b, s), b, std::exp(s));
        },
        c.b - b_width, c.b + b_width, 1e-9 * std::fabs(c.b));
  };
  if (c.life == AltLife::kExponential) {
    const double b = best_b(0);
    return {best_a(b, 0), b, 0};
  }
  // The limits of 1.5 in ln sigma let sigma range over a factor of about 4.5 either side of the
  // law's value. The inner searches return only arguments, so b and a are found again at the final
  // s.
  const double s = testing::GoldenMaximum(
      [&](double s) {
        const double b = best_b(s);
        return DirectLoglik(groups, c.model, c.life, best_a(b, s), b, std::exp(s));
      },
      std::log(c.sigma) - 1.5, std::log(c.sigma) + 1.5, 1e-8);
  const double b = best_b(s);
  return {best_a(b, s), b, s};
}

class AltModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(AltModelTest, MaximumAgreesWithGoldenSearchOfTheDirectLikelihood) {
  const ModelCase c = GetParam();
  const std::vector<StressGroup> groups = LawData(c, 12);
  const Result<AltFit> fit = FitAlt(groups, c.model, c.life);
  ASSERT_TRUE(fit) << fit.reason();
  const Estimate golden = GoldenFit(groups, c);
  // The golden searches end within about 1e-8 of their arguments.
  EXPECT_NEAR(fit->b, golden.b, 1e-6 * std::fabs(golden.b));
  // Looser than for b because an error in b passes into a: 1e-6 of 6000 is 0.006, and at 1/400
  // that moves a by 1.5e-5.
  EXPECT_NEAR(fit->a, golden.a, 1e-5 * (1 + std::fabs(golden.a)));
  EXPECT_NEAR(std::log(fit->sigma), golden.s, 1e-6);
  // The likelihood is flat at its maximum, so small errors in the golden arguments change it only
  // to second order and a tight absolute tolerance holds. The check after it is one-sided: the fit
  // may be higher than the golden search, but not lower beyond rounding.
  EXPECT_NEAR(fit->loglik,
              DirectLoglik(groups, c.model, c.life, golden.a, golden.b, std::exp(golden.s)), 1e-8);
  EXPECT_GE(fit->loglik + 1e-9,
            DirectLoglik(groups, c.model, c.life, golden.a, golden.b, std::exp(golden.s)));
}

// Stresses in kelvin for Arrhenius and Eyring, volts for the power law, a
// relative load for the exponential model; the last one's units all survive.
INSTANTIATE_TEST_SUITE_P(
    EveryModel, AltModelTest,
    ::testing::Values(
        ModelCase{
            StressModel::kArrhenius, AltLife::kWeibull, {350, 400, 450, 320}, -10, 6000, 0.5, 400},
        ModelCase{
            StressModel::kEyring, AltLife::kWeibull, {350, 400, 450, 320}, -4, 5000, 0.6, 400},
        ModelCase{StressModel::kPower, AltLife::kWeibull, {10, 20, 40, 5}, 15, -2.5, 0.4, 1e4},
        ModelCase{StressModel::kExponential, AltLife::kWeibull, {1, 2, 3, 0.5}, 8, -1.2, 0.5, 2000},
        ModelCase{StressModel::kArrhenius,
                  AltLife::kLognormal,
                  {350, 400, 450, 320},
                  -10,
                  6000,
                  0.8,
                  400},
        ModelCase{StressModel::kPower, AltLife::kLognormal, {10, 20, 40, 5}, 15, -2.5, 0.7, 1e4},
        ModelCase{StressModel::kArrhenius,
                  AltLife::kExponential,
                  {350, 400, 450, 320},
                  -10,
                  6000,
                  1,
                  400},
        ModelCase{StressModel::kPower, AltLife::kExponential, {10, 20, 40, 5}, 15, -2.5, 1, 1e4}));

TEST(FitAlt, OwnFitsAgreeWithTheWeibullFit) {
  const ModelCase c{
      StressModel::kArrhenius, AltLife::kWeibull, {350, 400, 450, 320}, -10, 6000, 0.5, 400};
  const std::vector<StressGroup> groups = LawData(c, 12);
  const Result<AltFit> fit = FitAlt(groups, c.model, c.life);
  ASSERT_TRUE(fit) << fit.reason();
  ASSERT_EQ(fit->stresses.size(), 4u);
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const StressSummary& summary = fit->stresses[k];
    const Result<WeibullMle> own = FitWeibullMle(groups[k].sample);
    // Both fits must agree on whether an estimate exists at all before their values are compared;
    // a stress where neither has one is skipped.
    EXPECT_EQ(summary.own.has_value(), own.has_value()) << summary.stress;
    if (!own || !summary.own) continue;
    EXPECT_NEAR(1 / summary.own->sigma, own->weibull.beta, 1e-8 * own->weibull.beta);
    EXPECT_NEAR(std::exp(summary.own->mu), own->weibull.eta, 1e-8 * own->weibull.eta);
    EXPECT_NEAR(summary.own->loglik, own->loglik, 1e-8);
  }
  // The survivors' stress keeps its units.
  EXPECT_EQ(fit->stresses.back().stress, 320);
  EXPECT_EQ(fit->stresses.back().failures, 0);
  EXPECT_EQ(fit->stresses.back().units, 12);
}

TEST(FitAlt, CommonShapeTestTellsEqualShapesFromUnequalOnes) {
  const ModelCase same{
      StressModel::kPower, AltLife::kWeibull, {10, 20, 40, 80}, 15, -2.5, 0.5, 1e6};
  std::vector<StressGroup> groups = LawData(same, 30);
  const Result<AltFit> equal = FitAlt(groups, same.model, same.life);
  ASSERT_TRUE(equal && equal->common_shape) << equal.reason();
  // Three stresses have a shape of their own, and testing them against one common shape leaves 3 -
  // 1 = 2 degrees of freedom.
  EXPECT_EQ(equal->common_shape->degrees, 2);  // the survivors' stress has no own fit
  EXPECT_GT(equal->common_shape->p, 0.5);
  // The middle stress spread ten times wider: its own beta is a tenth.
  const StressTerms terms = TermsOfStress(same.model, 20);
  const double centre = same.a + same.b * terms.x;
  for (TimedUnits& units : groups[1].sample.timed) {
    // Stretching ln t about the centre multiplies sigma by 10 and leaves the scale in place: sigma
    // goes from 0.5 to 5, beta from 2 to 0.2. Only the equality of shapes is broken, not the line
    // through the scales.
    units.time = std::exp(centre + 10 * (std::log(units.time) - centre));
    units.observation = Observation::kFailure;
  }
  const Result<AltFit> unequal = FitAlt(groups, same.model, same.life);
  ASSERT_TRUE(unequal && unequal->common_shape) << unequal.reason();
  EXPECT_LT(unequal->common_shape->p, 1e-6);
}

TEST(FitAlt, RefusesTooFewStressesWithFailures) {
  const ModelCase c{
      StressModel::kArrhenius, AltLife::kWeibull, {350, 400, 320}, -10, 6000, 0.5, 400};
  const std::vector<StressGroup> groups = LawData(c, 8);
  // A single stress has its own refusal, distinct from the one for several stresses of which too
  // few have failures.
  EXPECT_EQ(FitAlt(std::span(groups).first(1), c.model, c.life).reason(), kAltOneStress);
  // 350 K and the survivors at 320 K: one stress with failures.
  const std::vector<StressGroup> one_failing{groups[0], groups[2]};
  EXPECT_EQ(FitAlt(one_failing, c.model, c.life).reason(), kAltFewStressesWithFailures);
}

TEST(AltBounds, UseStressValuesFollowTheModel) {
  const ModelCase c{
      StressModel::kEyring, AltLife::kWeibull, {350, 400, 450, 320}, -4, 5000, 0.6, 400};
  const Result<AltFit> fit = FitAlt(LawData(c, 12), c.model, c.life);
  ASSERT_TRUE(fit) << fit.reason();
  const double use = 300;
  const BoundedValue life = LifeAtStress(*fit, use, 0.9);
  // For the Eyring model the scale is exp(a + b / T) / T. The use stress of 300 K lies below the
  // tested range of 320 to 450 K, so this is an extrapolation.
  EXPECT_NEAR(life.value, std::exp(fit->a + fit->b / use) / use, 1e-9 * life.value);
  EXPECT_LT(life.bounds.lower, life.value);
  EXPECT_GT(life.bounds.upper, life.value);
  // B10 and R at the B10 life agree; R's bounds straddle 0.9.
  const BoundedValue b10 = BLifeAtStress(*fit, use, 0.1, 0.9);
  const BoundedValue r = ReliabilityAtStress(*fit, use, b10.value, 0.9);
  EXPECT_NEAR(r.value, 0.9, 1e-12);
  EXPECT_LT(r.bounds.lower, 0.9);
  EXPECT_GT(r.bounds.upper, 0.9);
  // For a Weibull life the time at which R = 0.9 is the scale times (-ln 0.9)^sigma; with sigma
  // near 0.6 that is about 0.26 of the scale.
  EXPECT_NEAR(b10.value, life.value * std::pow(-std::log(0.9), fit->sigma), 1e-9 * b10.value);
  // A wider level gives wider bounds.
  const BoundedValue wide = LifeAtStress(*fit, use, 0.99);
  EXPECT_LT(wide.bounds.lower, life.bounds.lower);
  EXPECT_GT(wide.bounds.upper, life.bounds.upper);
}

}  // namespace
}  // namespace fiab::analysis

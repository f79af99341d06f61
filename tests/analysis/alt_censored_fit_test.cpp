// The accelerated life fit of data with every kind of censoring and with
// delayed entry, against a second maximisation of the likelihood written
// out here from the life laws' F(t).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/alt_fit.h"
#include "analysis/brute_force_likelihood.h"

namespace fiab::analysis {
namespace {

constexpr Observation F = Observation::kFailure;
constexpr Observation S = Observation::kSuspension;

// Four temperatures (kelvin, or volts for the power law): exact failures,
// failures found at inspections (in an interval, or at the first one),
// units still working, units observed only from a later time; the lowest
// stress has no failure at all.
std::vector<StressGroup> CensoredData() {
  std::vector<StressGroup> groups(4);
  groups[0].stress = 350;
  groups[0].sample.timed = {{900, F, 1}, {1500, F, 1}, {2500, S, 3}};
  groups[0].sample.intervals = {{1000, 2000, 2}, {0, 600, 1, true}};
  groups[0].sample.entries = {{400, 1}, {800, 2}};
  groups[1].stress = 400;
  groups[1].sample.timed = {{150, F, 1}, {260, F, 1}, {300, F, 1}, {410, F, 1}, {500, S, 2}};
  groups[1].sample.intervals = {{200, 400, 1}};
  groups[1].sample.entries = {{100, 1}, {200, 2}};
  groups[2].stress = 450;
  groups[2].sample.timed = {{40, F, 1}, {70, F, 1}, {95, F, 1}, {130, F, 1}};
  groups[2].sample.intervals = {{50, 100, 2}, {0, 30, 1, true}, {0, 60, 1}};
  groups[3].stress = 320;
  groups[3].sample.timed = {{3000, S, 4}};
  groups[3].sample.entries = {{500, 4}};
  return groups;
}

// F(t) and the log density of the life law with scale L and shape sigma.
double LawCdf(AltLife life, double t, double scale, double sigma) {
  if (t <= 0) return 0;
  const double z = std::log(t / scale) / sigma;
  return life == AltLife::kLognormal ? 0.5 * std::erfc(-z / std::sqrt(2.0))
                                     : -std::expm1(-std::exp(z));
}

double LawLogDensity(AltLife life, double t, double scale, double sigma) {
  const double z = std::log(t / scale) / sigma;
  const double log_g =
      life == AltLife::kLognormal ? -0.5 * z * z - 0.5 * std::log(2 * M_PI) : z - std::exp(z);
  return log_g - std::log(sigma * t);
}

// ln of the product of: densities of exact failures, R of suspensions,
// F(end) - F(start) of intervals, each delayed unit divided by R(entry).
double GroupLoglik(const Sample& sample, AltLife life, double scale, double sigma) {
  double total = 0;
  for (const TimedUnits& units : sample.timed) {
    total += units.count * (units.observation == F
                                ? LawLogDensity(life, units.time, scale, sigma)
                                : std::log1p(-LawCdf(life, units.time, scale, sigma)));
  }
  for (const IntervalUnits& units : sample.intervals) {
    total += units.count * std::log(LawCdf(life, units.end, scale, sigma) -
                                    LawCdf(life, units.start, scale, sigma));
  }
  for (const EntryUnits& units : sample.entries) {
    total -= units.count * std::log1p(-LawCdf(life, units.time, scale, sigma));
  }
  return total;
}

struct CensoredCase {
  const char* name;
  StressModel model;
  AltLife life;
  double x_reference;    // ln L = centred + b (x - x_reference)
  double b_low, b_high;  // where the search for b looks
};

void PrintTo(const CensoredCase& c, std::ostream* os) { *os << c.name; }

double ModelLoglik(const std::vector<StressGroup>& groups, const CensoredCase& c, double centred,
                   double b, double s) {
  double total = 0;
  for (const StressGroup& group : groups) {
    const StressTerms terms = TermsOfStress(c.model, group.stress);
    const double scale = std::exp(centred + b * (terms.x - c.x_reference) + terms.offset);
    total += GroupLoglik(group.sample, c.life, scale, std::exp(s));
  }
  return total;
}

struct Estimate {
  double centred, b, s;
};

// Nested golden-section searches: ln sigma outside, b in it, the centred
// location innermost.
Estimate GoldenFit(const std::vector<StressGroup>& groups, const CensoredCase& c) {
  const auto best_centred = [&](double b, double s) {
    return testing::GoldenMaximum(
        [&](double centred) { return ModelLoglik(groups, c, centred, b, s); }, -5, 15, 1e-10);
  };
  const auto best_b = [&](double s) {
    return testing::GoldenMaximum(
        [&](double b) { return ModelLoglik(groups, c, best_centred(b, s), b, s); }, c.b_low,
        c.b_high, 1e-9 * (c.b_high - c.b_low));
  };
  if (c.life == AltLife::kExponential) {
    const double b = best_b(0);
    return {best_centred(b, 0), b, 0};
  }
  const double s = testing::GoldenMaximum(
      [&](double s) {
        const double b = best_b(s);
        return ModelLoglik(groups, c, best_centred(b, s), b, s);
      },
      std::log(0.05), std::log(5.0), 1e-9);
  const double b = best_b(s);
  return {best_centred(b, s), b, s};
}

class AltCensoredTest : public ::testing::TestWithParam<CensoredCase> {};

TEST_P(AltCensoredTest, MaximumAgreesWithGoldenSearchOfTheWrittenOutLikelihood) {
  const CensoredCase& c = GetParam();
  const std::vector<StressGroup> groups = CensoredData();
  const Result<AltFit> fit = FitAlt(groups, c.model, c.life);
  ASSERT_TRUE(fit) << fit.reason();
  const Estimate golden = GoldenFit(groups, c);
  const double spread = c.b_high - c.b_low;
  EXPECT_NEAR(fit->b, golden.b, 1e-6 * spread);
  EXPECT_NEAR(fit->a + fit->b * c.x_reference, golden.centred, 1e-6);
  EXPECT_NEAR(std::log(fit->sigma), golden.s, 1e-6);
  const double golden_loglik = ModelLoglik(groups, c, golden.centred, golden.b, golden.s);
  EXPECT_NEAR(fit->loglik, golden_loglik, 1e-8);
  EXPECT_GE(fit->loglik + 1e-10, golden_loglik);
  // The stress without failures stands with its units.
  ASSERT_EQ(fit->stresses.size(), 4u);
  EXPECT_EQ(fit->stresses[3].failures, 0);
  EXPECT_EQ(fit->stresses[3].units, 4);
  EXPECT_EQ(fit->stresses[0].units, 8);
  EXPECT_EQ(fit->stresses[0].failures, 5);
}

TEST_P(AltCensoredTest, EntriesAndTheStressWithoutFailuresMoveTheFit) {
  const CensoredCase& c = GetParam();
  const std::vector<StressGroup> groups = CensoredData();
  const Result<AltFit> fit = FitAlt(groups, c.model, c.life);
  std::vector<StressGroup> from_start = groups;
  for (StressGroup& group : from_start) group.sample.entries.clear();
  const std::vector<StressGroup> with_failures(groups.begin(), groups.begin() + 3);
  ASSERT_TRUE(fit) << fit.reason();
  for (const auto& other : {from_start, with_failures}) {
    const Result<AltFit> other_fit = FitAlt(other, c.model, c.life);
    ASSERT_TRUE(other_fit) << other_fit.reason();
    EXPECT_GT(std::fabs(other_fit->b - fit->b), 1e-5 * std::fabs(fit->b)) << other.size();
    EXPECT_GT(std::fabs(other_fit->a - fit->a), 1e-5 * std::fabs(fit->a)) << other.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLife, AltCensoredTest,
    ::testing::Values(CensoredCase{"arrhenius_weibull", StressModel::kArrhenius, AltLife::kWeibull,
                                   1.0 / 400, 0, 12000},
                      CensoredCase{"power_lognormal", StressModel::kPower, AltLife::kLognormal,
                                   std::log(400.0), -40, 10},
                      CensoredCase{"eyring_exponential", StressModel::kEyring,
                                   AltLife::kExponential, 1.0 / 400, 0, 12000}),
    [](const auto& info) { return std::string(info.param.name); });

// Each stress's own fit maximises that stress's own likelihood, intervals,
// left censoring and entries with the rest.
TEST(AltCensoredOwnFits, EachMaximisesItsStresssLikelihood) {
  const std::vector<StressGroup> groups = CensoredData();
  for (const AltLife life : {AltLife::kWeibull, AltLife::kLognormal}) {
    const Result<AltFit> fit = FitAlt(groups, StressModel::kArrhenius, life);
    ASSERT_TRUE(fit) << fit.reason();
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const Sample& sample = groups[k].sample;
      const auto loglik = [&](double mu, double s) {
        return GroupLoglik(sample, life, std::exp(mu), std::exp(s));
      };
      const auto best_mu = [&](double s) {
        return testing::GoldenMaximum([&](double mu) { return loglik(mu, s); }, -5, 15, 1e-10);
      };
      const double s = testing::GoldenMaximum([&](double s) { return loglik(best_mu(s), s); },
                                              std::log(0.02), std::log(20.0), 1e-10);
      const std::optional<OwnStressFit>& own = fit->stresses[k].own;
      ASSERT_TRUE(own.has_value());
      EXPECT_NEAR(own->mu, best_mu(s), 1e-6);
      EXPECT_NEAR(std::log(own->sigma), s, 1e-6);
      EXPECT_NEAR(own->loglik, loglik(best_mu(s), s), 1e-9);
    }
    EXPECT_FALSE(fit->stresses[3].own.has_value());
  }
}

}  // namespace
}  // namespace fiab::analysis

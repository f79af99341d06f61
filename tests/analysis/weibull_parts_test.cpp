#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "analysis/refusals.h"
#include "analysis/weibull_parts_bounds.h"
#include "analysis/weibull_parts_fit.h"
#include "analysis/weibull_parts_grouped.h"
#include "analysis/weibull_parts_likelihood.h"

namespace fiab::analysis {
namespace {

double WeibullR(double t, double beta, double eta) { return std::exp(-std::pow(t / eta, beta)); }
double WeibullPdf(double t, double beta, double eta) {
  return beta / eta * std::pow(t / eta, beta - 1) * WeibullR(t, beta, eta);
}

// The three models' R(t) and f(t) written out from their definitions, at
// (p, beta1, eta1, beta2, eta2).
struct Law {
  PartsModel model;
  double p, beta1, eta1, beta2, eta2;
  double R(double t) const {
    const double r1 = WeibullR(t, beta1, eta1), r2 = WeibullR(t, beta2, eta2);
    switch (model) {
      case PartsModel::kMixture:
        return p * r1 + (1 - p) * r2;
      case PartsModel::kCompetingRisks:
        return r1 * r2;
      case PartsModel::kDefective:
        return 1 - p * (1 - r1);
    }
    return 0;
  }
  double Pdf(double t) const {
    const double f1 = WeibullPdf(t, beta1, eta1), f2 = WeibullPdf(t, beta2, eta2);
    switch (model) {
      case PartsModel::kMixture:
        return p * f1 + (1 - p) * f2;
      case PartsModel::kCompetingRisks:
        return f1 * WeibullR(t, beta2, eta2) + f2 * WeibullR(t, beta1, eta1);
      case PartsModel::kDefective:
        return p * f1;
    }
    return 0;
  }
  double Loglik(const Sample& sample) const {
    double total = 0;
    for (const TimedUnits& u : sample.timed) {
      total += u.count * std::log(u.observation == Observation::kFailure ? Pdf(u.time) : R(u.time));
    }
    for (const IntervalUnits& u : sample.intervals) {
      total += u.count * std::log((u.start > 0 ? R(u.start) : 1) - R(u.end));
    }
    return total;
  }
};

double Logit(double p) { return std::log(p / (1 - p)); }

// The law's point in the search's coordinates, and the jets there.
LocalTerms<5> JetsOf(const Sample& s, const Law& l, Point<5>& point, std::size_t& size) {
  switch (l.model) {
    case PartsModel::kMixture: {
      point = {Logit(l.p), std::log(l.beta1), std::log(l.eta1), std::log(l.beta2),
               std::log(l.eta2)};
      size = 5;
      return MixtureTerms(s, point);
    }
    case PartsModel::kCompetingRisks: {
      const Point<4> p4{std::log(l.beta1), std::log(l.eta1), std::log(l.beta2), std::log(l.eta2)};
      const LocalTerms<4> t = CompetingRiskTerms(s, p4);
      LocalTerms<5> wide;
      wide.value = t.value;
      for (std::size_t i = 0; i < 4; ++i) {
        point[i] = p4[i];
        wide.gradient[i] = t.gradient[i];
        for (std::size_t j = 0; j < 4; ++j) wide.hessian[i][j] = t.hessian[i][j];
      }
      size = 4;
      return wide;
    }
    case PartsModel::kDefective: {
      const Point<3> p3{Logit(l.p), std::log(l.beta1), std::log(l.eta1)};
      const LocalTerms<3> t = DefectiveTerms(s, p3);
      LocalTerms<5> wide;
      wide.value = t.value;
      for (std::size_t i = 0; i < 3; ++i) {
        point[i] = p3[i];
        wide.gradient[i] = t.gradient[i];
        for (std::size_t j = 0; j < 3; ++j) wide.hessian[i][j] = t.hessian[i][j];
      }
      size = 3;
      return wide;
    }
  }
  return {};
}

// The law at a point of the search's coordinates.
Law LawAt(PartsModel model, const Point<5>& x) {
  switch (model) {
    case PartsModel::kMixture:
      return {model,          1 / (1 + std::exp(-x[0])),
              std::exp(x[1]), std::exp(x[2]),
              std::exp(x[3]), std::exp(x[4])};
    case PartsModel::kCompetingRisks:
      return {model, 1, std::exp(x[0]), std::exp(x[1]), std::exp(x[2]), std::exp(x[3])};
    case PartsModel::kDefective:
      return {model, 1 / (1 + std::exp(-x[0])), std::exp(x[1]), std::exp(x[2]), 1, 1};
  }
  return {};
}

// Every kind of unit: exact failures (one repeated), suspensions, an
// interval and a left-censored one.
Sample MixedSample() {
  Sample sample;
  for (const double t : {2.0, 5.0, 11.0, 40.0, 95.0, 130.0}) {
    sample.timed.push_back({t, Observation::kFailure, 1});
  }
  sample.timed.push_back({60.0, Observation::kFailure, 3});
  sample.timed.push_back({150.0, Observation::kSuspension, 4});
  sample.timed.push_back({20.0, Observation::kSuspension, 1});
  sample.intervals.push_back({25.0, 35.0, 2});
  sample.intervals.push_back({0.0, 3.0, 1});
  return sample;
}

const Law kLaws[] = {
    {PartsModel::kMixture, 0.3, 0.8, 8.0, 3.0, 90.0},
    {PartsModel::kCompetingRisks, 1, 0.7, 300.0, 2.5, 110.0},
    {PartsModel::kDefective, 0.8, 1.5, 50.0, 1, 1},
};

TEST(WeibullPartsLikelihood, ValueIsTheLikelihoodOfItsDefinition) {
  const Sample sample = MixedSample();
  for (const Law& law : kLaws) {
    Point<5> point{};
    std::size_t size = 0;
    EXPECT_NEAR(JetsOf(sample, law, point, size).value, law.Loglik(sample), 1e-10)
        << static_cast<int>(law.model);
  }
}

// Central differences of the value and the gradient, step 1e-5.
TEST(WeibullPartsLikelihood, DerivativesMatchNumericalOnes) {
  const Sample sample = MixedSample();
  constexpr double h = 1e-5;
  for (const Law& law : kLaws) {
    Point<5> point{};
    std::size_t size = 0;
    const LocalTerms<5> at = JetsOf(sample, law, point, size);
    for (std::size_t i = 0; i < size; ++i) {
      Point<5> up = point, down = point;
      up[i] += h;
      down[i] -= h;
      Point<5> ignored{};
      std::size_t ignored_size = 0;
      const LocalTerms<5> above = JetsOf(sample, LawAt(law.model, up), ignored, ignored_size);
      const LocalTerms<5> below = JetsOf(sample, LawAt(law.model, down), ignored, ignored_size);
      EXPECT_NEAR(at.gradient[i], (above.value - below.value) / (2 * h), 1e-5)
          << static_cast<int>(law.model) << " " << i;
      for (std::size_t j = 0; j < size; ++j) {
        EXPECT_NEAR(at.hessian[j][i], (above.gradient[j] - below.gradient[j]) / (2 * h), 1e-5)
            << static_cast<int>(law.model) << " " << i << "," << j;
      }
    }
  }
}

// Units drawn from `law` by inversion with a fixed generator (mt19937's
// output is the same everywhere; the uniform is made here, not by the
// library's distributions); units past `censor` are suspended there.
Sample Draw(const Law& law, int units, double censor, unsigned seed) {
  std::mt19937 twister(seed);
  const auto uniform = [&] { return (static_cast<double>(twister()) + 0.5) / 4294967296.0; };
  Sample sample;
  for (int i = 0; i < units; ++i) {
    const double u = uniform();
    const double v = uniform();
    double t = std::numeric_limits<double>::infinity();
    const double t1 = law.eta1 * std::pow(-std::log(u), 1 / law.beta1);
    const double t2 = law.eta2 * std::pow(-std::log(v), 1 / law.beta2);
    const double w = uniform();
    switch (law.model) {
      case PartsModel::kMixture:
        t = w < law.p ? t1 : t2;
        break;
      case PartsModel::kCompetingRisks:
        t = std::min(t1, t2);
        break;
      case PartsModel::kDefective:
        t = w < law.p ? t1 : t;
        break;
    }
    sample.timed.push_back(t < censor ? TimedUnits{t, Observation::kFailure, 1}
                                      : TimedUnits{censor, Observation::kSuspension, 1});
  }
  return sample;
}

// A second method for the maximum: Nelder-Mead on the likelihood of the
// definition, from the law the data were drawn from, restarted until it
// stands still.
Law NelderMead(const Sample& sample, const Law& start) {
  Point<5> x0{};
  std::size_t n = 0;
  JetsOf(sample, start, x0, n);
  const auto f = [&](const Point<5>& x) { return -LawAt(start.model, x).Loglik(sample); };
  for (int restart = 0; restart < 3; ++restart) {
    std::vector<Point<5>> simplex(n + 1, x0);
    for (std::size_t i = 0; i < n; ++i) simplex[i + 1][i] += 0.3;
    std::vector<double> values;
    for (const Point<5>& x : simplex) values.push_back(f(x));
    for (int step = 0; step < 1500; ++step) {
      std::vector<std::size_t> order(n + 1);
      for (std::size_t i = 0; i <= n; ++i) order[i] = i;
      std::sort(order.begin(), order.end(), [&](auto a, auto b) { return values[a] < values[b]; });
      const std::size_t worst = order[n];
      Point<5> centre{};
      for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t i = 0; i < n; ++i)
          centre[i] += simplex[order[k]][i] / static_cast<double>(n);
      }
      const auto along = [&](double factor) {
        Point<5> x = centre;
        for (std::size_t i = 0; i < n; ++i) x[i] += factor * (simplex[worst][i] - centre[i]);
        return x;
      };
      const Point<5> reflected = along(-1);
      const double fr = f(reflected);
      if (fr < values[order[0]]) {
        const Point<5> expanded = along(-2);
        const double fe = f(expanded);
        simplex[worst] = fe < fr ? expanded : reflected;
        values[worst] = std::min(fe, fr);
      } else if (fr < values[order[n - 1]]) {
        simplex[worst] = reflected;
        values[worst] = fr;
      } else {
        const Point<5> contracted = along(0.5);
        const double fc = f(contracted);
        if (fc < values[worst]) {
          simplex[worst] = contracted;
          values[worst] = fc;
        } else {
          for (std::size_t k = 1; k <= n; ++k) {
            for (std::size_t i = 0; i < n; ++i) {
              simplex[order[k]][i] = 0.5 * (simplex[order[k]][i] + simplex[order[0]][i]);
            }
            values[order[k]] = f(simplex[order[k]]);
          }
        }
      }
    }
    x0 = simplex[static_cast<std::size_t>(std::min_element(values.begin(), values.end()) -
                                          values.begin())];
  }
  return LawAt(start.model, x0);
}

struct FitCase {
  const char* name;
  Law law;
  int units;
  double censor;
  unsigned seed = 7;
  // Whether some starts end below the best: one start alone could miss it.
  bool starts_disagree = false;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PartsFitTest : public ::testing::TestWithParam<FitCase> {};

// The fit reaches the maximum a second method finds from the true law, in
// the order eta1 <= eta2, and says how many of its starts reached it.
TEST_P(PartsFitTest, ReachesTheMaximumOfASecondMethodWithPartsInOrder) {
  const FitCase& c = GetParam();
  const Sample sample = Draw(c.law, c.units, c.censor, c.seed);
  const Result<PartsFit> fit = FitWeibullParts(sample, c.law.model);
  ASSERT_TRUE(fit) << fit.reason();
  if (c.starts_disagree) {
    EXPECT_LT(fit->starts_at_best, fit->starts / 2);
  }
  if (c.law.model != PartsModel::kDefective) {
    EXPECT_LE(fit->parts[0].eta, fit->parts[1].eta);
  }
  const Law found{c.law.model,        fit->p,           fit->parts[0].beta, fit->parts[0].eta,
                  fit->parts[1].beta, fit->parts[1].eta};
  EXPECT_NEAR(found.Loglik(sample), fit->loglik, 1e-9);
  // The second method from the true law and from the fit: neither climbs
  // above the fit.
  EXPECT_NEAR(NelderMead(sample, found).Loglik(sample), fit->loglik, 1e-6);
  Law second = NelderMead(sample, c.law);
  EXPECT_GE(fit->loglik, second.Loglik(sample) - 1e-6);
  if (c.starts_disagree) {
    // From the true law the second method stops at a lower top.
    EXPECT_LT(second.Loglik(sample), fit->loglik - 0.1);
    return;
  }
  if (second.model != PartsModel::kDefective && second.eta1 > second.eta2) {
    second = {second.model, 1 - second.p, second.beta2, second.eta2, second.beta1, second.eta1};
  }
  EXPECT_NEAR(fit->parts[0].eta, second.eta1, 1e-3 * second.eta1);
  EXPECT_NEAR(fit->parts[0].beta, second.beta1, 1e-3 * second.beta1);
  if (c.law.model != PartsModel::kDefective) {
    EXPECT_LE(fit->parts[0].eta, fit->parts[1].eta);
    EXPECT_NEAR(fit->parts[1].eta, second.eta2, 1e-3 * second.eta2);
  }
  if (c.law.model != PartsModel::kCompetingRisks) {
    EXPECT_NEAR(fit->p, second.p, 1e-3);
  }
  EXPECT_GE(fit->starts_at_best, 1);
  EXPECT_LE(fit->starts_at_best, fit->starts);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModel, PartsFitTest,
    ::testing::Values(
        // The long-lived part drawn first: the fit must still put it second.
        FitCase{
            "MixtureLongPartFirst", {PartsModel::kMixture, 0.35, 3.0, 1000.0, 1.2, 20.0}, 300, 1e9},
        FitCase{"MixtureCensored", {PartsModel::kMixture, 0.2, 0.9, 10.0, 4.0, 200.0}, 400, 250},
        FitCase{
            "CompetingRisks", {PartsModel::kCompetingRisks, 1, 0.6, 2000.0, 3.5, 100.0}, 400, 150},
        // Two near parts: most starts, and a local search from the true law,
        // stop at lower tops.
        FitCase{"MixtureMostStartsMissTheTop",
                {PartsModel::kMixture, 0.5, 1.5, 50.0, 6.0, 60.0},
                50,
                1e9,
                1,
                true},
        FitCase{"Defective", {PartsModel::kDefective, 0.4, 2.0, 30.0, 1, 1}, 300, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// A large sample is screened on a thinned copy and searched on a copy
// grouped by ln t before the search on all of it: the units of a small
// sample, each listed as 16 rows in shuffled order (screened), reach the
// maximum of the same units as one row of 16 each (not screened), from as
// many starts, or are refused for the same reason.
TEST(FitWeibullParts, ScreenedLargeSampleReachesTheMaximumOfItsGroupedTwin) {
  constexpr std::uint32_t kCopies = 16;
  struct TwinCase {
    const char* name;
    Law law;
    PartsModel fitted;
    double censor;
  };
  const TwinCase cases[] = {
      {"Mixture", {PartsModel::kMixture, 0.2, 0.9, 10.0, 4.0, 200.0}, PartsModel::kMixture, 250},
      {"CompetingRisks",
       {PartsModel::kCompetingRisks, 1, 0.6, 2000.0, 3.5, 100.0},
       PartsModel::kCompetingRisks,
       150},
      {"Defective", {PartsModel::kDefective, 0.4, 2.0, 30.0, 1, 1}, PartsModel::kDefective, 200},
      // One Weibull as a mixture: a top of sampling noise, weakly curved,
      // that the thinned copy has elsewhere.
      {"MixtureOfOneWeibull",
       {PartsModel::kMixture, 1, 1.5, 100.0, 1.5, 100.0},
       PartsModel::kMixture,
       150},
      // Refused: searches that end at an edge of the grouped copy end there.
      // One Weibull as two competing modes: the parts merge or one vanishes.
      {"CompetingRisksOfOneWeibull",
       {PartsModel::kMixture, 1, 1.5, 100.0, 1.5, 100.0},
       PartsModel::kCompetingRisks,
       1e9},
      // Heavily censored data of a mixture: a slow climb to an edge.
      {"CompetingRisksOfACensoredMixture",
       {PartsModel::kMixture, 0.3, 3.0, 20.0, 3.0, 60.0},
       PartsModel::kCompetingRisks,
       40},
  };
  for (const TwinCase& c : cases) {
    const Sample drawn = Draw(c.law, 4096, c.censor, 7);
    Sample grouped, rows;
    for (const TimedUnits& units : drawn.timed) {
      grouped.timed.push_back({units.time, units.observation, kCopies});
      for (std::uint32_t copy = 0; copy < kCopies; ++copy) rows.timed.push_back(units);
    }
    std::shuffle(rows.timed.begin(), rows.timed.end(), std::mt19937(5));
    const Result<PartsFit> screened = FitWeibullParts(rows, c.fitted);
    const Result<PartsFit> direct = FitWeibullParts(grouped, c.fitted);
    if (!direct) {
      EXPECT_EQ(screened.reason(), direct.reason()) << c.name;
      continue;
    }
    ASSERT_TRUE(screened) << c.name << ": " << screened.reason();
    EXPECT_NEAR(screened->loglik, direct->loglik, 1e-9 * std::fabs(direct->loglik)) << c.name;
    EXPECT_NEAR(screened->p, direct->p, 1e-5) << c.name;
    for (std::size_t part = 0; part < 2; ++part) {
      EXPECT_NEAR(screened->parts[part].beta, direct->parts[part].beta,
                  1e-5 * direct->parts[part].beta)
          << c.name;
      EXPECT_NEAR(screened->parts[part].eta, direct->parts[part].eta,
                  1e-5 * direct->parts[part].eta)
          << c.name;
    }
    EXPECT_EQ(screened->starts, direct->starts) << c.name;
    EXPECT_GE(screened->starts_at_best, 1) << c.name;
    EXPECT_LE(screened->starts_at_best, screened->starts) << c.name;
  }
}

TEST(FitWeibullParts, MixtureLongPartFirstGetsTheSmallFraction) {
  const Law law{PartsModel::kMixture, 0.35, 3.0, 1000.0, 1.2, 20.0};
  const Result<PartsFit> fit = FitWeibullParts(Draw(law, 300, 1e9, 7), law.model);
  ASSERT_TRUE(fit) << fit.reason();
  // Part 1 is the short-lived one, 65% of the units.
  EXPECT_NEAR(fit->p, 0.65, 0.08);
  EXPECT_NEAR(fit->parts[0].eta, 20, 5);
  EXPECT_NEAR(fit->parts[1].eta, 1000, 100);
}

// A single Weibull's exact quantiles: every mixture of it is the one part
// again, so there is no interior maximum of two parts.
// Heavily censored data of a mixture: as two competing modes the
// likelihood rises towards an edge, slowly, past the maximiser's default
// budget; the refusal says there is no top, not that the search ran out.
TEST(FitWeibullParts, RefusesASlowClimbToAnEdgeForThatReason) {
  const Law mixture{PartsModel::kMixture, 0.3, 3.0, 20.0, 3.0, 60.0};
  const Result<PartsFit> fit =
      FitWeibullParts(Draw(mixture, 60, 40, 2), PartsModel::kCompetingRisks);
  EXPECT_EQ(fit.reason(), kPartsNoInteriorMaximum);
}

TEST(FitWeibullParts, RefusesWhereThePartsMerge) {
  Sample sample;
  for (int i = 1; i <= 40; ++i) {
    const double F = (i - 0.3) / 40.4;
    sample.timed.push_back({50 * std::pow(-std::log(1 - F), 1 / 2.0), Observation::kFailure, 1});
  }
  for (const PartsModel model : {PartsModel::kMixture, PartsModel::kCompetingRisks}) {
    const Result<PartsFit> fit = FitWeibullParts(sample, model);
    ASSERT_FALSE(fit) << static_cast<int>(model) << " p " << fit->p << " " << fit->parts[0].eta
                      << " " << fit->parts[1].eta;
    EXPECT_TRUE(fit.reason() == kPartsMerge || fit.reason() == kPartsNoInteriorMaximum)
        << fit.reason();
  }
}

std::vector<double> LogTimes(const Sample& sample) {
  std::vector<double> log_times;
  for (const TimedUnits& units : sample.timed) log_times.push_back(std::log(units.time));
  return log_times;
}

// Per kind (failures, suspensions): the units and the sum of their ln t.
struct KindTotals {
  std::uint64_t units[2] = {0, 0};
  double log_time_sums[2] = {0, 0};
};

KindTotals TotalsOf(const Sample& sample) {
  KindTotals totals;
  for (const TimedUnits& units : sample.timed) {
    const int kind = units.observation == Observation::kFailure ? 0 : 1;
    totals.units[kind] += units.count;
    totals.log_time_sums[kind] += units.count * std::log(units.time);
  }
  return totals;
}

// The grouped copy keeps every unit of each kind, at its bin's mean ln t
// (so the sum of ln t stays), the intervals as they are, and a likelihood
// within thousandths of the sample's.
TEST(GroupedByLogTime, KeepsEveryUnitOfEachKindAtItsBinsMeanLogTime) {
  const Law law{PartsModel::kMixture, 0.2, 0.9, 10.0, 4.0, 200.0};
  Sample sample;
  for (const TimedUnits& units : Draw(law, 4096, 250, 7).timed) {
    for (int copy = 0; copy < 16; ++copy) sample.timed.push_back(units);
  }
  sample.intervals.push_back({25.0, 35.0, 2});
  const std::optional<Sample> grouped = GroupedByLogTime(sample, LogTimes(sample));
  ASSERT_TRUE(grouped);
  EXPECT_LE(grouped->timed.size(), 4096u);
  const KindTotals before = TotalsOf(sample), after = TotalsOf(*grouped);
  for (int kind = 0; kind < 2; ++kind) {
    EXPECT_EQ(after.units[kind], before.units[kind]) << kind;
    EXPECT_NEAR(after.log_time_sums[kind], before.log_time_sums[kind],
                1e-9 * std::fabs(before.log_time_sums[kind]))
        << kind;
  }
  ASSERT_EQ(grouped->intervals.size(), 1u);
  EXPECT_EQ(grouped->intervals[0].count, 2u);
  const Point<5> point{Logit(law.p), std::log(law.beta1), std::log(law.eta1), std::log(law.beta2),
                       std::log(law.eta2)};
  EXPECT_NEAR(MixtureTerms(*grouped, point).value, MixtureTerms(sample, point).value, 1e-3);
}

// Rows spread evenly in ln t, about one to a bin, or many intervals, which
// stay as they are, would not be much fewer grouped: there is no grouped
// copy.
TEST(GroupedByLogTime, NothingWhenFewRowsWouldGo) {
  Sample spread, with_intervals;
  for (int i = 0; i < 1 << 16; ++i) {
    spread.timed.push_back({std::exp(10.0 * i / 65536), Observation::kFailure, 1});
    with_intervals.timed.push_back({static_cast<double>(1 + i % 64), Observation::kFailure, 1});
    with_intervals.intervals.push_back({1.0, 2.0 + i, 1});
  }
  EXPECT_FALSE(GroupedByLogTime(spread, LogTimes(spread)));
  EXPECT_FALSE(GroupedByLogTime(with_intervals, LogTimes(with_intervals)));
  with_intervals.intervals.resize(64);
  EXPECT_TRUE(GroupedByLogTime(with_intervals, LogTimes(with_intervals)));
}

// The fit moved by `step` along coordinate `i` of its covariance's order.
PartsFit Moved(PartsFit fit, std::size_t i, double step) {
  std::size_t at = 0;
  if (fit.model != PartsModel::kCompetingRisks) {
    if (i == 0) fit.p = 1 / (1 + std::exp(-(Logit(fit.p) + step)));
    at = 1;
  }
  if (i >= at) {
    const std::size_t part = (i - at) / 2;
    double& value = (i - at) % 2 == 0 ? fit.parts[part].beta : fit.parts[part].eta;
    value *= std::exp(step);
    if (fit.model == PartsModel::kDefective) fit.parts[1] = fit.parts[0];
  }
  return fit;
}

// The delta method's width from numerical derivatives of the estimate.
double NumericalHalfWidth(const PartsFit& fit, const std::function<double(const PartsFit&)>& g,
                          double z) {
  constexpr double h = 1e-6;
  std::vector<double> gradient(fit.size);
  for (std::size_t i = 0; i < fit.size; ++i) {
    gradient[i] = (g(Moved(fit, i, h)) - g(Moved(fit, i, -h))) / (2 * h);
  }
  double variance = 0;
  for (std::size_t i = 0; i < fit.size; ++i) {
    for (std::size_t j = 0; j < fit.size; ++j) {
      variance += gradient[i] * fit.covariance[i][j] * gradient[j];
    }
  }
  return z * std::sqrt(variance);
}

TEST(PartsBounds, DeltaMethodMatchesNumericalDerivatives) {
  const double z = 1.6448536269514722;  // the normal quantile of 0.95: a 90% level
  for (const FitCase& c :
       {FitCase{"Mixture", {PartsModel::kMixture, 0.2, 0.9, 10.0, 4.0, 200.0}, 400, 250},
        FitCase{
            "CompetingRisks", {PartsModel::kCompetingRisks, 1, 0.6, 2000.0, 3.5, 100.0}, 400, 150},
        FitCase{"Defective", {PartsModel::kDefective, 0.4, 2.0, 30.0, 1, 1}, 300, 200}}) {
    const Result<PartsFit> fit = FitWeibullParts(Draw(c.law, c.units, c.censor, 7), c.law.model);
    ASSERT_TRUE(fit) << c.name << ": " << fit.reason();
    const Law law{c.law.model,        fit->p,           fit->parts[0].beta, fit->parts[0].eta,
                  fit->parts[1].beta, fit->parts[1].eta};
    for (const double t : {5.0, 40.0, 120.0}) {
      const BoundedValue r = PartsReliability(*fit, t, 0.9);
      EXPECT_NEAR(r.value, law.R(t), 1e-12) << c.name;
      const double half = NumericalHalfWidth(
          *fit,
          [t](const PartsFit& f) { return std::log(-std::log(PartsReliability(f, t, 0.9).value)); },
          z);
      EXPECT_NEAR(std::log(-std::log(r.bounds.lower)), std::log(-std::log(r.value)) + half, 1e-5)
          << c.name << " t " << t;
      EXPECT_NEAR(std::log(-std::log(r.bounds.upper)), std::log(-std::log(r.value)) - half, 1e-5);
    }
    const BoundedValue b10 = PartsBLife(*fit, 0.1, 0.9);
    EXPECT_NEAR(law.R(b10.value), 0.9, 1e-10) << c.name;
    const double half = NumericalHalfWidth(
        *fit, [](const PartsFit& f) { return std::log(PartsBLife(f, 0.1, 0.9).value); }, z);
    EXPECT_NEAR(std::log(b10.bounds.upper), std::log(b10.value) + half, 1e-5) << c.name;
    EXPECT_NEAR(std::log(b10.bounds.lower), std::log(b10.value) - half, 1e-5) << c.name;
  }
}

TEST(PartsBounds, DefectiveBLifeBeyondTheFractionHasNone) {
  const Law law{PartsModel::kDefective, 0.4, 2.0, 30.0, 1, 1};
  const Result<PartsFit> fit = FitWeibullParts(Draw(law, 300, 200, 7), law.model);
  ASSERT_TRUE(fit) << fit.reason();
  EXPECT_TRUE(std::isnan(PartsBLife(*fit, 0.9, 0.9).value));
}

}  // namespace
}  // namespace fiab::analysis

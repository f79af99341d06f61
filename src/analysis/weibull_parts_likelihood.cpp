#include "analysis/weibull_parts_likelihood.h"

#include <cmath>

#include "analysis/log_jet.h"
#include "analysis/math_policy.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

// One Weibull part's ln R(t) and ln z(t) (hazard), its ln beta and ln eta
// at `at` and at + 1 of the point.
template <std::size_t N>
struct PartJets {
  LocalTerms<N> log_survival;
  LocalTerms<N> log_hazard;
};

template <std::size_t N>
PartJets<N> PartAt(const Point<N>& point, std::size_t at, double log_t) {
  const double beta = std::exp(point[at]);
  const double u = beta * (log_t - point[at + 1]);  // ln (t / eta)^beta
  const double h = std::exp(u);
  PartJets<N> jets;
  // ln R = -e^u; du/d ln beta = u, du/d ln eta = -beta.
  jets.log_survival.value = -h;
  jets.log_survival.gradient[at] = -h * u;
  jets.log_survival.gradient[at + 1] = h * beta;
  jets.log_survival.hessian[at][at] = -h * (u * u + u);
  jets.log_survival.hessian[at][at + 1] = jets.log_survival.hessian[at + 1][at] =
      h * beta * (u + 1);
  jets.log_survival.hessian[at + 1][at + 1] = -h * beta * beta;
  // ln z = ln beta - ln t + u.
  jets.log_hazard.value = point[at] - log_t + u;
  jets.log_hazard.gradient[at] = 1 + u;
  jets.log_hazard.gradient[at + 1] = -beta;
  jets.log_hazard.hessian[at][at] = u;
  jets.log_hazard.hessian[at][at + 1] = jets.log_hazard.hessian[at + 1][at] = -beta;
  return jets;
}

// ln R at a start: ln 1 for a start of 0.
template <std::size_t N>
LocalTerms<N> LogSurvivalFrom(const Point<N>& point, std::size_t at, double start) {
  return start > 0 ? PartAt(point, at, std::log(start)).log_survival : ConstantJet<N>(0);
}

// ln p and ln (1 - p) at q = logit p, the first coordinate.
template <std::size_t N>
struct FractionJets {
  LocalTerms<N> log_p;
  LocalTerms<N> log_rest;  // ln (1 - p)
};

template <std::size_t N>
FractionJets<N> Fractions(const Point<N>& point) {
  const double q = point[0];
  const double p = 1 / (1 + std::exp(-q));
  LocalTerms<N> log_p, log_rest;
  log_p.value = -math::Log1p(std::exp(-q));
  log_rest.value = -math::Log1p(std::exp(q));
  log_p.gradient[0] = 1 - p;
  log_rest.gradient[0] = -p;
  log_p.hessian[0][0] = log_rest.hessian[0][0] = -p * (1 - p);
  return {log_p, log_rest};
}

template <std::size_t N>
LocalTerms<N> Sum(LocalTerms<N> a, const LocalTerms<N>& b) {
  AddJet(a, b);
  return a;
}

// The timed units' terms are written out by hand: each part's jet lives in
// its own two coordinates, and the mixing of two parts adds one outer
// product, so a unit costs a few dozen products instead of dense jets.

struct PartShape {
  double log_beta, beta, log_eta;
};

template <std::size_t N>
PartShape ShapeAt(const Point<N>& point, std::size_t at) {
  return {point[at], std::exp(point[at]), point[at + 1]};
}

// A function of one part at one time, with its gradient and Hessian in
// that part's (ln beta, ln eta).
struct PartLocal {
  double value, d_beta, d_eta, dd_beta, dd_beta_eta, dd_eta;
};

PartLocal Plus(const PartLocal& a, const PartLocal& b) {
  return {a.value + b.value,     a.d_beta + b.d_beta,           a.d_eta + b.d_eta,
          a.dd_beta + b.dd_beta, a.dd_beta_eta + b.dd_beta_eta, a.dd_eta + b.dd_eta};
}

struct PartLocals {
  PartLocal log_survival;
  PartLocal log_hazard;
};

// As PartAt, from the shared u = ln (t / eta)^beta and e^u.
PartLocals LocalsAt(const PartShape& shape, double log_t) {
  const double beta = shape.beta;
  const double u = beta * (log_t - shape.log_eta);
  const double h = std::exp(u);
  return {{-h, -h * u, h * beta, -h * (u * u + u), h * beta * (u + 1), -h * beta * beta},
          {shape.log_beta - log_t + u, 1 + u, -beta, u, -beta, 0}};
}

// Adds weight times a part's gradient and Hessian at coordinates at, at + 1.
template <std::size_t N>
void AddPart(LocalTerms<N>& total, std::size_t at, const PartLocal& part, double weight) {
  total.gradient[at] += weight * part.d_beta;
  total.gradient[at + 1] += weight * part.d_eta;
  total.hessian[at][at] += weight * part.dd_beta;
  total.hessian[at][at + 1] += weight * part.dd_beta_eta;
  total.hessian[at + 1][at + 1] += weight * part.dd_eta;
}

// Adds weight d d^T to the upper triangle.
template <std::size_t N>
void AddOuter(LocalTerms<N>& total, double weight, const Point<N>& d) {
  for (std::size_t i = 0; i < N; ++i) {
    const double row = weight * d[i];
    for (std::size_t j = i; j < N; ++j) total.hessian[i][j] += row * d[j];
  }
}

// ln(e^a + e^b) and the shares e^a / (e^a + e^b), e^b / (e^a + e^b). Its
// Hessian is the shares' mix of the two Hessians plus first * second times
// the outer product of the gradients' difference (LogSumExp's, rearranged).
struct Shares {
  double log_sum, first, second;
};

// ln(1 + e) by log, not log1p: e is in [0, 1], where their difference is
// below the rounding of the larger term it is added to, and log is the
// faster of the two.
Shares LogSumShares(double a, double b) {
  const double top = std::fmax(a, b);
  const double e = std::exp(-std::fabs(a - b));
  const double share = 1 / (1 + e);
  return a >= b ? Shares{top + std::log(1 + e), share, e * share}
                : Shares{top + std::log(1 + e), e * share, share};
}

// The sum of timed(terms, count, ln t, failed) over every timed group, block
// by block on the machine's threads, and of interval(units) over every
// interval.
template <std::size_t N, typename Timed, typename Interval>
LocalTerms<N> SumOverSample(const PartsSample& data, Timed timed, Interval interval) {
  const auto add = [](LocalTerms<N>& total, const LocalTerms<N>& part) { AddJet(total, part); };
  const TimedList& units = data.sample.timed;
  LocalTerms<N> total = ReduceBlocks<LocalTerms<N>>(
      units.size(), LocalTerms<N>{},
      [&](std::size_t begin, std::size_t end) {
        LocalTerms<N> part;
        for (std::size_t i = begin; i < end; ++i) {
          timed(part, static_cast<double>(units[i].count), data.log_times[i],
                units[i].observation == Observation::kFailure);
        }
        return part;
      },
      add, data.block_rows);
  for (const IntervalUnits& interval_units : data.sample.intervals) {
    LocalTerms<N> term = interval(interval_units);
    ScaleJet(term, interval_units.count);
    AddJet(total, term);
  }
  MirrorHessian(total);
  return total;
}

}  // namespace

PartsSample::PartsSample(const Sample& units, std::size_t block_rows)
    : sample(units), block_rows(block_rows), log_times(units.timed.size()) {
  ForEachBlock(units.timed.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) log_times[i] = std::log(units.timed[i].time);
  });
}

LocalTerms<5> MixtureTerms(const PartsSample& sample, const Point<5>& point) {
  const auto fractions = Fractions(point);
  const auto& log_p = fractions.log_p;
  const auto& log_rest = fractions.log_rest;
  const double p = 1 / (1 + std::exp(-point[0]));
  const PartShape first_shape = ShapeAt(point, 1), second_shape = ShapeAt(point, 3);
  return SumOverSample<5>(
      sample,
      [&](LocalTerms<5>& total, double count, double log_t, bool failed) {
        const PartLocals first = LocalsAt(first_shape, log_t);
        const PartLocals second = LocalsAt(second_shape, log_t);
        const PartLocal a =
            failed ? Plus(first.log_survival, first.log_hazard) : first.log_survival;
        const PartLocal b =
            failed ? Plus(second.log_survival, second.log_hazard) : second.log_survival;
        const Shares shares = LogSumShares(log_p.value + a.value, log_rest.value + b.value);
        total.value += count * shares.log_sum;
        total.gradient[0] += count * (shares.first * (1 - p) - shares.second * p);
        total.hessian[0][0] -= count * p * (1 - p);
        AddPart(total, 1, a, count * shares.first);
        AddPart(total, 3, b, count * shares.second);
        AddOuter(total, count * shares.first * shares.second,
                 Point<5>{1, a.d_beta, a.d_eta, -b.d_beta, -b.d_eta});
      },
      [&](const IntervalUnits& units) {
        const double log_end = std::log(units.end);
        const auto part = [&](std::size_t at) {
          return LogDiffExp(LogSurvivalFrom(point, at, units.start),
                            PartAt(point, at, log_end).log_survival);
        };
        return LogSumExp(Sum(log_p, part(1)), Sum(log_rest, part(3)));
      });
}

LocalTerms<4> CompetingRiskTerms(const PartsSample& sample, const Point<4>& point) {
  const PartShape first_shape = ShapeAt(point, 0), second_shape = ShapeAt(point, 2);
  return SumOverSample<4>(
      sample,
      [&](LocalTerms<4>& total, double count, double log_t, bool failed) {
        const PartLocals first = LocalsAt(first_shape, log_t);
        const PartLocals second = LocalsAt(second_shape, log_t);
        total.value += count * (first.log_survival.value + second.log_survival.value);
        AddPart(total, 0, first.log_survival, count);
        AddPart(total, 2, second.log_survival, count);
        if (!failed) return;
        // ln(z1 + z2).
        const Shares shares = LogSumShares(first.log_hazard.value, second.log_hazard.value);
        total.value += count * shares.log_sum;
        AddPart(total, 0, first.log_hazard, count * shares.first);
        AddPart(total, 2, second.log_hazard, count * shares.second);
        AddOuter(total, count * shares.first * shares.second,
                 Point<4>{first.log_hazard.d_beta, first.log_hazard.d_eta,
                          -second.log_hazard.d_beta, -second.log_hazard.d_eta});
      },
      [&](const IntervalUnits& units) {
        const double log_end = std::log(units.end);
        return LogDiffExp(
            Sum(LogSurvivalFrom(point, 0, units.start), LogSurvivalFrom(point, 2, units.start)),
            Sum(PartAt(point, 0, log_end).log_survival, PartAt(point, 2, log_end).log_survival));
      });
}

LocalTerms<3> DefectiveTerms(const PartsSample& sample, const Point<3>& point) {
  const auto fractions = Fractions(point);
  const auto& log_p = fractions.log_p;
  const auto& log_rest = fractions.log_rest;
  const double p = 1 / (1 + std::exp(-point[0]));
  const PartShape shape = ShapeAt(point, 1);
  return SumOverSample<3>(
      sample,
      [&](LocalTerms<3>& total, double count, double log_t, bool failed) {
        const PartLocals part = LocalsAt(shape, log_t);
        total.hessian[0][0] -= count * p * (1 - p);
        if (failed) {
          const PartLocal density = Plus(part.log_survival, part.log_hazard);
          total.value += count * (log_p.value + density.value);
          total.gradient[0] += count * (1 - p);
          AddPart(total, 1, density, count);
          return;
        }
        // ln(1 - p + p R): never failing, or not failed yet.
        const PartLocal& survival = part.log_survival;
        const Shares shares = LogSumShares(log_rest.value, log_p.value + survival.value);
        total.value += count * shares.log_sum;
        total.gradient[0] += count * (shares.second * (1 - p) - shares.first * p);
        AddPart(total, 1, survival, count * shares.second);
        AddOuter(total, count * shares.first * shares.second,
                 Point<3>{1, survival.d_beta, survival.d_eta});
      },
      [&](const IntervalUnits& units) {
        return Sum(log_p, LogDiffExp(LogSurvivalFrom(point, 1, units.start),
                                     PartAt(point, 1, std::log(units.end)).log_survival));
      });
}

LocalTerms<5> MixtureTerms(const Sample& sample, const Point<5>& point) {
  return MixtureTerms(PartsSample(sample), point);
}

LocalTerms<4> CompetingRiskTerms(const Sample& sample, const Point<4>& point) {
  return CompetingRiskTerms(PartsSample(sample), point);
}

LocalTerms<3> DefectiveTerms(const Sample& sample, const Point<3>& point) {
  return DefectiveTerms(PartsSample(sample), point);
}

}  // namespace fiab::analysis

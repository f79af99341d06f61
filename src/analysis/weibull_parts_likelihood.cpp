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

// The sum of unit(units) over every timed group and interval(units) over
// every interval, block by block on the machine's threads.
template <std::size_t N, typename Timed, typename Interval>
LocalTerms<N> SumOverSample(const Sample& sample, Timed timed, Interval interval) {
  const auto add = [](LocalTerms<N>& total, const LocalTerms<N>& part) { AddJet(total, part); };
  LocalTerms<N> total = ReduceBlocks<LocalTerms<N>>(
      sample.timed.size(), LocalTerms<N>{},
      [&](std::size_t begin, std::size_t end) {
        LocalTerms<N> part;
        for (std::size_t i = begin; i < end; ++i) {
          LocalTerms<N> term = timed(sample.timed[i]);
          const double count = sample.timed[i].count;
          if (count != 1) ScaleJet(term, count);
          AddJet(part, term);
        }
        return part;
      },
      add);
  for (const IntervalUnits& units : sample.intervals) {
    LocalTerms<N> term = interval(units);
    ScaleJet(term, units.count);
    AddJet(total, term);
  }
  MirrorHessian(total);
  return total;
}

}  // namespace

LocalTerms<5> MixtureTerms(const Sample& sample, const Point<5>& point) {
  const auto fractions = Fractions(point);
  const auto& log_p = fractions.log_p;
  const auto& log_rest = fractions.log_rest;
  return SumOverSample<5>(
      sample,
      [&](const TimedUnits& units) {
        const double log_t = std::log(units.time);
        const PartJets<5> first = PartAt(point, 1, log_t), second = PartAt(point, 3, log_t);
        if (units.observation == Observation::kFailure) {
          return LogSumExp(Sum(Sum(log_p, first.log_hazard), first.log_survival),
                           Sum(Sum(log_rest, second.log_hazard), second.log_survival));
        }
        return LogSumExp(Sum(log_p, first.log_survival), Sum(log_rest, second.log_survival));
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

LocalTerms<4> CompetingRiskTerms(const Sample& sample, const Point<4>& point) {
  return SumOverSample<4>(
      sample,
      [&](const TimedUnits& units) {
        const double log_t = std::log(units.time);
        const PartJets<4> first = PartAt(point, 0, log_t), second = PartAt(point, 2, log_t);
        const LocalTerms<4> log_survival = Sum(first.log_survival, second.log_survival);
        if (units.observation == Observation::kSuspension) return log_survival;
        return Sum(LogSumExp(first.log_hazard, second.log_hazard), log_survival);
      },
      [&](const IntervalUnits& units) {
        const double log_end = std::log(units.end);
        return LogDiffExp(
            Sum(LogSurvivalFrom(point, 0, units.start), LogSurvivalFrom(point, 2, units.start)),
            Sum(PartAt(point, 0, log_end).log_survival, PartAt(point, 2, log_end).log_survival));
      });
}

LocalTerms<3> DefectiveTerms(const Sample& sample, const Point<3>& point) {
  const auto fractions = Fractions(point);
  const auto& log_p = fractions.log_p;
  const auto& log_rest = fractions.log_rest;
  return SumOverSample<3>(
      sample,
      [&](const TimedUnits& units) {
        const PartJets<3> part = PartAt(point, 1, std::log(units.time));
        if (units.observation == Observation::kFailure) {
          return Sum(Sum(log_p, part.log_hazard), part.log_survival);
        }
        return LogSumExp(log_rest, Sum(log_p, part.log_survival));
      },
      [&](const IntervalUnits& units) {
        return Sum(log_p, LogDiffExp(LogSurvivalFrom(point, 1, units.start),
                                     PartAt(point, 1, std::log(units.end)).log_survival));
      });
}

}  // namespace fiab::analysis

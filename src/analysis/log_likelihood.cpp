#include "analysis/log_likelihood.h"

namespace fiab::analysis {

double LogLikelihood(const Sample& sample, const LifetimeDistribution& distribution) {
  double sum = 0.0;
  for (const TimedUnits& units : sample.timed) {
    const double each = units.observation == Observation::kFailure
                            ? LogDensity(distribution, units.time)
                            : LogSurvival(distribution, units.time);
    sum += static_cast<double>(units.count) * each;
  }
  for (const IntervalUnits& units : sample.intervals) {
    sum += static_cast<double>(units.count) *
           (units.open_start ? LogFailedFraction(distribution, units.end)
                             : LogIntervalProbability(distribution, units.start, units.end));
  }
  for (const EntryUnits& units : sample.entries) {
    sum -= static_cast<double>(units.count) * LogSurvival(distribution, units.time);
  }
  return sum;
}

}  // namespace fiab::analysis

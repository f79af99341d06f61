/*
 * Adds up the log-likelihood of a sample in three passes that share one sum. Timed units come
 * first, split into blocks by ReduceBlocks, then interval failures and entries in plain loops.
 * Each contribution is weighted by its unit count.
 */
#include "analysis/log_likelihood.h"

#include "base/parallel_blocks.h"

namespace fiab::analysis {

double LogLikelihood(const Sample& sample, const LifetimeDistribution& distribution) {
  // Block sums added in block order: the same total on every machine.
  double sum = ReduceBlocks(
      sample.timed.size(), 0.0,
      [&](std::size_t begin, std::size_t end) {
        double part = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = sample.timed[i];
          const double each = units.observation == Observation::kFailure
                                  ? LogDensity(distribution, units.time)
                                  : LogSurvival(distribution, units.time);
          part += static_cast<double>(units.count) * each;
        }
        return part;
      },
      [](double& total, double part) { total += part; });
  for (const IntervalUnits& units : sample.intervals) {
    sum += static_cast<double>(units.count) *
           (units.open_start ? LogFailedFraction(distribution, units.end)
                             : LogIntervalProbability(distribution, units.start, units.end));
  }
  // Dividing by R(entry) conditions a unit on having survived to its entry: one that enters at 100
  // and fails at 250 contributes ln f(250) - ln R(100).
  for (const EntryUnits& units : sample.entries) {
    sum -= static_cast<double>(units.count) * LogSurvival(distribution, units.time);
  }
  return sum;
}

}  // namespace fiab::analysis

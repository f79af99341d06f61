#include "analysis/fit_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fiab::analysis {
namespace {

struct TimeCount {
  double time;
  double count;
};

// The failure times in order, equal times merged; empty unless every unit
// is an exactly timed failure.
std::vector<TimeCount> SortedFailureTimes(const Sample& sample) {
  if (!sample.intervals.empty()) return {};
  std::vector<TimeCount> times;
  times.reserve(sample.timed.size());
  for (const TimedUnits& units : sample.timed) {
    if (units.observation != Observation::kFailure) return {};
    times.push_back({units.time, static_cast<double>(units.count)});
  }
  std::sort(times.begin(), times.end(),
            [](const TimeCount& a, const TimeCount& b) { return a.time < b.time; });
  std::vector<TimeCount> merged;
  for (const TimeCount& entry : times) {
    if (!merged.empty() && merged.back().time == entry.time) {
      merged.back().count += entry.count;
    } else {
      merged.push_back(entry);
    }
  }
  return merged;
}

}  // namespace

std::optional<GoodnessOfFit> TestGoodnessOfFit(const Sample& sample,
                                               const LifetimeDistribution& distribution) {
  const std::vector<TimeCount> times = SortedFailureTimes(sample);
  if (times.empty()) return std::nullopt;
  double n = 0.0;
  for (const TimeCount& entry : times) n += entry.count;
  double distance = 0.0;
  // A^2 = -n - (1/n) sum_i [(2i - 1) ln F(t_i) + (2n - 2i + 1) ln R(t_i)]; a
  // group of c equal times after j earlier ones sums the weights to
  // c (2j + c) and c (2n - 2j - c).
  double weighted_logs = 0.0;
  double before = 0.0;
  for (const TimeCount& entry : times) {
    const double f = FailedFraction(distribution, entry.time);
    const double after = before + entry.count;
    distance = std::max({distance, after / n - f, f - before / n});
    weighted_logs +=
        entry.count * (2.0 * before + entry.count) * LogFailedFraction(distribution, entry.time) +
        entry.count * (2.0 * n - 2.0 * before - entry.count) *
            LogSurvival(distribution, entry.time);
    before = after;
  }
  const double ad = -n - weighted_logs / n;
  const auto units = static_cast<std::uint64_t>(n);
  return GoodnessOfFit{distance, KolmogorovSmirnovPValue(units, distance),
                       std::isfinite(ad) ? std::optional<double>(ad) : std::nullopt};
}

std::optional<double> CorrectedAic(double loglik, int parameters, std::uint64_t units) {
  const double k = parameters;
  const double n = static_cast<double>(units);
  if (n - k - 1.0 <= 0.0) return std::nullopt;
  return 2.0 * k - 2.0 * loglik + 2.0 * k * (k + 1.0) / (n - k - 1.0);
}

}  // namespace fiab::analysis

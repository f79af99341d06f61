// Times the Weibull maximum likelihood fit with Fisher and likelihood-ratio
// bounds on a million units, a fifth of them suspended, on the same units
// all failed, and on a million units counted in intervals. Built and run by
// bench/analysis_speed.sh.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "analysis/fisher_bounds.h"
#include "analysis/likelihood_ratio_bounds.h"
#include "analysis/weibull_mle.h"

namespace {

using fiab::analysis::Observation;
using fiab::analysis::Sample;

// Draws lives from a Weibull law with beta 1.8 and eta 1000. The seed is fixed, so the same
// arguments give the same units on each call and timings compare like with like.
Sample MakeSample(int units, double suspended_fraction) {
  std::mt19937_64 random(20261224);
  std::weibull_distribution<double> life(1.8, 1000.0);
  std::uniform_real_distribution<double> uniform(0, 1);
  Sample sample;
  sample.timed.reserve(static_cast<std::size_t>(units));
  for (int i = 0; i < units; ++i) {
    const double t = life(random);
    // Drawn for each unit even at fraction 0, where no draw is below 0 and all units fail; the
    // lives therefore stay the same whatever the fraction.
    const bool suspended = uniform(random) < suspended_fraction;
    sample.timed.push_back({t, suspended ? Observation::kSuspension : Observation::kFailure, 1});
  }
  return sample;
}

// The same units counted in 50 intervals of 100, those beyond 5000 suspended there.
Sample Grouped(const Sample& sample) {
  Sample grouped;
  std::vector<std::uint32_t> counts(51, 0);
  // The observation is not read: a suspension would be counted as a failure, so the sample passed
  // in must be complete.
  for (const auto& units : sample.timed) {
    // A time of 250 gives index 2, the interval from 200 to 300; 7000 gives 70, held to 50, the
    // slot for units past the last interval.
    counts[std::min<std::size_t>(50, static_cast<std::size_t>(units.time / 100))] += units.count;
  }
  for (std::size_t k = 0; k < 50; ++k) {
    if (counts[k] > 0) {
      grouped.intervals.push_back(
          {100.0 * static_cast<double>(k), 100.0 * static_cast<double>(k + 1), counts[k]});
    }
  }
  if (counts[50] > 0) grouped.timed.push_back({5000, Observation::kSuspension, counts[50]});
  return grouped;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Takes all three times from one start, so they are cumulative: the fit's includes the
// preparation, and the last includes both. The likelihood is built once and serves the fit and the
// likelihood-ratio bounds.
void Measure(const char* what, const Sample& sample) {
  const auto start = std::chrono::steady_clock::now();
  const fiab::analysis::WeibullLikelihood likelihood(sample);
  const double prepare_ms = MillisecondsSince(start);
  const auto mle = fiab::analysis::FitWeibullMle(sample, likelihood);
  const double fit_ms = MillisecondsSince(start);
  if (!mle) {
    std::printf("%s: %s\n", what, mle.reason().c_str());
    return;
  }
  const auto fisher = fiab::analysis::FisherBetaBounds(*mle, 0.9);
  const auto lr = fiab::analysis::LikelihoodRatioBounds(likelihood, *mle, 0.9);
  // Read before printing, which stays out of the measurement.
  const double total_ms = MillisecondsSince(start);
  std::printf(
      "%s: beta %.6f fisher [%.6f, %.6f] lr [%.6f, %.6f], eta %.3f; logs taken %.1f ms, "
      "fitted %.1f ms, both bounds %.1f ms\n",
      what, mle->weibull.beta, fisher.lower, fisher.upper, lr->beta.lower, lr->beta.upper,
      mle->weibull.eta, prepare_ms, fit_ms, total_ms);
}

}  // namespace

int main() {
  // Samples are built as arguments, before the clock in Measure starts.
  Measure("10^6 units, 20 % suspended", MakeSample(1'000'000, 0.2));
  Measure("10^6 units, complete", MakeSample(1'000'000, 0));
  Measure("10^5 units, 20 % suspended", MakeSample(100'000, 0.2));
  Measure("10^6 units in 50 intervals", Grouped(MakeSample(1'000'000, 0)));
}

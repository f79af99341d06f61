// The two-part Weibull mixture fit on 10^5 units drawn from p = 0.3,
// (beta, eta) = (0.8, 10) and (3, 200), all failed: the time of the fit
// alone, with the starts it tried and how many reached the best lnL. Run
// by bench/mixture_speed.sh, which also times the whole process.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "analysis/weibull_parts_fit.h"

int main() {
  using fiab::analysis::Observation;
  std::mt19937 twister(22);
  const auto uniform = [&] { return (static_cast<double>(twister()) + 0.5) / 4294967296.0; };
  fiab::analysis::Sample sample;
  for (int i = 0; i < 100000; ++i) {
    const bool first = uniform() < 0.3;
    const double t = first ? 10 * std::pow(-std::log(uniform()), 1 / 0.8)
                           : 200 * std::pow(-std::log(uniform()), 1 / 3.0);
    sample.timed.push_back({t, Observation::kFailure, 1});
  }
  const auto start = std::chrono::steady_clock::now();
  const auto fit = fiab::analysis::FitWeibullParts(sample, fiab::analysis::PartsModel::kMixture);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!fit) {
    std::printf("refused: %s\n", fit.reason().c_str());
    return 1;
  }
  std::printf(
      "mixture fit, 10^5 units: %.3f s; p %.4f, (%.4f, %.4f), (%.4f, %.4f); %d of %d "
      "starts at the best lnL\n",
      took.count(), fit->p, fit->parts[0].beta, fit->parts[0].eta, fit->parts[1].beta,
      fit->parts[1].eta, fit->starts_at_best, fit->starts);
  return 0;
}

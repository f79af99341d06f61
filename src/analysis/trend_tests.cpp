/*
 * Pools the tested failures of the systems into running sums in one pass, then turns those sums
 * into both statistics and their p-values.
 */
#include "analysis/trend_tests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/math_policy.h"

namespace fiab::analysis {

TrendTests TestForTrend(const std::vector<RepairableSystem>& systems) {
  double time_sum = 0;
  double centre = 0;
  double spread = 0;
  double log_sum = 0;
  double tested = 0;
  for (const RepairableSystem& system : systems) {
    std::size_t count = system.failure_times.size();
    // The loop below stops one short, so the failure that ended the system must be the last
    // element.
    if (system.termination == Termination::kFailure && count > 0) --count;
    for (std::size_t j = 0; j < count; ++j) {
      time_sum += system.failure_times[j];
      log_sum += std::log(system.end / system.failure_times[j]);
    }
    const double m = static_cast<double>(count);
    // Without a trend a failure time is uniform on (0, end). Times 20 and 60 with end 100 give
    // centre 100, spread 1667, u = -20 / 40.8 = -0.49.
    centre += m * system.end / 2;
    spread += m * system.end * system.end / 12;
    tested += m;
  }
  TrendTests tests;
  if (tested == 0) return tests;
  const double u = (time_sum - centre) / std::sqrt(spread);
  const math::NormalDistribution normal;
  // The complement keeps a tiny upper tail that 1 - cdf would round to 0.
  tests.laplace = TrendTest{u, 2 * boost::math::cdf(boost::math::complement(normal, std::fabs(u)))};
  const double chi_square = 2 * log_sum;
  const math::ChiSquaredDistribution law(2 * tested);
  const double below = boost::math::cdf(law, chi_square);
  const double above = boost::math::cdf(boost::math::complement(law, chi_square));
  // Doubles the smaller tail; with both near 0.5, rounding could pass 1, hence the cap.
  tests.mil_hdbk_189 = TrendTest{chi_square, std::min(1.0, 2 * std::min(below, above))};
  return tests;
}

}  // namespace fiab::analysis

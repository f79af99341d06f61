#include "analysis/by_mode_fit.h"

#include <algorithm>
#include <cmath>

#include "analysis/math_policy.h"
#include "analysis/refusals.h"

namespace fiab::analysis {
namespace {

// The system's cumulative hazard H(t) = sum of (t / eta_k)^beta_k and its
// gradient in each fitted mode's (ln beta, ln eta), with the variance of
// ln H from the modes' covariances.
struct SystemHazard {
  double value = 0;
  double log_variance_sum = 0;  // sum over modes of grad' C grad, for H itself
  double slope = 0;             // t dH/dt = sum of beta_k H_k
  int fitted = 0;
};

SystemHazard HazardAt(const std::vector<ModeFit>& modes, double t) {
  SystemHazard total;
  for (const ModeFit& mode : modes) {
    if (!mode.fit) continue;
    const WeibullMle& fit = *mode.fit;
    const double u = fit.weibull.beta * std::log(t / fit.weibull.eta);
    const double h = std::exp(u);
    // dH_k/d ln beta = H_k u, dH_k/d ln eta = -H_k beta.
    const double d_beta = h * u, d_eta = -h * fit.weibull.beta;
    const LogCovariance& c = fit.covariance;
    total.value += h;
    total.log_variance_sum += d_beta * d_beta * c.var_log_beta + d_eta * d_eta * c.var_log_eta +
                              2 * d_beta * d_eta * c.cov_log_beta_log_eta;
    total.slope += fit.weibull.beta * h;
    ++total.fitted;
  }
  return total;
}

}  // namespace

Sample SampleOfMode(const ModedSample& sample, std::optional<std::size_t> mode) {
  Sample own;
  const auto counts = [&](std::size_t failed_by) { return !mode || failed_by == *mode; };
  for (const ModedUnits& units : sample.units) {
    const bool failure = units.mode && counts(*units.mode);
    own.timed.push_back(
        {units.time, failure ? Observation::kFailure : Observation::kSuspension, units.count});
  }
  for (const ModedIntervals& failed : sample.intervals) {
    const IntervalUnits& units = failed.units;
    if (counts(failed.mode)) {
      own.intervals.push_back(units);
    } else if (units.start > 0) {
      own.timed.push_back({units.start, Observation::kSuspension, units.count});
    }
  }
  own.entries = sample.entries;
  return own;
}

std::vector<ModeFit> FitByMode(const ModedSample& sample) {
  std::vector<ModeFit> fits;
  for (std::size_t mode = 0; mode < sample.modes.size(); ++mode) {
    const auto of_mode = [&](const auto& units) { return units.mode == mode; };
    const bool failed = std::any_of(sample.units.begin(), sample.units.end(), of_mode) ||
                        std::any_of(sample.intervals.begin(), sample.intervals.end(), of_mode);
    const Sample own = SampleOfMode(sample, mode);
    const std::string& name = sample.modes[mode];
    if (!failed) {
      fits.push_back(
          {name, Refusal{"Modul \"" + name + "\" nu are nicio defectare: nu poate fi estimat."}});
      continue;
    }
    Result<WeibullMle> fit = FitWeibullMle(own);
    if (!fit) fit = Refusal{"Modul \"" + name + "\": " + fit.reason()};
    fits.push_back({name, std::move(fit)});
  }
  return fits;
}

Result<BoundedValue> SystemReliability(const std::vector<ModeFit>& modes, double t,
                                       double confidence) {
  const SystemHazard hazard = HazardAt(modes, t);
  if (hazard.fitted == 0) return Refusal{kNoModeFitted};
  // g = ln H: var g = var H / H^2.
  const double g = std::log(hazard.value);
  const Bounds on_g =
      NormalBounds(g, hazard.log_variance_sum / (hazard.value * hazard.value), confidence);
  return BoundedValue{std::exp(-hazard.value),
                      {std::exp(-std::exp(on_g.upper)), std::exp(-std::exp(on_g.lower))}};
}

Result<BoundedValue> SystemBLife(const std::vector<ModeFit>& modes, double failed_fraction,
                                 double confidence) {
  if (HazardAt(modes, 1).fitted == 0) return Refusal{kNoModeFitted};
  // H rises with t: bisection on ln t for H = -ln(1 - p).
  const double target = -math::Log1p(-failed_fraction);
  double low = 0, high = 0;
  while (HazardAt(modes, std::exp(low)).value > target) low -= 4;
  while (HazardAt(modes, std::exp(high)).value < target) high += 4;
  for (int step = 0; step < 200 && high - low > 1e-14 * (1 + std::fabs(low)); ++step) {
    const double middle = 0.5 * (low + high);
    (HazardAt(modes, std::exp(middle)).value < target ? low : high) = middle;
  }
  const double log_t = 0.5 * (low + high);
  const SystemHazard hazard = HazardAt(modes, std::exp(log_t));
  // H(t_p) = target: d ln t_p = -dH / (t dH/dt).
  const double variance = hazard.log_variance_sum / (hazard.slope * hazard.slope);
  return BoundedValue{std::exp(log_t), NormalBoundsOnLogScale(log_t, variance, confidence)};
}

}  // namespace fiab::analysis

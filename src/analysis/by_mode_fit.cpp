#include "analysis/by_mode_fit.h"

#include <cmath>

#include "analysis/distribution_parameters.h"
#include "analysis/math_policy.h"
#include "analysis/refusals.h"

namespace fiab::analysis {
namespace {

// Each parameter's step for the central differences of H: a small
// fraction of its standard deviation, small enough that the differences'
// error stays near the rounding of H.
constexpr double kStepOfDeviation = 1e-5;

// The system's cumulative hazard H(t) = sum of the modes' H_k(t) =
// -ln R_k(t), the variance of H from each mode's covariance (the delta
// method, the gradient by central differences in the parameters), and
// t dH/dt = sum of t f_k / R_k.
struct SystemHazard {
  double value = 0;
  std::optional<double> variance = 0;  // none when a mode has no covariance
  double slope = 0;
};

// grad' C grad of one mode's H_k at t, or none.
std::optional<double> HazardVariance(const FittedMode& mode, double t) {
  std::vector<double> x = ParametersOf(mode.fitted);
  const std::size_t n = x.size();
  if (mode.covariance.size() != n * n) return std::nullopt;
  std::vector<double> gradient(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double variance = mode.covariance[i * n + i];
    if (!(variance >= 0) || !std::isfinite(variance)) return std::nullopt;
    if (variance == 0) continue;  // a parameter that does not vary adds nothing
    const double step = kStepOfDeviation * std::sqrt(variance), at = x[i];
    x[i] = at + step;
    const double up = -LogSurvival(WithParameters(mode.fitted, x), t);
    x[i] = at - step;
    const double down = -LogSurvival(WithParameters(mode.fitted, x), t);
    x[i] = at;
    gradient[i] = (up - down) / (2 * step);
    if (!std::isfinite(gradient[i])) return std::nullopt;
  }
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      sum += gradient[i] * mode.covariance[i * n + j] * gradient[j];
    }
  }
  return sum;
}

double HazardValue(std::span<const FittedMode> modes, double t) {
  double total = 0;
  for (const FittedMode& mode : modes) total -= LogSurvival(mode.fitted, t);
  return total;
}

SystemHazard HazardAt(std::span<const FittedMode> modes, double t) {
  SystemHazard total;
  for (const FittedMode& mode : modes) {
    const double log_survival = LogSurvival(mode.fitted, t);
    total.value -= log_survival;
    total.slope += t * std::exp(LogDensity(mode.fitted, t) - log_survival);
    const std::optional<double> variance = HazardVariance(mode, t);
    total.variance =
        variance && total.variance ? std::optional(*total.variance + *variance) : std::nullopt;
  }
  return total;
}

// Bounds only where both ends are numbers.
std::optional<Bounds> Finite(const Bounds& bounds) {
  return std::isfinite(bounds.lower) && std::isfinite(bounds.upper) ? std::optional(bounds)
                                                                    : std::nullopt;
}

// The farthest the B-life search goes on ln t, either way: exp stays a
// normal double.
constexpr double kLogTimeReach = 700;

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

Result<SystemFigure> SystemReliability(std::span<const FittedMode> modes, double t,
                                       double confidence) {
  if (modes.empty()) return Refusal{kNoModeFitted};
  const SystemHazard hazard = HazardAt(modes, t);
  const double r = std::exp(-hazard.value);
  if (!hazard.variance) return SystemFigure{r, std::nullopt};
  // g = ln H: var g = var H / H^2.
  const double g = std::log(hazard.value);
  const Bounds on_g = NormalBounds(g, *hazard.variance / (hazard.value * hazard.value), confidence);
  return SystemFigure{r,
                      Finite({std::exp(-std::exp(on_g.upper)), std::exp(-std::exp(on_g.lower))})};
}

Result<SystemFigure> SystemBLife(std::span<const FittedMode> modes, double failed_fraction,
                                 double confidence) {
  if (modes.empty()) return Refusal{kNoModeFitted};
  // H rises with t: bisection on ln t for H = -ln(1 - p), within the reach
  // of ln t (a bounded H may never get there).
  const double target = -math::Log1p(-failed_fraction);
  double low = 0, high = 0;
  while (HazardValue(modes, std::exp(low)) > target) {
    low -= 4;
    if (low < -kLogTimeReach) return SystemFigure{};
  }
  while (HazardValue(modes, std::exp(high)) < target) {
    high += 4;
    if (high > kLogTimeReach) return SystemFigure{};
  }
  for (int step = 0; step < 200 && high - low > 1e-14 * (1 + std::fabs(low)); ++step) {
    const double middle = 0.5 * (low + high);
    (HazardValue(modes, std::exp(middle)) < target ? low : high) = middle;
  }
  const double log_t = 0.5 * (low + high);
  const SystemHazard hazard = HazardAt(modes, std::exp(log_t));
  if (!hazard.variance) return SystemFigure{std::exp(log_t), std::nullopt};
  // H(t_p) = target: d ln t_p = -dH / (t dH/dt).
  const double variance = *hazard.variance / (hazard.slope * hazard.slope);
  return SystemFigure{std::exp(log_t), Finite(NormalBoundsOnLogScale(log_t, variance, confidence))};
}

}  // namespace fiab::analysis

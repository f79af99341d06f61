#include "analysis/power_law_process.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/math_policy.h"
#include "analysis/safeguarded_newton.h"

namespace fiab::analysis {
namespace {

// ln(sum of end_i^beta), summed on ends divided by the largest so that no
// power overflows.
double LogSumOfEndPowers(const std::vector<RepairableSystem>& systems, double beta,
                         double largest_end) {
  double sum = 0;
  for (const RepairableSystem& system : systems) sum += std::pow(system.end / largest_end, beta);
  return beta * std::log(largest_end) + std::log(sum);
}

// The score of beta with lambda at its best for that beta, N / beta + sum of
// ln t_ij - N (sum of T_i^beta ln T_i) / (sum of T_i^beta), and its slope,
// -N / beta^2 - N times the variance of ln T_i under the weights T_i^beta:
// it falls through its one root, the estimate. With one end for every
// system the root is N / sum of ln(T / t_ij).
struct ScoreAndSlope {
  double value;
  double slope;
};

ScoreAndSlope BetaScore(const std::vector<RepairableSystem>& systems, double beta, double failures,
                        double log_time_sum, double largest_end) {
  double weights = 0;
  double first = 0;
  double second = 0;
  for (const RepairableSystem& system : systems) {
    const double log_end = std::log(system.end);
    const double w = std::pow(system.end / largest_end, beta);
    weights += w;
    first += w * log_end;
    second += w * log_end * log_end;
  }
  const double mean = first / weights;
  const double variance = std::max(0.0, second / weights - mean * mean);
  return {failures / beta + log_time_sum - failures * mean,
          -failures / (beta * beta) - failures * variance};
}

struct OneSystemBounds {
  Bounds beta;
  Bounds lambda;
};

OneSystemBounds ExactBounds(const RepairableSystem& system, double beta, int failures,
                            double confidence) {
  const double a = 1 - confidence;
  const double n = failures;
  const bool by_time = system.termination == Termination::kTime;
  const double beta_degrees = by_time ? 2 * n : 2 * (n - 1);
  const Bounds beta_bounds{beta * math::ChiSquaredQuantile(beta_degrees, a / 2) / (2 * n),
                           beta * math::ChiSquaredQuantile(beta_degrees, 1 - a / 2) / (2 * n)};
  const double end_power = std::exp(beta * std::log(system.end));
  const double upper_degrees = by_time ? 2 * n + 2 : 2 * n;
  return {beta_bounds,
          {math::ChiSquaredQuantile(2 * n, a / 2) / (2 * end_power),
           math::ChiSquaredQuantile(upper_degrees, 1 - a / 2) / (2 * end_power)}};
}

// Fisher's bounds on the log scale. In (ln lambda, ln beta), with w_i =
// lambda end_i^beta (which sum to N at the estimate), the observed
// information is [[N, beta S1], [beta S1, N + beta^2 S2]], S1 = sum of
// w_i ln end_i and S2 = sum of w_i ln^2 end_i.
OneSystemBounds FisherBounds(const std::vector<RepairableSystem>& systems, double beta,
                             double log_lambda, int failures, double confidence) {
  double s1 = 0;
  double s2 = 0;
  for (const RepairableSystem& system : systems) {
    const double log_end = std::log(system.end);
    const double w = std::exp(log_lambda + beta * log_end);
    s1 += w * log_end;
    s2 += w * log_end * log_end;
  }
  const double n = failures;
  const double info_ll = n;
  const double info_lb = beta * s1;
  const double info_bb = n + beta * beta * s2;
  const double determinant = info_ll * info_bb - info_lb * info_lb;
  return {NormalBoundsOnLogScale(std::log(beta), info_ll / determinant, confidence),
          NormalBoundsOnLogScale(log_lambda, info_bb / determinant, confidence)};
}

}  // namespace

Result<PowerLawFit> FitPowerLaw(const std::vector<RepairableSystem>& systems, double confidence) {
  int failures = 0;
  double log_sum = 0;       // sum of ln(T_i / t_ij)
  double log_time_sum = 0;  // sum of ln t_ij
  double largest_end = 0;
  for (const RepairableSystem& system : systems) {
    failures += static_cast<int>(system.failure_times.size());
    for (const double t : system.failure_times) {
      log_sum += std::log(system.end / t);
      log_time_sum += std::log(t);
    }
    largest_end = std::max(largest_end, system.end);
  }
  if (failures == 0)
    return Refusal{"Niciun sistem nu are defectari: procesul nu poate fi estimat."};
  if (!(log_sum > 0)) {
    return Refusal{
        "Toate defectarile sunt la sfarsitul observarii sistemului lor: beta nu are o estimare "
        "finita."};
  }
  const bool one_system = systems.size() == 1;
  if (one_system && systems.front().termination == Termination::kFailure && failures < 2) {
    return Refusal{"Un sistem oprit la prima defectare nu da limitele lui beta."};
  }
  const double n = failures;
  const std::optional<double> beta = SolveByNewton(
      [&](double b) { return BetaScore(systems, b, n, log_time_sum, largest_end); },
      Crossing::kFalling, n / log_sum, 0, std::numeric_limits<double>::infinity(), 1e-15);
  if (!beta) return Refusal{"Calculul numeric al lui beta nu a putut fi dus la capat."};
  PowerLawFit fit{};
  fit.failures = failures;
  fit.beta = *beta;
  const double log_lambda =
      std::log(static_cast<double>(failures)) - LogSumOfEndPowers(systems, fit.beta, largest_end);
  fit.lambda = std::exp(log_lambda);
  const OneSystemBounds bounds =
      one_system ? ExactBounds(systems.front(), fit.beta, failures, confidence)
                 : FisherBounds(systems, fit.beta, log_lambda, failures, confidence);
  fit.beta_bounds = bounds.beta;
  fit.lambda_bounds = bounds.lambda;
  fit.bounds_method = one_system ? PowerLawBoundsMethod::kChiSquare : PowerLawBoundsMethod::kFisher;
  fit.end = largest_end;
  const double log_intensity =
      log_lambda + std::log(fit.beta) + (fit.beta - 1) * std::log(largest_end);
  fit.intensity_at_end = std::exp(log_intensity);
  fit.mtbf_at_end = std::exp(-log_intensity);
  return fit;
}

}  // namespace fiab::analysis

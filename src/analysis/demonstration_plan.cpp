#include "analysis/demonstration_plan.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "analysis/math_policy.h"

namespace fiab::analysis {
namespace {

// More units than this would be no plan that anyone can run.
constexpr double kMostUnits = 1e12;

// P(X <= f) for X binomial with n trials that each fail with 1 - survival:
// I_survival(n - f, f + 1).
double ChanceOfPassing(double units, int failures, double survival) {
  if (units <= failures) return 1.0;
  return boost::math::ibeta(units - failures, failures + 1.0, survival, math::Policy());
}

// The smallest n with ChanceOfPassing(n) <= limit; it falls as n grows.
// Nothing when it needs more than kMostUnits.
std::optional<double> SmallestUnits(int failures, double survival, double limit) {
  double high = failures + 1.0;
  while (ChanceOfPassing(high, failures, survival) > limit) {
    high *= 2;
    if (high > 2 * kMostUnits) return std::nullopt;
  }
  double low = failures;  // passes for certain: more than the limit
  while (high - low > 1) {
    const double middle = std::floor((low + high) / 2);
    (ChanceOfPassing(middle, failures, survival) > limit ? low : high) = middle;
  }
  if (high > kMostUnits) return std::nullopt;
  return high;
}

double SurvivalOver(double reliability, double missions) { return std::pow(reliability, missions); }

Refusal TooManyUnits() {
  return Refusal{"Planul nu poate fi atins: ar fi nevoie de peste 10^12 unitati."};
}

}  // namespace

Result<Plan> PlanDemonstration(const PlanRequest& request) {
  const double limit = 1 - request.confidence;
  Plan plan{};
  if (request.units) {
    const double units = *request.units;
    if (units <= request.failures) {
      return Refusal{"Planul nu poate fi atins: " + std::to_string(request.failures) +
                     " defectari admise din " + std::to_string(static_cast<long long>(units)) +
                     " unitati."};
    }
    plan.units = units;
    if (request.beta) {
      // The largest survival over T that still meets C, then the T that gives it.
      const double survival = boost::math::ibeta_inv(units - request.failures,
                                                     request.failures + 1.0, limit, math::Policy());
      plan.missions = std::log(survival) / std::log(request.reliability);
      plan.test_time = request.at * std::pow(plan.missions, 1 / *request.beta);
    } else {
      plan.missions = 1;
      plan.test_time = request.at;
      const std::optional<double> needed =
          SmallestUnits(request.failures, request.reliability, limit);
      if (!needed) return TooManyUnits();
      if (*needed > units) {
        return Refusal{"Planul nu poate fi atins: un test la timpul misiunii cere cel putin " +
                       std::to_string(static_cast<long long>(*needed)) + " unitati."};
      }
    }
  } else {
    plan.test_time = request.test_time.value_or(request.at);
    plan.missions = request.beta ? std::pow(plan.test_time / request.at, *request.beta) : 1.0;
    const std::optional<double> needed =
        SmallestUnits(request.failures, SurvivalOver(request.reliability, plan.missions), limit);
    if (!needed) return TooManyUnits();
    plan.units = *needed;
  }
  plan.pass_at_reliability = ChanceOfPassing(plan.units, request.failures,
                                             SurvivalOver(request.reliability, plan.missions));
  if (request.true_reliability) {
    plan.pass_at_true_reliability = ChanceOfPassing(
        plan.units, request.failures, SurvivalOver(*request.true_reliability, plan.missions));
  }
  return plan;
}

MtbfPlan PlanMtbfDemonstration(double mtbf, double confidence, int failures) {
  const double chi_square = math::ChiSquaredQuantile(2.0 * failures + 2, confidence);
  const double total = mtbf * chi_square / 2;
  // P(Poisson(mean) <= f) = Q(f + 1, mean), the regularised upper gamma function.
  return {total, boost::math::gamma_q(failures + 1.0, total / mtbf, math::Policy())};
}

}  // namespace fiab::analysis

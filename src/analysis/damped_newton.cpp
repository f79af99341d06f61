#include "analysis/damped_newton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fiab::analysis {

namespace {

// The log-likelihood's gradient and Hessian in (lambda, mu), lambda = ln beta.
struct LogScaleTerms {
  double value, g_lambda, g_mu, h_lambda_lambda, h_lambda_mu, h_mu_mu;
};

LogScaleTerms OnLogScale(const WeibullLikelihood& likelihood, double lambda, double mu) {
  const double beta = std::exp(lambda);
  const LikelihoodDerivatives d = likelihood.Evaluate(beta, mu);
  return {d.value,
          beta * d.d_beta,
          d.d_mu,
          beta * beta * d.d_beta_beta + beta * d.d_beta,
          beta * d.d_beta_mu,
          d.d_mu_mu};
}

bool AllFinite(const LogScaleTerms& t) {
  return std::isfinite(t.value) && std::isfinite(t.g_lambda) && std::isfinite(t.g_mu) &&
         std::isfinite(t.h_lambda_lambda) && std::isfinite(t.h_lambda_mu) &&
         std::isfinite(t.h_mu_mu);
}

// A shape this large means the fit is heading for a step function.
constexpr double kLargestShape = 1e4;
// A pure Newton step this small (in ln beta and ln eta) has converged.
constexpr double kConvergedStep = 1e-11;
constexpr int kMaxIterations = 500;

}  // namespace

std::optional<WeibullParameters> MaximizeByDampedNewton(const WeibullLikelihood& likelihood,
                                                        const WeibullParameters& start) {
  double lambda = std::log(start.beta);
  double mu = std::log(start.eta);
  LogScaleTerms here = OnLogScale(likelihood, lambda, mu);
  if (!AllFinite(here)) return std::nullopt;
  double damping = 0;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    // Solve (-H + damping I) step = gradient.
    const double a11 = -here.h_lambda_lambda + damping;
    const double a22 = -here.h_mu_mu + damping;
    const double a12 = -here.h_lambda_mu;
    const double det = a11 * a22 - a12 * a12;
    const double scale = std::fabs(here.h_lambda_lambda) + std::fabs(here.h_mu_mu) + 1e-300;
    if (!(a11 > 0 && det > 0)) {  // not a step uphill yet
      damping = damping == 0 ? 1e-8 * scale : damping * 10;
      continue;
    }
    const double step_lambda = (a22 * here.g_lambda - a12 * here.g_mu) / det;
    const double step_mu = (a11 * here.g_mu - a12 * here.g_lambda) / det;
    const bool tiny = std::max(std::fabs(step_lambda), std::fabs(step_mu)) < kConvergedStep;
    const LogScaleTerms there = OnLogScale(likelihood, lambda + step_lambda, mu + step_mu);
    // Near the maximum a step changes ln L by less than its rounding: such a
    // step is taken too, and a pure Newton step that small has converged.
    const double rounding = 4 * std::numeric_limits<double>::epsilon() * std::fabs(here.value);
    if (AllFinite(there) && there.value >= here.value - rounding) {
      lambda += step_lambda;
      mu += step_mu;
      here = there;
      if (std::exp(lambda) > kLargestShape) return std::nullopt;
      if (tiny && damping == 0) return WeibullParameters{std::exp(lambda), std::exp(mu)};
      damping = damping < 1e-12 * scale ? 0 : damping / 10;
    } else {
      damping = damping == 0 ? 1e-4 * scale : damping * 10;
      if (damping > 1e30 * scale) return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace fiab::analysis

#include "analysis/weibull_maximum.h"

#include <cmath>

namespace fiab::analysis {

namespace {

// The log-likelihood's gradient and Hessian in (lambda, mu), lambda = ln beta.
LocalTerms<2> OnLogScale(const WeibullLikelihood& likelihood, const Point<2>& point) {
  const double beta = std::exp(point[0]);
  const LikelihoodDerivatives d = likelihood.Evaluate(beta, point[1]);
  const double h_lambda_mu = beta * d.d_beta_mu;
  return {
      d.value,
      {beta * d.d_beta, d.d_mu},
      {{{beta * beta * d.d_beta_beta + beta * d.d_beta, h_lambda_mu}, {h_lambda_mu, d.d_mu_mu}}}};
}

// A shape this large means the fit is heading for a step function.
constexpr double kLargestShape = 1e4;

}  // namespace

WeibullSearch MaximizeWeibullLikelihood(const WeibullLikelihood& likelihood,
                                        const WeibullParameters& start) {
  const Maximum<2> maximum =
      Maximize<2>([&](const Point<2>& point) { return OnLogScale(likelihood, point); },
                  {std::log(start.beta), std::log(start.eta)},
                  [](const Point<2>& point) { return std::exp(point[0]) <= kLargestShape; },
                  {.absolute_tolerance = 1e-11, .relative_tolerance = 0});
  return {{std::exp(maximum.point[0]), std::exp(maximum.point[1])}, maximum.search};
}

}  // namespace fiab::analysis

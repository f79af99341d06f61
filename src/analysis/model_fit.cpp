/*
 * Turns the inverse information of a fit into variances and confidence bounds, and computes that
 * inverse by Cholesky factorisation. Matrices are stored row by row, and an empty vector stands
 * for "no covariance". InverseOfPositiveDefinite returns that empty vector on failure, and the two
 * readers compare the size with n * n before indexing, so a missing covariance comes out as NaN.
 */
#include "analysis/model_fit.h"

#include <cmath>
#include <limits>

namespace fiab::analysis {

double DeltaVariance(const ModelFit& fit, const std::vector<double>& gradient) {
  const std::size_t n = gradient.size();
  if (fit.covariance.size() != n * n) return std::numeric_limits<double>::quiet_NaN();
  double variance = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      variance += gradient[i] * fit.covariance[i * n + j] * gradient[j];
    }
  }
  return variance;
}

Bounds FisherParameterBounds(const ModelFit& fit, std::size_t index, ParameterScale scale,
                             double confidence) {
  const std::size_t n = fit.parameters.size();
  const double value = fit.parameters[index];
  const double variance = fit.covariance.size() == n * n
                              ? fit.covariance[index * n + index]
                              : std::numeric_limits<double>::quiet_NaN();
  // This must come before the bounds: NormalBounds would turn a NaN variance into an interval of
  // zero width.
  if (!std::isfinite(variance)) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    return {kNone, kNone};
  }
  // Needs value > 0. With value 2 and variance 0.04 the log has variance 0.01.
  if (scale == ParameterScale::kLog) {
    // Var(ln x) = Var(x) / x^2.
    return NormalBoundsOnLogScale(std::log(value), variance / (value * value), confidence);
  }
  return NormalBounds(value, variance, confidence);
}

std::vector<double> InverseOfPositiveDefinite(const std::vector<double>& matrix, std::size_t n) {
  // Cholesky L L' = matrix, then the inverse column by column.
  std::vector<double> l(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      double sum = matrix[i * n + j];
      for (std::size_t k = 0; k < j; ++k) sum -= l[i * n + k] * l[j * n + k];
      if (i == j) {
        // The negated test also catches NaN. For {1, 2, 2, 1} the second pivot is 1 - 2 * 2 = -3,
        // so the result is empty.
        if (!(sum > 0.0) || !std::isfinite(sum)) return {};
        l[i * n + i] = std::sqrt(sum);
      } else {
        l[i * n + j] = sum / l[j * n + j];
      }
    }
  }
  std::vector<double> inverse(n * n, 0.0);
  std::vector<double> column(n);
  // Forward substitution solves L y = e_c into `column`.
  for (std::size_t c = 0; c < n; ++c) {
    for (std::size_t i = 0; i < n; ++i) {
      double sum = i == c ? 1.0 : 0.0;
      for (std::size_t k = 0; k < i; ++k) sum -= l[i * n + k] * column[k];
      column[i] = sum / l[i * n + i];
    }
    // Back substitution solves L' x = y from the last row up; the decrement inside the condition
    // lets the unsigned index stop after 0.
    for (std::size_t i = n; i-- > 0;) {
      double sum = column[i];
      for (std::size_t k = i + 1; k < n; ++k) sum -= l[k * n + i] * inverse[k * n + c];
      inverse[i * n + c] = sum / l[i * n + i];
    }
  }
  return inverse;
}

}  // namespace fiab::analysis

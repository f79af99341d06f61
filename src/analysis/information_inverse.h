#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/maximize.h"

namespace fiab::analysis {

// The covariance of an estimate: the inverse of the observed information,
// minus the Hessian of the log-likelihood at its maximum. Nothing when that
// information is not positive definite (no curvature in some direction).
template <std::size_t N>
std::optional<std::array<Point<N>, N>> InverseInformation(const std::array<Point<N>, N>& hessian) {
  // Cholesky of the information, then its inverse column by column.
  std::array<Point<N>, N> l{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      double sum = -hessian[i][j];
      for (std::size_t k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      if (i == j) {
        if (!(sum > 0) || !std::isfinite(sum)) return std::nullopt;
        l[i][i] = std::sqrt(sum);
      } else {
        l[i][j] = sum / l[j][j];
      }
    }
  }
  std::array<Point<N>, N> inverse{};
  for (std::size_t column = 0; column < N; ++column) {
    Point<N> forward{};
    for (std::size_t i = 0; i < N; ++i) {
      double sum = i == column ? 1.0 : 0.0;
      for (std::size_t k = 0; k < i; ++k) sum -= l[i][k] * forward[k];
      forward[i] = sum / l[i][i];
    }
    Point<N> solution{};
    for (std::size_t i = N; i-- > 0;) {
      double sum = forward[i];
      for (std::size_t k = i + 1; k < N; ++k) sum -= l[k][i] * solution[k];
      solution[i] = sum / l[i][i];
    }
    for (std::size_t i = 0; i < N; ++i) inverse[i][column] = solution[i];
  }
  return inverse;
}

// The variance of a function of the estimate with gradient `gradient` there
// (the delta method).
template <std::size_t N>
double DeltaVariance(const std::array<Point<N>, N>& covariance, const Point<N>& gradient) {
  double variance = 0;
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) variance += gradient[i] * covariance[i][j] * gradient[j];
  }
  return variance;
}

}  // namespace fiab::analysis

#pragma once

#include <cmath>
#include <cstddef>

#include "analysis/math_policy.h"
#include "analysis/maximize.h"

namespace fiab::analysis {

// Second-order jets: a value with its gradient and Hessian in N parameters
// (LocalTerms<N>), combined exactly, so a likelihood built from a few of
// them has analytic derivatives without writing each out by hand. The
// combinations read and write only the Hessian's upper triangle (j >= i),
// half the work per unit; MirrorHessian fills the rest once at the end.

template <std::size_t N>
void AddJet(LocalTerms<N>& total, const LocalTerms<N>& term) {
  total.value += term.value;
  for (std::size_t i = 0; i < N; ++i) {
    total.gradient[i] += term.gradient[i];
    for (std::size_t j = i; j < N; ++j) total.hessian[i][j] += term.hessian[i][j];
  }
}

template <std::size_t N>
void ScaleJet(LocalTerms<N>& jet, double factor) {
  jet.value *= factor;
  for (std::size_t i = 0; i < N; ++i) {
    jet.gradient[i] *= factor;
    for (std::size_t j = i; j < N; ++j) jet.hessian[i][j] *= factor;
  }
}

// ln(e^a + e^b): the gradient is the weighted mean of the parts' gradients
// (weights w = e^a / (e^a + e^b) and 1 - w), the Hessian their weighted
// Hessians and outer products less the outer product of the gradient.
template <std::size_t N>
LocalTerms<N> LogSumExp(const LocalTerms<N>& a, const LocalTerms<N>& b) {
  const double top = std::fmax(a.value, b.value);
  const double ea = std::exp(a.value - top), eb = std::exp(b.value - top);
  const double wa = ea / (ea + eb), wb = eb / (ea + eb);
  LocalTerms<N> sum;
  sum.value = top + std::log(ea + eb);
  for (std::size_t i = 0; i < N; ++i) sum.gradient[i] = wa * a.gradient[i] + wb * b.gradient[i];
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i; j < N; ++j) {
      sum.hessian[i][j] = wa * (a.hessian[i][j] + a.gradient[i] * a.gradient[j]) +
                          wb * (b.hessian[i][j] + b.gradient[i] * b.gradient[j]) -
                          sum.gradient[i] * sum.gradient[j];
    }
  }
  return sum;
}

// ln(e^a - e^b) for a > b: as LogSumExp with the weights e^a / (e^a - e^b)
// and -e^b / (e^a - e^b).
template <std::size_t N>
LocalTerms<N> LogDiffExp(const LocalTerms<N>& a, const LocalTerms<N>& b) {
  const double ratio = std::exp(b.value - a.value);  // < 1
  const double wa = 1 / (1 - ratio), wb = -ratio / (1 - ratio);
  LocalTerms<N> difference;
  difference.value = a.value + math::Log1p(-ratio);
  for (std::size_t i = 0; i < N; ++i) {
    difference.gradient[i] = wa * a.gradient[i] + wb * b.gradient[i];
  }
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i; j < N; ++j) {
      difference.hessian[i][j] = wa * (a.hessian[i][j] + a.gradient[i] * a.gradient[j]) +
                                 wb * (b.hessian[i][j] + b.gradient[i] * b.gradient[j]) -
                                 difference.gradient[i] * difference.gradient[j];
    }
  }
  return difference;
}

template <std::size_t N>
void MirrorHessian(LocalTerms<N>& jet) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < i; ++j) jet.hessian[i][j] = jet.hessian[j][i];
  }
}

// A constant jet.
template <std::size_t N>
LocalTerms<N> ConstantJet(double value) {
  LocalTerms<N> jet;
  jet.value = value;
  return jet;
}

}  // namespace fiab::analysis

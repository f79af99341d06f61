#include "analysis/ks_distribution.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace fiab::analysis {
namespace {

// The matrix method's order m = 2k - 1 stays at or below this, so one
// evaluation costs at most about 2 log2(n) products of 201 x 201 matrices.
constexpr std::uint64_t kLargestExactK = 101;

// A square matrix times 2^exponent, kept so its largest entry is near 1.
struct ScaledMatrix {
  std::size_t order;
  std::vector<double> entries;  // row by row
  long exponent;
};

void Normalise(ScaledMatrix& matrix) {
  double largest = 0.0;
  for (const double entry : matrix.entries) largest = std::max(largest, std::fabs(entry));
  if (largest == 0.0) return;
  int shift = 0;
  std::frexp(largest, &shift);
  // Scaling by a power of two is exact: no digit is lost.
  for (double& entry : matrix.entries) entry = std::ldexp(entry, -shift);
  matrix.exponent += shift;
}

ScaledMatrix Multiply(const ScaledMatrix& a, const ScaledMatrix& b) {
  const std::size_t m = a.order;
  ScaledMatrix product{m, std::vector<double>(m * m, 0.0), a.exponent + b.exponent};
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t l = 0; l < m; ++l) {
      const double a_il = a.entries[i * m + l];
      if (a_il == 0.0) continue;
      const double* b_row = &b.entries[l * m];
      double* p_row = &product.entries[i * m];
      for (std::size_t j = 0; j < m; ++j) p_row[j] += a_il * b_row[j];
    }
  }
  Normalise(product);
  return product;
}

ScaledMatrix Power(const ScaledMatrix& base, std::uint64_t n) {
  assert(n >= 1);
  if (n == 1) return base;
  const ScaledMatrix half = Power(base, n / 2);
  const ScaledMatrix square = Multiply(half, half);
  return n % 2 == 0 ? square : Multiply(square, base);
}

// The m x m matrix H of the method for d = (k - h) / n, 0 <= h < 1: ones on
// and below the superdiagonal with the first column and the last row
// corrected by powers of h, entry (i, j) divided by (i - j + 1)!.
ScaledMatrix MethodMatrix(std::size_t k, double h) {
  const std::size_t m = 2 * k - 1;
  ScaledMatrix matrix{m, std::vector<double>(m * m, 0.0), 0};
  auto at = [&](std::size_t i, std::size_t j) -> double& { return matrix.entries[i * m + j]; };
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < m; ++j) at(i, j) = i + 1 >= j ? 1.0 : 0.0;
  }
  for (std::size_t i = 0; i < m; ++i) {
    at(i, 0) -= std::pow(h, static_cast<double>(i + 1));
    at(m - 1, i) -= std::pow(h, static_cast<double>(m - i));
  }
  if (2.0 * h - 1.0 > 0.0) at(m - 1, 0) += std::pow(2.0 * h - 1.0, static_cast<double>(m));
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      double factorial = 1.0;
      for (std::size_t g = 2; g <= i - j + 1; ++g) factorial *= static_cast<double>(g);
      at(i, j) /= factorial;
    }
  }
  return matrix;
}

double ExactCdf(std::uint64_t n, double d, std::uint64_t k) {
  const double h = static_cast<double>(k) - static_cast<double>(n) * d;
  const ScaledMatrix power = Power(MethodMatrix(static_cast<std::size_t>(k), h), n);
  const std::size_t centre = static_cast<std::size_t>(k - 1);
  double mantissa = power.entries[centre * power.order + centre];
  long exponent = power.exponent;
  // Times n! / n^n, one factor i / n at a time, renormalised as it shrinks.
  const double count = static_cast<double>(n);
  for (std::uint64_t i = 1; i <= n; ++i) {
    mantissa *= static_cast<double>(i) / count;
    if (mantissa < 0x1p-500) {
      mantissa = std::ldexp(mantissa, 500);
      exponent -= 500;
    }
  }
  const long limited = std::clamp(exponent, -2000L, 2000L);
  return std::clamp(std::ldexp(mantissa, static_cast<int>(limited)), 0.0, 1.0);
}

std::uint64_t MethodK(std::uint64_t n, double d) {
  return static_cast<std::uint64_t>(std::floor(static_cast<double>(n) * d)) + 1;
}

}  // namespace

double KolmogorovSmirnovCdf(std::uint64_t n, double d) {
  assert(n >= 1);
  const double count = static_cast<double>(n);
  if (!(d > 0.5 / count)) return 0.0;  // D_n >= 1/(2n) always
  if (d >= 1.0) return 1.0;
  return ExactCdf(n, d, MethodK(n, d));
}

double KolmogorovLimitCdf(double x) {
  if (!(x > 0.0)) return 0.0;
  if (x >= 1.0) return 1.0 - KolmogorovLimitSurvival(x);
  // Small x: the theta-function form converges fast where the alternating
  // series does not.
  const double pi2 = std::numbers::pi * std::numbers::pi;
  double sum = 0.0;
  for (int j = 1; j <= 20; ++j) {
    const double odd = 2.0 * j - 1.0;
    sum += std::exp(-odd * odd * pi2 / (8.0 * x * x));
  }
  return std::sqrt(2.0 * std::numbers::pi) / x * sum;
}

double KolmogorovLimitSurvival(double x) {
  if (!(x > 0.0)) return 1.0;
  if (x < 1.0) return 1.0 - KolmogorovLimitCdf(x);
  // 2 sum (-1)^(j-1) exp(-2 j^2 x^2): at x >= 1 the terms fall faster than
  // e^-2 per step, so 20 of them are far beyond double precision.
  double sum = 0.0;
  for (int j = 1; j <= 20; ++j) {
    const double term = std::exp(-2.0 * j * j * x * x);
    sum += j % 2 == 1 ? term : -term;
  }
  return 2.0 * sum;
}

KsPValue KolmogorovSmirnovPValue(std::uint64_t n, double d) {
  assert(n >= 1);
  if (d >= 1.0) return {0.0, KsPValueMethod::kExact};
  if (MethodK(n, d) <= kLargestExactK) {
    return {1.0 - KolmogorovSmirnovCdf(n, d), KsPValueMethod::kExact};
  }
  const double root_n = std::sqrt(static_cast<double>(n));
  return {KolmogorovLimitSurvival(root_n * d + 1.0 / (6.0 * root_n)), KsPValueMethod::kAsymptotic};
}

}  // namespace fiab::analysis

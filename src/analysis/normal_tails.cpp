#include "analysis/normal_tails.h"

#include <cmath>
#include <numbers>

#include "analysis/math_policy.h"

namespace fiab::analysis {
namespace {

constexpr double kLogRootTwoPi = 0.91893853320467274178;  // ln sqrt(2 pi)

// Below this, erfc(-z / sqrt 2) underflows; the asymptotic series of the
// Mills ratio is then exact to double precision (its terms shrink by
// more than z^2 / (2k + 1) > 100 each).
constexpr double kDeepLowerTail = -37.0;

double LogDeepLowerTail(double z) {
  const double inverse_square = 1.0 / (z * z);
  double term = 1.0;
  double series = 1.0;
  for (int k = 1; k <= 8; ++k) {
    term *= -(2.0 * k - 1.0) * inverse_square;
    series += term;
  }
  return -0.5 * z * z - std::log(-z) - kLogRootTwoPi + std::log(series);
}

}  // namespace

double LogNormalPdf(double z) { return -0.5 * z * z - kLogRootTwoPi; }

double LogNormalCdf(double z) {
  if (z < kDeepLowerTail) return LogDeepLowerTail(z);
  if (z < 0.0) return std::log(0.5 * math::Erfc(-z / std::numbers::sqrt2));
  return math::Log1p(-0.5 * math::Erfc(z / std::numbers::sqrt2));
}

double LogNormalSf(double z) { return LogNormalCdf(-z); }

}  // namespace fiab::analysis

#include "weibull/gamma_integral.h"

#include <cassert>
#include <cmath>

namespace fiab {

namespace {

constexpr double kStep = 0.01;
constexpr double kHalfStep = 0.005;
// The integration stops after the first term below this.
constexpr double kSmallestTerm = 0.00001;

}  // namespace

double GammaIntegral(double x) {
  assert(x > 0.0 && x <= kLargestGammaArgument);
  double factor = 1.0;
  if (x > 2.0) {
    // Once the product has overflowed no further step can bring it back, so
    // the reduction ends there even for an argument out of range.
    while (x > 2.0 && std::isfinite(factor)) {
      x -= 1.0;
      factor *= x;
    }
  } else if (x < 1.0) {
    while (x < 1.0) {
      factor /= x;
      x += 1.0;
    }
  }
  double sum = 0.0;
  double term = 1.0;
  double u = kStep;
  // The test sees the term of the step before, so the first term below the
  // limit is still added.
  while (term >= kSmallestTerm) {
    term = std::exp(((x - 1.0) * std::log(u - kHalfStep) - u) + kHalfStep) * kStep;
    sum += term;
    u += kStep;
  }
  return factor * sum;
}

}  // namespace fiab

#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace fiab::analysis {

// How a function runs through its root, left to right.
enum class Crossing { kFalling, kRising };

// The root of a function of a positive variable that lies in (lower, upper),
// 0 <= lower < upper <= infinity, the ends never evaluated. `value_and_slope`
// returns {f(x), f'(x)} (any struct with `value` and `slope`). Newton steps
// from `guess` narrow the bracket by the sign of every value; a step that
// would leave the bracket, or a useless slope, is replaced by a geometric
// bisection (doubling or halving towards an open end). Returns the last point
// evaluated once a step is within `relative_tolerance` of it, or nothing when
// a value is not finite or the iterations run out.
template <typename ValueAndSlope>
std::optional<double> SolveByNewton(ValueAndSlope value_and_slope, Crossing crossing, double guess,
                                    double lower, double upper, double relative_tolerance) {
  constexpr int kMaxIterations = 200;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double x = guess;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    const auto [value, slope] = value_and_slope(x);
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0) return x;
    const bool root_on_right = (value > 0) == (crossing == Crossing::kFalling);
    (root_on_right ? lower : upper) = x;
    double next = x - value / slope;
    if (!(next > lower && next < upper)) {
      if (upper == kInfinity) {
        next = 2 * x;
      } else if (lower == 0) {
        next = x / 2;
      } else {
        next = std::sqrt(lower * upper);
      }
    }
    if (std::fabs(next - x) <= relative_tolerance * x) return x;
    x = next;
  }
  return std::nullopt;
}

}  // namespace fiab::analysis

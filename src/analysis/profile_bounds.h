#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/maximize.h"
#include "analysis/normal_bounds.h"
#include "analysis/safeguarded_newton.h"

namespace fiab::analysis {

namespace profile_detail {

struct ValueAndSlope {
  double value, slope;
};

// The profile of coordinate `fixed` at distance d from the estimate on one
// side (`side` -1 or +1): the maximum over the other coordinate, with its
// slope in d (the partial derivative there).
template <typename Terms>
class Profile {
 public:
  Profile(const Terms& terms, const Point<2>& estimate, std::size_t fixed, double side)
      : terms_(terms), estimate_(estimate), fixed_(fixed), side_(side),
        free_(estimate[1 - fixed]) {}

  ValueAndSlope At(double distance) {
    Point<2> w = estimate_;
    w[fixed_] += side_ * distance;
    const std::size_t other = 1 - fixed_;
    const auto slice = [&](const Point<1>& x) {
      Point<2> at = w;
      at[other] = x[0];
      const LocalTerms<2> t = terms_(at);
      return LocalTerms<1>{t.value, {t.gradient[other]}, {{{t.hessian[other][other]}}}};
    };
    const Maximum<1> inner =
        Maximize<1>(slice, {free_}, kEverywhere,
                    {.absolute_tolerance = 1e-14, .relative_tolerance = 1e-14});
    if (inner.search.stop != SearchStop::kConverged) {
      return {std::numeric_limits<double>::quiet_NaN(), 0};
    }
    free_ = inner.point[0];
    w[other] = free_;
    const LocalTerms<2> t = terms_(w);
    return {t.value, side_ * t.gradient[fixed_]};
  }

 private:
  const Terms& terms_;
  Point<2> estimate_;
  std::size_t fixed_;
  double side_;
  double free_;
};

}  // namespace profile_detail

// Likelihood-ratio bounds of both coordinates of a two-parameter
// log-likelihood `terms` (LocalTerms<2> of a point) maximal at `estimate`:
// where each profile falls to `target`, walked outwards from the estimate
// by Newton steps on the distance, the first from `guesses` (the Fisher
// half-widths). Nothing when a profile never falls that far.
template <typename Terms>
std::optional<std::array<Bounds, 2>> ProfileBounds(const Terms& terms, const Point<2>& estimate,
                                                   const Point<2>& guesses, double target) {
  std::array<Bounds, 2> bounds{};
  for (std::size_t fixed = 0; fixed < 2; ++fixed) {
    double ends[2];
    for (int side = 0; side < 2; ++side) {
      const double sign = side == 0 ? -1.0 : 1.0;
      profile_detail::Profile<Terms> profile(terms, estimate, fixed, sign);
      const auto above = [&](double distance) {
        const profile_detail::ValueAndSlope p = profile.At(distance);
        return profile_detail::ValueAndSlope{p.value - target, p.slope};
      };
      const double guess =
          std::isfinite(guesses[fixed]) && guesses[fixed] > 0 ? guesses[fixed] : 1.0;
      const std::optional<double> distance = SolveByNewton(
          above, Crossing::kFalling, guess, 0, std::numeric_limits<double>::infinity(), 1e-11);
      if (!distance) return std::nullopt;
      ends[side] = estimate[fixed] + sign * *distance;
    }
    bounds[fixed] = {ends[0], ends[1]};
  }
  return bounds;
}

}  // namespace fiab::analysis

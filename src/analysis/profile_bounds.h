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

inline constexpr double kBoundTolerance = 1e-11;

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

// The distance of one end by profiling the other coordinate out at every
// trial distance: slow (a maximisation per point) but sure wherever the
// profile falls monotonically to the target.
template <typename Terms>
std::optional<double> DistanceByProfile(const Terms& terms, const Point<2>& estimate,
                                        std::size_t fixed, double side, double guess,
                                        double target) {
  Profile<Terms> profile(terms, estimate, fixed, side);
  const auto above = [&](double distance) {
    const ValueAndSlope p = profile.At(distance);
    return ValueAndSlope{p.value - target, p.slope};
  };
  return SolveByNewton(above, Crossing::kFalling, guess, 0,
                       std::numeric_limits<double>::infinity(), kBoundTolerance);
}

// One end by Newton's method on the pair of equations that define it,
// lnL = target and d lnL / d(other) = 0, in both coordinates at once: one
// pass over the data per step, converging quadratically from `start`.
// Nothing when a step lands where the other coordinate has no maximum,
// goes past the estimate or does not settle.
template <typename Terms>
std::optional<Point<2>> EndAlongRidge(const Terms& terms, const Point<2>& estimate,
                                      std::size_t fixed, double side, Point<2> w, double target) {
  constexpr int kMaxSteps = 40;
  constexpr double kRoundingMove = 1e-6;
  double last_move = std::numeric_limits<double>::infinity();
  const std::size_t other = 1 - fixed;
  for (int step = 0; step < kMaxSteps; ++step) {
    const LocalTerms<2> t = terms(w);
    const double h_oo = t.hessian[other][other], h_of = t.hessian[other][fixed];
    const double g_f = t.gradient[fixed], g_o = t.gradient[other];
    if (!maximize_detail::AllFinite(t) || !(h_oo < 0)) return std::nullopt;
    const double determinant = g_f * h_oo - g_o * h_of;
    const double excess = t.value - target;
    const double move_fixed = -(h_oo * excess - g_o * g_o) / determinant;
    const double move_other = -(g_f * g_o - h_of * excess) / determinant;
    const double distance = side * (w[fixed] - estimate[fixed]);
    if (!std::isfinite(move_fixed) || !std::isfinite(move_other)) return std::nullopt;
    w[fixed] += move_fixed;
    w[other] += move_other;
    const double next = side * (w[fixed] - estimate[fixed]);
    if (!(next > 0)) return std::nullopt;
    const double move = std::fabs(next - distance) / distance;
    // Done when this step, or the next one as the steps shrink (squared,
    // as Newton's do), is within the tolerance.
    if (move <= kBoundTolerance || (step > 0 && move * (move / last_move) <= kBoundTolerance)) {
      return w;
    }
    // With many units the rounding of lnL's sum is felt first: a step that
    // is already tiny and has stopped shrinking moves by that noise alone.
    if (move <= kRoundingMove && move > last_move / 2) return w;
    last_move = move;
  }
  return std::nullopt;
}

// Where each end's search starts. The lower end: the quadratic
// approximation's (the Fisher half-width, the other coordinate moved along
// the top's ridge). The upper end: the lower end's mirror image, as the
// cubic term of the profile that moved the lower end in moves the upper
// one out as far, and the ridge bends the same way on both sides.
class RidgeStarts {
 public:
  RidgeStarts(const Point<2>& estimate, const LocalTerms<2>& top, std::size_t fixed, double guess)
      : estimate_(estimate), fixed_(fixed), guess_(guess),
        slope_(-top.hessian[1 - fixed][fixed] / top.hessian[1 - fixed][1 - fixed]) {}

  Point<2> Lower() const { return At(-guess_, 0); }

  Point<2> Upper(const std::optional<Point<2>>& lower) const {
    if (!lower) return At(guess_, 0);
    const double lower_distance = estimate_[fixed_] - (*lower)[fixed_];
    const double distance = 2 * guess_ - lower_distance;
    const double bend = ((*lower)[1 - fixed_] - estimate_[1 - fixed_] + slope_ * lower_distance) /
                        (lower_distance * lower_distance);
    if (!(distance > 0) || !std::isfinite(bend)) return At(guess_, 0);
    return At(distance, bend);
  }

 private:
  // The point `by` from the estimate in the fixed coordinate, the other on
  // the ridge's tangent bent by `bend` times the square of `by`.
  Point<2> At(double by, double bend) const {
    Point<2> w = estimate_;
    w[fixed_] += by;
    w[1 - fixed_] += slope_ * by + bend * by * by;
    return w;
  }

  Point<2> estimate_;
  std::size_t fixed_;
  double guess_;
  double slope_;  // d(other)/d(fixed) along the top's ridge
};

}  // namespace profile_detail

// Likelihood-ratio bounds of both coordinates of a two-parameter
// log-likelihood `terms` (LocalTerms<2> of a point) maximal at `estimate`,
// where it has the terms `top`: where each profile falls to `target`. Each
// end is found along the ridge of the profile, starting near the Fisher
// half-width `guesses`, or, where that search does not settle, by
// profiling at every trial distance. Nothing when a profile never falls
// that far.
template <typename Terms>
std::optional<std::array<Bounds, 2>> ProfileBounds(const Terms& terms, const Point<2>& estimate,
                                                   const LocalTerms<2>& top,
                                                   const Point<2>& guesses, double target) {
  using profile_detail::EndAlongRidge;
  std::array<Bounds, 2> bounds{};
  for (std::size_t fixed = 0; fixed < 2; ++fixed) {
    const double guess =
        std::isfinite(guesses[fixed]) && guesses[fixed] > 0 ? guesses[fixed] : 1.0;
    const profile_detail::RidgeStarts starts(estimate, top, fixed, guess);
    const std::optional<Point<2>> lower =
        EndAlongRidge(terms, estimate, fixed, -1.0, starts.Lower(), target);
    const std::optional<Point<2>> upper =
        EndAlongRidge(terms, estimate, fixed, 1.0, starts.Upper(lower), target);
    double ends[2];
    for (int side = 0; side < 2; ++side) {
      const std::optional<Point<2>>& end = side == 0 ? lower : upper;
      const double sign = side == 0 ? -1.0 : 1.0;
      if (end) {
        ends[side] = (*end)[fixed];
        continue;
      }
      const std::optional<double> distance =
          profile_detail::DistanceByProfile(terms, estimate, fixed, sign, guess, target);
      if (!distance) return std::nullopt;
      ends[side] = estimate[fixed] + sign * *distance;
    }
    bounds[fixed] = {ends[0], ends[1]};
  }
  return bounds;
}

}  // namespace fiab::analysis

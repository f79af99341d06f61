#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace fiab::analysis {

// A point in the parameters of a model with N of them.
template <std::size_t N>
using Point = std::array<double, N>;

// A log-likelihood at one point with its gradient and Hessian (row by row).
// A point outside the model's domain has a value that is not finite.
template <std::size_t N>
struct LocalTerms {
  double value = 0;
  Point<N> gradient{};
  std::array<Point<N>, N> hessian{};
};

// How a search for a maximum ended.
enum class SearchStop {
  kClosedForm,   // no search: the estimate has a formula
  kConverged,    // an undamped Newton step below the tolerance
  kBudgetSpent,  // the steps allowed ran out first
  kBoundary,     // the steps ran off towards an edge of the parameter space,
                 // or along a ridge without curvature heading there
  kStalled,      // no step raises the likelihood, yet its gradient is not 0
};

struct MaximumSearch {
  SearchStop stop = SearchStop::kClosedForm;
  int steps = 0;  // trial points evaluated
};

template <std::size_t N>
struct Maximum {
  Point<N> point{};
  LocalTerms<N> terms;  // at `point`
  MaximumSearch search;
};

struct SearchSettings {
  int budget = 500;  // trial points, damped ones included
  // Converged when every coordinate of an undamped step is within
  // absolute + relative * |coordinate|.
  double absolute_tolerance = 1e-12;
  double relative_tolerance = 1e-12;
  // A likelihood summed over many thousands of units is rounded at about
  // 1e-10 of its size, and so are its gradient and the Newton step from it:
  // held to the tolerance above, a search at its top may go on stepping on
  // rounding alone for hundreds of passes. Above 0, an undamped step within
  // rounding_step * (1 + |coordinate|) of every coordinate at a top curved
  // in every direction is rounding: the search has converged where it is.
  double rounding_step = 0;
};

// For searches whose every point is admissible.
inline constexpr auto kEverywhere = [](const auto&) { return true; };

namespace maximize_detail {

// Solves (-H + damping I) step = gradient by Cholesky; false when that
// matrix is not positive definite, so the step would not go uphill.
template <std::size_t N>
bool DampedNewtonStep(const LocalTerms<N>& terms, double damping, Point<N>& step) {
  std::array<Point<N>, N> l{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      double sum = -terms.hessian[i][j] + (i == j ? damping : 0.0);
      for (std::size_t k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      if (i == j) {
        if (!(sum > 0.0) || !std::isfinite(sum)) return false;
        l[i][i] = std::sqrt(sum);
      } else {
        l[i][j] = sum / l[j][j];
      }
    }
  }
  Point<N> forward{};
  for (std::size_t i = 0; i < N; ++i) {
    double sum = terms.gradient[i];
    for (std::size_t k = 0; k < i; ++k) sum -= l[i][k] * forward[k];
    forward[i] = sum / l[i][i];
  }
  for (std::size_t i = N; i-- > 0;) {
    double sum = forward[i];
    for (std::size_t k = i + 1; k < N; ++k) sum -= l[k][i] * step[k];
    step[i] = sum / l[i][i];
  }
  return true;
}

template <std::size_t N>
bool AllFinite(const LocalTerms<N>& terms) {
  if (!std::isfinite(terms.value)) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!std::isfinite(terms.gradient[i])) return false;
    for (std::size_t j = 0; j < N; ++j) {
      if (!std::isfinite(terms.hessian[i][j])) return false;
    }
  }
  return true;
}

// Whether the top is curved in every direction: -H is positive definite,
// and no parameter is (to 1e-8) a linear function of the others along the
// top, the mark of a ridge that rises, to the last digit, towards an edge.
template <std::size_t N>
bool CurvedTop(const LocalTerms<N>& terms) {
  std::array<Point<N>, N> l{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      double sum = -terms.hessian[i][j];
      for (std::size_t k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      if (i != j) {
        l[i][j] = sum / l[j][j];
      } else if (!(sum > 1e-8 * -terms.hessian[i][i])) {
        return false;
      } else {
        l[i][i] = std::sqrt(sum);
      }
    }
  }
  return true;
}

// Whether every coordinate of `step` is within share * (1 + |coordinate|).
template <std::size_t N>
bool StepWithin(const Point<N>& point, const Point<N>& step, double share) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!(std::fabs(step[i]) <= share * (1 + std::fabs(point[i])))) return false;
  }
  return true;
}

// Where no step raises the likelihood any more: converged when the Newton
// step from there is within a millionth of each coordinate's size (a
// likelihood computed with cancellation, as of very narrow intervals, is
// noisy at a level where no smaller step can be told apart), else stalled.
template <std::size_t N>
SearchStop StopWhereNoStepRises(const Point<N>& point, const LocalTerms<N>& terms) {
  Point<N> step{};
  if (!DampedNewtonStep(terms, 0.0, step) || !StepWithin(point, step, 1e-6)) {
    return SearchStop::kStalled;
  }
  return SearchStop::kConverged;
}

// Whether the gradient, each part times its coordinate's size, is within
// 1e-8 of the likelihood's own size.
template <std::size_t N>
bool FlatAt(const Point<N>& point, const LocalTerms<N>& terms) {
  double gradient = 0;
  for (std::size_t i = 0; i < N; ++i) {
    gradient += std::fabs(terms.gradient[i]) * std::max(1.0, std::fabs(point[i]));
  }
  return gradient <= 1e-8 * (1 + std::fabs(terms.value));
}

// Full Newton steps after which a search still climbing tries longer ones.
inline constexpr int kStepsBeforeDoubling = 20;

}  // namespace maximize_detail

// The maximum of a smooth log-likelihood in a few parameters by Newton
// steps damped towards the gradient (Levenberg-Marquardt): a step is taken
// only when it does not lower the likelihood (beyond its rounding) and
// lands where the terms are finite; otherwise the damping grows tenfold,
// and after a step taken it shrinks tenfold, back to pure Newton steps.
// `terms(point)` gives the LocalTerms there; `inside(point)` is false for a
// point past where any real data's maximum can lie (the search is heading
// for an edge of the parameter space, where the likelihood has only a
// supremum). The search converges once an undamped step is within the
// tolerance; that last step is taken, so the point is correct to about the
// square of it. Shaped after Boost's newton_raphson_iterate(f, guess, min,
// max, digits, max_iter&), which also says how many steps it took.
template <std::size_t N, typename Terms, typename Inside>
Maximum<N> Maximize(Terms terms, Point<N> start, Inside inside, SearchSettings settings = {}) {
  using maximize_detail::AllFinite;
  Maximum<N> best{start, terms(start), {SearchStop::kStalled, 1}};
  if (!AllFinite(best.terms)) return best;
  double damping = 0;
  while (best.search.steps < settings.budget) {
    double scale = 1e-300;
    for (std::size_t i = 0; i < N; ++i) scale += std::fabs(best.terms.hessian[i][i]);
    Point<N> step{};
    if (!maximize_detail::DampedNewtonStep(best.terms, damping, step)) {
      damping = damping == 0 ? 1e-8 * scale : damping * 10;
      if (damping > 1e30 * scale) break;
      continue;
    }
    if (damping == 0 && settings.rounding_step > 0 &&
        maximize_detail::StepWithin(best.point, step, settings.rounding_step) &&
        maximize_detail::CurvedTop(best.terms)) {
      best.search.stop = SearchStop::kConverged;
      return best;
    }
    bool tiny = true;
    for (std::size_t i = 0; i < N; ++i) {
      tiny =
          tiny && std::fabs(step[i]) <= settings.absolute_tolerance +
                                            settings.relative_tolerance * std::fabs(best.point[i]);
    }
    // A damped step this small moves nothing: no step raises the likelihood.
    if (tiny && damping > 0) break;
    const auto try_step = [&](const Point<N>& by, double factor) {
      Point<N> next = best.point;
      for (std::size_t i = 0; i < N; ++i) next[i] += factor * by[i];
      LocalTerms<N> there = terms(next);
      ++best.search.steps;
      return std::pair{next, there};
    };
    auto [next, there] = try_step(step, 1);
    // Near the maximum a step changes ln L by less than its rounding: such a
    // step is taken too.
    const double rounding =
        4 * std::numeric_limits<double>::epsilon() * std::fabs(best.terms.value);
    if (AllFinite(there) && there.value >= best.terms.value - rounding) {
      // A search still climbing after many full steps is on a ridge, not
      // near a quadratic top: the step is doubled while that climbs further.
      if (damping == 0 && !tiny && best.search.steps > maximize_detail::kStepsBeforeDoubling) {
        for (double factor = 2; best.search.steps < settings.budget && inside(next); factor *= 2) {
          auto [farther, far_terms] = try_step(step, factor);
          if (!AllFinite(far_terms) || !(far_terms.value > there.value)) break;
          next = farther;
          there = far_terms;
        }
      }
      best.point = next;
      best.terms = there;
      if (!inside(best.point)) {
        best.search.stop = SearchStop::kBoundary;
        return best;
      }
      if (tiny) {
        best.search.stop = SearchStop::kConverged;
        return best;
      }
      damping = damping < 1e-12 * scale ? 0 : damping / 10;
    } else {
      damping = damping == 0 ? 1e-4 * scale : damping * 10;
      if (damping > 1e30 * scale) break;
    }
  }
  if (!maximize_detail::CurvedTop(best.terms) && maximize_detail::FlatAt(best.point, best.terms)) {
    // Ended where the likelihood is flat to its last digits and has no
    // curvature: on a ridge that rises, to the last digit, towards an edge.
    best.search.stop = SearchStop::kBoundary;
  } else if (best.search.steps >= settings.budget) {
    best.search.stop = SearchStop::kBudgetSpent;
  } else {
    best.search.stop = maximize_detail::StopWhereNoStepRises(best.point, best.terms);
  }
  return best;
}

}  // namespace fiab::analysis

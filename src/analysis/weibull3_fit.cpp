#include "analysis/weibull3_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/input_checks.h"
#include "analysis/model_fit.h"
#include "analysis/refusals.h"
#include "analysis/screening_sample.h"
#include "analysis/weibull3_location.h"
#include "analysis/weibull3_profile.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The two-parameter estimate at one location, with lnL's terms in
// (beta, mu, gamma) there.
struct LocationFit {
  Weibull3Parameters weibull3;
  LocalTerms<3> terms;
};

// Each location's two-parameter fit starts from the beta found at the
// nearest location fitted before (the scan's neighbour, then the refined
// points'), so that it ends within a pass or two. The two-parameter profile
// in beta has one maximum, so the start changes only how soon it is found.
class WarmStartedFits {
 public:
  WarmStartedFits(const Weibull3Profile& profile, double first)
      : profile_(profile), first_(first) {}

  LocationEstimate EstimateAt(double distance) {
    const LocationEstimate estimate = profile_.MaximizeAt(distance, StartNear(distance));
    if (std::isfinite(estimate.loglik)) {
      fitted_.push_back({std::log(distance), estimate.beta});
    } else if (!first_failed_) {
      first_failed_ = estimate.stop;
    }
    return estimate;
  }

  // The last location's fit is kept: the maximiser ends by evaluating
  // its last point again, and the estimate is taken there once more.
  Result<LocationFit> FitAt(double distance) {
    if (last_fit_ && last_distance_ == distance) return *last_fit_;
    const LocationEstimate estimate = EstimateAt(distance);
    if (!std::isfinite(estimate.loglik)) {
      return Refusal{NoMaximumReason(estimate.stop, kWeibullNoMaximum)};
    }
    last_distance_ = distance;
    last_fit_ = LocationFit{{estimate.beta, estimate.eta, first_ - distance},
                            profile_.TermsAt(distance, estimate.beta, estimate.eta)};
    return *last_fit_;
  }

  // How the first location without an estimate ended, if any had none.
  std::optional<SearchStop> first_failed() const { return first_failed_; }

  // Fits on a thinned copy of the same data, whose betas guide the starts
  // where this one has fitted nothing near.
  void FollowThinned(const WarmStartedFits& thinned) { thinned_ = &thinned; }

 private:
  // A location fitted within this of another (in ln distance) starts from
  // its neighbours' betas: the scan's neighbours, not the every-eighth
  // points of a previewed scan (ln 10 / 4 apart, and eight times that).
  static constexpr double kNeighbourReach = 1;

  // The thinned copy's beta at the same location, times the ratio of the
  // two copies' betas at the nearest location both fitted; else on the
  // parabola through the betas (on a log scale) of the three nearest
  // locations fitted, or the line through two when there are no more, or
  // the one beta.
  double StartNear(double distance) const {
    const double s = std::log(distance);
    if (thinned_) {
      if (const std::optional<double> start = FromThinned(s)) return *start;
      if (fitted_.empty()) return thinned_->StartNear(distance);
    }
    std::vector<Fitted> nearest = fitted_;
    const std::size_t used = std::min<std::size_t>(3, nearest.size());
    std::partial_sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(used),
                      nearest.end(), [&](const Fitted& a, const Fitted& b) {
                        return std::fabs(a.log_distance - s) < std::fabs(b.log_distance - s);
                      });
    if (used == 0) return kNaN;
    // Lagrange's form; a repeated location leaves the others out.
    double log_beta = 0;
    for (std::size_t i = 0; i < used; ++i) {
      double weight = 1;
      for (std::size_t j = 0; j < used; ++j) {
        if (j == i) continue;
        const double apart = nearest[i].log_distance - nearest[j].log_distance;
        if (apart == 0) return nearest[0].beta;
        weight *= (s - nearest[j].log_distance) / apart;
      }
      log_beta += weight * std::log(nearest[i].beta);
    }
    return std::exp(log_beta);
  }

  // Nothing where a fit of this copy is within reach, or the thinned copy
  // has none at s.
  std::optional<double> FromThinned(double s) const {
    const auto thinned_at = [&](double at) -> std::optional<double> {
      for (const Fitted& fitted : thinned_->fitted_) {
        if (fitted.log_distance == at) return fitted.beta;
      }
      return std::nullopt;
    };
    const std::optional<double> there = thinned_at(s);
    if (!there) return std::nullopt;
    const Fitted* matched = nullptr;
    double matched_thinned = 0;
    for (const Fitted& fitted : fitted_) {
      const double apart = std::fabs(fitted.log_distance - s);
      if (apart <= kNeighbourReach) return std::nullopt;
      const std::optional<double> thinned = thinned_at(fitted.log_distance);
      if (thinned && (!matched || apart < std::fabs(matched->log_distance - s))) {
        matched = &fitted;
        matched_thinned = *thinned;
      }
    }
    return matched ? *there * (matched->beta / matched_thinned) : *there;
  }

  const Weibull3Profile& profile_;
  double first_;
  struct Fitted {
    double log_distance, beta;
  };
  std::vector<Fitted> fitted_;
  std::optional<SearchStop> first_failed_;
  const WarmStartedFits* thinned_ = nullptr;
  double last_distance_ = 0;
  std::optional<LocationFit> last_fit_;
};

// The profile at a location: with beta and mu at their maximum there, its
// slope is lnL's own in gamma, and its curvature the Schur complement
// H_gg - h' A^-1 h of the (beta, mu) block A.
LocationTerms ProfileTerms(const LocalTerms<3>& terms) {
  const auto& h = terms.hessian;
  const double det = h[0][0] * h[1][1] - h[0][1] * h[0][1];
  const double through = (h[1][1] * h[0][2] * h[0][2] - 2 * h[0][1] * h[0][2] * h[1][2] +
                          h[0][0] * h[1][2] * h[1][2]) /
                         det;
  return {terms.value, terms.gradient[2], h[2][2] - through};
}

// The inverse observed information in (beta, mu, gamma), taken to
// (beta, eta, gamma): d eta / d mu = eta.
std::vector<double> CovarianceOf(const LocationFit& fit) {
  std::vector<double> information(9);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) information[i * 3 + j] = -fit.terms.hessian[i][j];
  }
  const std::vector<double> inverse = InverseOfPositiveDefinite(information, 3);
  if (inverse.empty()) return inverse;
  // One value for each pair, so the matrix stays exactly symmetric.
  const double scale[3] = {1, fit.weibull3.eta, 1};
  std::vector<double> covariance(9);
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = i; j < 3; ++j) {
      covariance[i * 3 + j] = covariance[j * 3 + i] = scale[i] * inverse[i * 3 + j] * scale[j];
    }
  }
  return covariance;
}

// The first and last failure times, and the largest time of all.
struct TimeRange {
  double first_failure = std::numeric_limits<double>::infinity(), last_failure = 0, largest = 0;
};

// Block by block on the threads.
TimeRange TimeRangeOf(const TimedList& timed) {
  return ReduceBlocks(
      timed.size(), TimeRange{},
      [&](std::size_t begin, std::size_t end) {
        TimeRange part;
        for (std::size_t i = begin; i < end; ++i) {
          part.largest = std::max(part.largest, timed[i].time);
          if (timed[i].observation != Observation::kFailure) continue;
          part.first_failure = std::min(part.first_failure, timed[i].time);
          part.last_failure = std::max(part.last_failure, timed[i].time);
        }
        return part;
      },
      [](TimeRange& total, const TimeRange& part) {
        total.first_failure = std::min(total.first_failure, part.first_failure);
        total.last_failure = std::max(total.last_failure, part.last_failure);
        total.largest = std::max(total.largest, part.largest);
      });
}

// The units of the timed rows.
double UnitCount(const TimedList& timed) {
  double units = 0;
  for (const TimedUnits& row : timed) units += row.count;
  return units;
}

// Why there is no interior maximum, with the fit the search reached.
Refusal NoInteriorMaximum(LocationEnd end, const Weibull3Parameters& reached) {
  return RefusalAtEnd(
      end == LocationEnd::kAtFirstTime ? kWeibull3RisesToFirstFailure : kWeibull3RisesFarBelow,
      {{"beta", reached.beta}, {"eta", reached.eta}, {"gamma", reached.gamma}});
}

}  // namespace

Result<Weibull3Mle> FitWeibull3Mle(const Sample& sample) {
  if (Status checked = CheckSample(sample); !checked) return checked.refusal();
  if (!sample.intervals.empty()) return Refusal{kWeibull3Intervals};
  const TimeRange range = TimeRangeOf(sample.timed);
  const double first = range.first_failure, last = range.last_failure;
  if (last == 0) return Refusal{kAllSuspended};
  // The two-parameter fit's refusals, for data no location can fit.
  if (first == range.largest) return Refusal{kAllFailuresAtLargestTime};
  if (first == last) return Refusal{kFewerThanTwoFailureTimes};
  const Weibull3Profile profile(sample, first);
  WarmStartedFits fits(profile, first);
  const auto profile_terms = [&](double distance) {
    const Result<LocationFit> fit = fits.FitAt(distance);
    return fit ? ProfileTerms(fit->terms) : LocationTerms{kNaN, kNaN, kNaN};
  };
  const double spread = last - first;
  const auto slope_of = [](WarmStartedFits& at) {
    return [&at](double distance) {
      const LocationEstimate estimate = at.EstimateAt(distance);
      return LocationTerms{estimate.loglik, estimate.d_gamma, kNaN};
    };
  };
  // A large sample's scan is previewed on its screening copy, at the same
  // locations (below the whole sample's first failure); lnL and its slopes
  // grow with the units.
  const std::optional<Sample> screening = ScreeningSample(sample);
  std::optional<Weibull3Profile> thinned;
  std::optional<WarmStartedFits> thinned_fits;
  std::optional<LocationPreview> preview;
  if (screening) {
    thinned.emplace(*screening, first, kPreviewBlockItems);
    thinned_fits.emplace(*thinned, first);
    fits.FollowThinned(*thinned_fits);
    preview = LocationPreview{slope_of(*thinned_fits),
                              UnitCount(sample.timed) / UnitCount(screening->timed)};
  }
  const LocationMaximum top = MaximizeOverLocation(slope_of(fits), profile_terms, spread, preview);
  if (top.end == LocationEnd::kNowhere) {
    return Refusal{
        NoMaximumReason(fits.first_failed().value_or(SearchStop::kStalled), kWeibullNoMaximum)};
  }
  const Result<LocationFit> fit = fits.FitAt(top.distance);
  if (!fit) return fit.refusal();
  if (top.end != LocationEnd::kInterior) return NoInteriorMaximum(top.end, fit->weibull3);
  if (top.search.stop != SearchStop::kConverged) {
    return Refusal{NoMaximumReason(top.search.stop, kWeibull3NoMaximum)};
  }
  return Weibull3Mle{fit->weibull3, fit->terms.value, CovarianceOf(*fit), top.search};
}

}  // namespace fiab::analysis

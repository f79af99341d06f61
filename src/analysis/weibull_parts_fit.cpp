#include "analysis/weibull_parts_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/analysis_request.h"
#include "analysis/information_inverse.h"
#include "analysis/math_policy.h"
#include "analysis/plot_points.h"
#include "analysis/refusals.h"
#include "analysis/screening_sample.h"
#include "analysis/weibull_parts_grouped.h"
#include "analysis/weibull_parts_likelihood.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

// Past these the search is heading for an edge: a fraction within e^-30 of
// 0 or 1, a beta beyond e^7 or below e^-7, an eta beyond e^700.
constexpr double kLargestLogit = 30;
constexpr double kLargestLogBeta = 7;
constexpr double kLargestLogEta = 700;
// Starts whose lnL is this close to the best (relative) reached it.
constexpr double kSameLoglik = 1e-7;
// Parts closer than this in ln beta and ln eta are one part.
constexpr double kMergedParts = 1e-4;
// Trial points a start may take: a search heading slowly for an edge of
// heavily censored data needs many more than a one-part fit to show it.
constexpr int kStartBudget = 5000;
// On a large sample each start is searched on a thinned copy, then on a
// grouped one, then on all the data, each search going on from where the
// one before converged. Starts within kSamePoint of each other in every
// coordinate share the next search.
constexpr double kSamePoint = 1e-6;
// The thinned copy's top is only where the search on the grouped copy
// begins, and the two lie apart by the thinning's sampling noise, about
// 1e-2 of each coordinate: a search on it has converged once its step is
// within this share of every coordinate. Held to the usual tolerance, a
// weakly curved top turns its rounding into steps of 1e-9 to 1e-8 that go
// on for dozens of passes.
constexpr double kThinnedTolerance = 1e-9;
// Competing risks of shapes this close in ln beta are one Weibull part:
// the likelihood is flat along every pair of etas of the same combined
// hazard, so no top curved in every direction lies there (see Merged).
constexpr double kMergedShapes = 1e-7;
// The grouped copy of a large sample is a few blocks of kBlockItems rows:
// its sums are taken in smaller blocks, on more of the machine's threads.
constexpr std::size_t kGroupedBlockRows = std::size_t{1} << 12;

// The Weibull paper's x = ln t of every point, side by side on the
// machine's threads: every line of the starts reads them.
std::vector<double> PaperX(std::span<const PlotPoint> points) {
  std::vector<double> x(points.size());
  ForEachBlock(points.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) x[i] = std::log(points[i].t);
  });
  return x;
}

// The Weibull paper's y = ln(-ln(1 - f)) of every point, f its F scaled
// from (f_from, f_to) into (0, 1); NaN where f falls outside.
std::vector<double> PaperY(std::span<const PlotPoint> points, double f_from, double f_to) {
  std::vector<double> y(points.size());
  ForEachBlock(points.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const double f = (points[i].F - f_from) / (f_to - f_from);
      y[i] = f > 0 && f < 1 ? std::log(-math::Log1p(-f)) : std::nan("");
    }
  });
  return y;
}

// The line through the points (x, y) whose y is a number by least squares
// of y on x, summed in the points' order; nothing when it does not rise.
std::optional<WeibullPart> PaperLine(std::span<const double> xs, std::span<const double> ys) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = xs[i], y = ys[i];
    if (std::isnan(y)) continue;
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  if (n < 2) return std::nullopt;
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  if (!(slope > 0) || !std::isfinite(slope)) return std::nullopt;
  const double intercept = (sy - slope * sx) / n;
  return WeibullPart{slope, std::exp(-intercept / slope)};
}

struct Start {
  double p;
  WeibullPart first, second;
};

// Starts from the data's own structure: the plot points split at several
// places, each side's line on the Weibull paper, once as they lie (the
// paper's two slopes) and once with each side's F scaled to its own part.
std::vector<Start> SplitStarts(std::span<const PlotPoint> points) {
  std::vector<Start> starts;
  const std::size_t n = points.size();
  const std::vector<double> x = PaperX(points), y = PaperY(points, 0, 1);
  const std::span<const double> xs = x, ys = y;
  for (const double fraction : {0.25, 0.4, 0.5, 0.6, 0.75}) {
    const auto split = std::clamp<std::size_t>(
        static_cast<std::size_t>(fraction * static_cast<double>(n)), 2, n - 2);
    const std::span<const double> x_low = xs.first(split), x_high = xs.subspan(split);
    const double f_split = 0.5 * (points[split - 1].F + points[split].F);
    const auto raw_low = PaperLine(x_low, ys.first(split));
    const auto raw_high = PaperLine(x_high, ys.subspan(split));
    if (raw_low && raw_high) starts.push_back({f_split, *raw_low, *raw_high});
    const auto own_low = PaperLine(x_low, PaperY(points.first(split), 0, f_split));
    const auto own_high = PaperLine(x_high, PaperY(points.subspan(split), f_split, 1));
    if (own_low && own_high) starts.push_back({f_split, *own_low, *own_high});
  }
  return starts;
}

// A defective fraction's starts: the points scaled to several fractions p
// above the last plotted F.
std::vector<Start> DefectiveStarts(std::span<const PlotPoint> points) {
  std::vector<Start> starts;
  const double last = points.back().F;
  const std::vector<double> x = PaperX(points);
  for (const double p : {last + 0.1 * (1 - last), last + 0.5 * (1 - last), 1 - 1e-3 * (1 - last)}) {
    if (const auto line = PaperLine(x, PaperY(points, 0, p))) starts.push_back({p, *line, *line});
  }
  return starts;
}

double Logit(double p) { return std::log(p / (1 - p)); }

template <std::size_t N>
Point<N> StartPoint(const Start& start, PartsModel model) {
  Point<N> point{};
  std::size_t at = 0;
  if (model != PartsModel::kCompetingRisks)
    point[at++] = Logit(std::clamp(start.p, 1e-6, 1 - 1e-6));
  point[at++] = std::log(start.first.beta);
  point[at++] = std::log(start.first.eta);
  if (model != PartsModel::kDefective) {
    point[at++] = std::log(start.second.beta);
    point[at++] = std::log(start.second.eta);
  }
  return point;
}

// The model is told by its number of parameters.
template <std::size_t N>
LocalTerms<N> TermsOf(const PartsSample& sample, const Point<N>& point) {
  if constexpr (N == 5) {
    return MixtureTerms(sample, point);
  } else if constexpr (N == 4) {
    return CompetingRiskTerms(sample, point);
  } else {
    return DefectiveTerms(sample, point);
  }
}

template <std::size_t N>
bool Inside(const Point<N>& point, PartsModel model) {
  std::size_t at = 0;
  if (model != PartsModel::kCompetingRisks && std::fabs(point[at++]) > kLargestLogit) return false;
  for (; at < N; at += 2) {
    if (std::fabs(point[at]) > kLargestLogBeta || std::fabs(point[at + 1]) > kLargestLogEta) {
      return false;
    }
  }
  return true;
}

// Whether a search has reached the ridge of competing risks whose shapes
// merged. A search there on a screened sample ends as at an edge: where
// it stands the likelihood has its ridge's value to its last digits, and
// its further steps would go on the ridge's rounding alone until it ends
// there without curvature all the same.
template <std::size_t N>
bool Merged(const Point<N>& point, PartsModel model) {
  return model == PartsModel::kCompetingRisks && std::fabs(point[0] - point[2]) <= kMergedShapes;
}

template <std::size_t N>
bool SamePoint(const Point<N>& a, const Point<N>& b) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!(std::fabs(a[i] - b[i]) <= kSamePoint * (1 + std::fabs(a[i])))) return false;
  }
  return true;
}

// The searches search(units, point) from every open point, a point within
// kSamePoint of an open one before it sharing that one's search. Side by
// side on the machine's threads when there are more searches than the
// units have blocks, else one after another with their sums on the
// threads: either way each sum is taken in the same block order.
template <std::size_t N, typename Search>
std::vector<std::optional<Maximum<N>>> SearchEachOpen(const Search& search,
                                                      const PartsSample& units,
                                                      const std::vector<Point<N>>& points,
                                                      const std::vector<bool>& open) {
  std::vector<std::size_t> searched, share(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!open[i]) continue;
    std::size_t same = 0;
    while (same < i && !(open[same] && SamePoint(points[same], points[i]))) ++same;
    if (same == i) {
      share[i] = searched.size();
      searched.push_back(i);
    } else {
      share[i] = share[same];
    }
  }
  std::vector<Maximum<N>> ends(searched.size());
  const auto run = [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) ends[k] = search(units, points[searched[k]]);
  };
  if (searched.size() > BlockCount(units.sample.timed.size(), units.block_rows)) {
    ForEachBlock(searched.size(), run, 1);
  } else {
    run(0, searched.size());
  }
  std::vector<std::optional<Maximum<N>>> found(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (open[i]) found[i] = ends[share[i]];
  }
  return found;
}

template <std::size_t N>
Result<PartsFit> FitFromStarts(const Sample& sample, PartsModel model,
                               const std::vector<Start>& starts) {
  std::optional<Maximum<N>> best;
  double best_edge = -std::numeric_limits<double>::infinity();
  bool budget_spent = false;
  std::vector<double> converged;
  const std::optional<Sample> screening = ScreeningSample(sample);
  const auto search_with = [&](const SearchSettings& settings) {
    return [&, settings](const PartsSample& units, const Point<N>& from) {
      const auto inside = [&](const Point<N>& point) {
        return Inside(point, model) && !(screening && Merged(point, model));
      };
      return Maximize<N>([&](const Point<N>& point) { return TermsOf<N>(units, point); }, from,
                         inside, settings);
    };
  };
  const SearchSettings settings{.budget = kStartBudget,
                                .rounding_step = screening ? kScreenedRoundingStep : 0.0};
  SearchSettings thinned_settings = settings;
  thinned_settings.absolute_tolerance = thinned_settings.relative_tolerance = kThinnedTolerance;
  const auto search = search_with(settings);
  std::vector<Point<N>> from;
  for (const Start& start : starts) from.push_back(StartPoint<N>(start, model));
  std::vector<bool> open(from.size(), true);
  // The ln t of the units taken once, for every search on all the data.
  const PartsSample units(sample);
  std::vector<std::optional<Maximum<N>>> settled(from.size());
  if (screening) {
    // A start is searched on the thinned copy, then on the grouped one from
    // where that converged (else from where it began), then on all the data
    // from where the grouped search converged. A start whose search on the
    // grouped copy does not converge ends there: that copy's likelihood is
    // the data's to a few thousandths, so its edges are the data's edges.
    const auto thinned =
        SearchEachOpen<N>(search_with(thinned_settings), PartsSample(*screening), from, open);
    for (std::size_t i = 0; i < from.size(); ++i) {
      if (thinned[i]->search.stop == SearchStop::kConverged) from[i] = thinned[i]->point;
    }
    if (const std::optional<Sample> grouped = GroupedByLogTime(sample, units.log_times)) {
      const auto ends =
          SearchEachOpen<N>(search, PartsSample(*grouped, kGroupedBlockRows), from, open);
      for (std::size_t i = 0; i < from.size(); ++i) {
        if (ends[i]->search.stop == SearchStop::kConverged) {
          from[i] = ends[i]->point;
        } else {
          settled[i] = ends[i];
          open[i] = false;
        }
      }
    }
  }
  const auto found = SearchEachOpen<N>(search, units, from, open);
  std::vector<Maximum<N>> maxima;
  for (std::size_t i = 0; i < from.size(); ++i) maxima.push_back(open[i] ? *found[i] : *settled[i]);
  for (const Maximum<N>& maximum : maxima) {
    if (maximum.search.stop == SearchStop::kConverged) {
      converged.push_back(maximum.terms.value);
      if (!best || maximum.terms.value > best->terms.value) best = maximum;
    } else if (maximum.search.stop == SearchStop::kBudgetSpent) {
      budget_spent = true;
    } else if (std::isfinite(maximum.terms.value)) {
      best_edge = std::max(best_edge, maximum.terms.value);
    }
  }
  if (!best) return Refusal{budget_spent ? kSearchBudgetSpent : kPartsNoInteriorMaximum};
  const double tolerance = kSameLoglik * (1 + std::fabs(best->terms.value));
  // An edge that the likelihood climbs above every interior top: the top
  // found is not the maximum, there is none inside.
  if (best_edge > best->terms.value + tolerance) return Refusal{kPartsNoInteriorMaximum};
  Point<N> point = best->point;
  const std::size_t first = model == PartsModel::kCompetingRisks ? 0 : 1;
  if constexpr (N > 3) {
    if (std::fabs(point[first] - point[first + 2]) < kMergedParts &&
        std::fabs(point[first + 1] - point[first + 3]) < kMergedParts) {
      return Refusal{kPartsMerge};
    }
  }
  const auto covariance = InverseInformation<N>(best->terms.hessian);
  if (!covariance) return Refusal{model == PartsModel::kDefective ? kNoCurvature : kPartsMerge};
  PartsFit fit{model, 1, {}, best->terms.value, static_cast<int>(starts.size()),
               0,     N, {}, best->search};
  for (const double loglik : converged) {
    if (loglik >= best->terms.value - tolerance) ++fit.starts_at_best;
  }
  // The order of the parts: eta1 <= eta2; the mixture's p goes with its part.
  std::array<std::size_t, N> order{};
  for (std::size_t i = 0; i < N; ++i) order[i] = i;
  bool swapped = false;
  if constexpr (N > 3) {
    if (point[first + 1] > point[first + 3]) {
      swapped = true;
      std::swap(order[first], order[first + 2]);
      std::swap(order[first + 1], order[first + 3]);
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) {
      // d(-q)/dq = -1 when the mixture's parts change places.
      const double sign =
          swapped && model == PartsModel::kMixture && ((i == 0) != (j == 0)) ? -1 : 1;
      fit.covariance[i][j] = sign * (*covariance)[order[i]][order[j]];
    }
  }
  if (model != PartsModel::kCompetingRisks) {
    const double q = swapped ? -point[0] : point[0];
    fit.p = 1 / (1 + std::exp(-q));
  }
  fit.parts[0] = {std::exp(point[order[first]]), std::exp(point[order[first + 1]])};
  fit.parts[1] = fit.parts[0];
  if constexpr (N > 3) {
    fit.parts[1] = {std::exp(point[order[first + 2]]), std::exp(point[order[first + 3]])};
  }
  return fit;
}

}  // namespace

namespace {

// The starts of a model from its plot points, or why it cannot be fitted.
Result<std::vector<Start>> StartsOf(std::span<const PlotPoint> points, PartsModel model) {
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0 || points[i].t != points[i - 1].t) ++distinct;
  }
  if (points.empty()) return Refusal{kAllSuspended};
  if (model == PartsModel::kDefective) {
    if (distinct < 2) return Refusal{kFewerThanTwoFailureTimes};
    return DefectiveStarts(points);
  }
  if (distinct < 4) return Refusal{kPartsFewFailureTimes};
  return SplitStarts(points);
}

Result<PartsFit> FitModelFromStarts(const Sample& sample, PartsModel model,
                                    const Result<std::vector<Start>>& starts) {
  if (!starts) return starts.refusal();
  switch (model) {
    case PartsModel::kMixture:
      return FitFromStarts<5>(sample, model, *starts);
    case PartsModel::kCompetingRisks:
      return FitFromStarts<4>(sample, model, *starts);
    case PartsModel::kDefective:
      return FitFromStarts<3>(sample, model, *starts);
  }
  return Refusal{kPartsNoInteriorMaximum};
}

}  // namespace

Result<PartsFit> FitWeibullParts(const Sample& sample, std::span<const PlotPoint> benard_points,
                                 PartsModel model) {
  return FitModelFromStarts(sample, model, StartsOf(benard_points, model));
}

Result<PartsFit> FitWeibullParts(const Sample& sample, PartsModel model) {
  // The points are let go before the search: only the starts need them.
  const Result<std::vector<Start>> starts =
      StartsOf(PlotPoints(sample, RankMethod::kBenard), model);
  return FitModelFromStarts(sample, model, starts);
}

Bounds PartsFractionBounds(const PartsFit& fit, double confidence) {
  const Bounds logit = NormalBounds(Logit(fit.p), fit.covariance[0][0], confidence);
  return {1 / (1 + std::exp(-logit.lower)), 1 / (1 + std::exp(-logit.upper))};
}

namespace {
std::size_t PartIndex(const PartsFit& fit, std::size_t part) {
  return (fit.model == PartsModel::kCompetingRisks ? 0 : 1) + 2 * part;
}
}  // namespace

Bounds PartsBetaBounds(const PartsFit& fit, std::size_t part, double confidence) {
  const std::size_t at = PartIndex(fit, part);
  return NormalBoundsOnLogScale(std::log(fit.parts[part].beta), fit.covariance[at][at], confidence);
}

Bounds PartsEtaBounds(const PartsFit& fit, std::size_t part, double confidence) {
  const std::size_t at = PartIndex(fit, part) + 1;
  return NormalBoundsOnLogScale(std::log(fit.parts[part].eta), fit.covariance[at][at], confidence);
}

}  // namespace fiab::analysis

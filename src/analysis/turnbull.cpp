#include "analysis/turnbull.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>

#include "analysis/refusals.h"

namespace fiab::analysis {
namespace {

// Where an end of an observation stands among equal times: the start of an
// exact failure's [t, t] before the end of any (s, t], that end before the
// start of any (t, e] (which begins just after t).
enum class Side : std::uint8_t { kClosedStart, kEnd, kOpenStart };

struct Edge {
  double time;
  Side side;
  auto operator<=>(const Edge&) const = default;
};

// One group of units and the edges of what was seen of them.
struct Observed {
  Edge start;
  Edge end;
  double count;
};

// The first and the last innermost interval an observation holds.
struct Cover {
  std::size_t first;
  std::size_t last;
  double count;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Self-consistency steps allowed (each SQUAREM cycle takes three).
constexpr int kMostSteps = 300000;

std::vector<Observed> ObservationsOf(const Sample& sample) {
  std::vector<Observed> observed;
  observed.reserve(sample.timed.size() + sample.intervals.size());
  for (const TimedUnits& units : sample.timed) {
    const auto count = static_cast<double>(units.count);
    if (units.observation == Observation::kFailure) {
      observed.push_back({{units.time, Side::kClosedStart}, {units.time, Side::kEnd}, count});
    } else {
      observed.push_back({{units.time, Side::kOpenStart}, {kInfinity, Side::kEnd}, count});
    }
  }
  for (const IntervalUnits& units : sample.intervals) {
    observed.push_back({{units.start, Side::kOpenStart},
                        {units.end, Side::kEnd},
                        static_cast<double>(units.count)});
  }
  return observed;
}

// The innermost intervals: a start immediately followed, in the order of
// all edges, by an end.
std::vector<std::pair<Edge, Edge>> InnermostIntervals(const std::vector<Observed>& observed) {
  std::vector<std::pair<Edge, bool>> edges;  // the edge, and whether it is an end
  edges.reserve(2 * observed.size());
  for (const Observed& units : observed) {
    edges.push_back({units.start, false});
    edges.push_back({units.end, true});
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<Edge, Edge>> innermost;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (!edges[i].second && edges[i + 1].second)
      innermost.push_back({edges[i].first, edges[i + 1].first});
  }
  return innermost;
}

// The intervals each observation holds: a run of neighbours, since the
// innermost intervals do not overlap.
std::vector<Cover> CoversOf(const std::vector<Observed>& observed,
                            const std::vector<std::pair<Edge, Edge>>& innermost) {
  std::vector<Cover> covers;
  covers.reserve(observed.size());
  for (const Observed& units : observed) {
    const auto first = std::lower_bound(innermost.begin(), innermost.end(), units.start,
                                        [](const std::pair<Edge, Edge>& interval,
                                           const Edge& edge) { return interval.first < edge; });
    const auto past = std::upper_bound(innermost.begin(), innermost.end(), units.end,
                                       [](const Edge& edge, const std::pair<Edge, Edge>& interval) {
                                         return edge < interval.second;
                                       });
    covers.push_back({static_cast<std::size_t>(first - innermost.begin()),
                      static_cast<std::size_t>(past - innermost.begin()) - 1, units.count});
  }
  return covers;
}

// The likelihood's sums over a set of masses, and one self-consistency step.
class SelfConsistency {
 public:
  SelfConsistency(std::vector<Cover> covers, std::size_t intervals)
      : covers_(std::move(covers)), prefix_(intervals + 1), weights_(intervals + 1) {
    for (const Cover& cover : covers_) units_ += cover.count;
  }

  double LogLik(const std::vector<double>& masses) {
    Prefix(masses);
    double loglik = 0;
    for (const Cover& cover : covers_) loglik += cover.count * std::log(Held(cover));
    return loglik;
  }

  // Each mass times the share of the units whose observation it explains:
  // p_j <- sum over units holding j of p_j / P(unit's observation), over N.
  std::vector<double> Step(const std::vector<double>& masses) {
    Weigh(masses);
    std::vector<double> next(masses.size());
    for (std::size_t j = 0; j < masses.size(); ++j) next[j] = masses[j] * gradient_[j] / units_;
    return next;
  }

  // How far lnL at `masses` can lie below its maximum: lnL is concave in the
  // masses, so the maximum is at most lnL + g (p* - p) <= lnL + max g - N,
  // g its gradient (g . p = N, the units). 0 exactly at the maximum.
  double Gap(const std::vector<double>& masses) {
    Weigh(masses);
    return *std::max_element(gradient_.begin(), gradient_.end()) - units_;
  }

 private:
  // The gradient of lnL: g_j = sum over units holding j of 1 / P(unit's
  // observation).
  void Weigh(const std::vector<double>& masses) {
    Prefix(masses);
    std::fill(weights_.begin(), weights_.end(), 0.0);
    for (const Cover& cover : covers_) {
      const double weight = cover.count / Held(cover);
      weights_[cover.first] += weight;
      weights_[cover.last + 1] -= weight;
    }
    gradient_.resize(masses.size());
    double running = 0;
    for (std::size_t j = 0; j < masses.size(); ++j) {
      running += weights_[j];
      gradient_[j] = running;
    }
  }

  void Prefix(const std::vector<double>& masses) {
    prefix_[0] = 0;
    for (std::size_t j = 0; j < masses.size(); ++j) prefix_[j + 1] = prefix_[j] + masses[j];
  }
  double Held(const Cover& cover) const {
    return std::max(prefix_[cover.last + 1] - prefix_[cover.first], 0.0);
  }

  std::vector<Cover> covers_;
  std::vector<double> prefix_;
  std::vector<double> weights_;
  std::vector<double> gradient_;
  double units_ = 0;
};

// SQUAREM's extrapolation from p0 through two steps p1, p2: p0 - 2a r + a^2 v
// with r = p1 - p0, v = p2 - 2 p1 + p0, a = -|r| / |v| (at most -1), held
// at or above 0 and scaled back to a sum of 1.
std::vector<double> Extrapolated(const std::vector<double>& p0, const std::vector<double>& p1,
                                 const std::vector<double>& p2) {
  double r_squares = 0;
  double v_squares = 0;
  for (std::size_t j = 0; j < p0.size(); ++j) {
    const double r = p1[j] - p0[j];
    const double v = p2[j] - 2 * p1[j] + p0[j];
    r_squares += r * r;
    v_squares += v * v;
  }
  if (v_squares == 0) return p2;
  const double a = std::min(-1.0, -std::sqrt(r_squares / v_squares));
  std::vector<double> next(p0.size());
  double total = 0;
  for (std::size_t j = 0; j < p0.size(); ++j) {
    const double r = p1[j] - p0[j];
    const double v = p2[j] - 2 * p1[j] + p0[j];
    next[j] = std::max(0.0, p0[j] - 2 * a * r + a * a * v);
    total += next[j];
  }
  for (double& mass : next) mass /= total;
  return next;
}

}  // namespace

Result<TurnbullEstimate> EstimateTurnbull(const Sample& sample) {
  const std::vector<Observed> observed = ObservationsOf(sample);
  const bool any_failed =
      !sample.intervals.empty() ||
      std::any_of(sample.timed.begin(), sample.timed.end(), [](const TimedUnits& units) {
        return units.observation == Observation::kFailure;
      });
  if (!any_failed) return Refusal{kAllSuspended};
  const std::vector<std::pair<Edge, Edge>> innermost = InnermostIntervals(observed);
  SelfConsistency em(CoversOf(observed, innermost), innermost.size());
  std::vector<double> masses(innermost.size(), 1.0 / static_cast<double>(innermost.size()));
  double loglik = em.LogLik(masses);
  int steps = 0;
  for (;;) {
    if (steps >= kMostSteps) return Refusal{kSearchBudgetSpent};
    const std::vector<double> p1 = em.Step(masses);
    const std::vector<double> p2 = em.Step(p1);
    std::vector<double> next = em.Step(Extrapolated(masses, p1, p2));
    steps += 3;
    double next_loglik = em.LogLik(next);
    // The extrapolation may overshoot; two plain steps never lower lnL.
    if (!(next_loglik >= em.LogLik(p2))) {
      next = p2;
      next_loglik = em.LogLik(p2);
    }
    const double rise = next_loglik - loglik;
    masses = std::move(next);
    loglik = next_loglik;
    if (std::fabs(rise) < kTurnbullLogLikTolerance && em.Gap(masses) < kTurnbullLogLikTolerance)
      break;
  }
  // The masses as shares of their sum, which the steps keep at 1 within
  // rounding: F reaches 1 exactly at the last interval.
  const double total = std::accumulate(masses.begin(), masses.end(), 0.0);
  TurnbullEstimate estimate{{}, loglik, steps};
  double failed = 0;
  for (std::size_t j = 0; j < innermost.size(); ++j) {
    failed += masses[j];
    estimate.intervals.push_back(
        {innermost[j].first.time, innermost[j].second.time, masses[j] / total, failed / total});
  }
  return estimate;
}

}  // namespace fiab::analysis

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
// A mass below this is taken for 0 where lnL falls as it grows; a mass at 0
// where lnL rises with it starts again at this share of an even spread.
constexpr double kNegligibleMass = 1e-12;
constexpr double kRevivedShare = 1e-3;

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

  double Units() const { return units_; }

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

  // The steps take a mass towards 0 ever more slowly, and every other mass
  // with it. At the maximum a mass is 0 where its gradient is below N, so a
  // mass nearly 0 with such a gradient is set to 0; one at 0 whose gradient
  // is above N (lnL rises with it) gets a share again. The fixed point is
  // the same, reached in tens of steps instead of many thousands.
  void Reduce(std::vector<double>& masses) {
    Weigh(masses);
    const double revived = kRevivedShare / static_cast<double>(masses.size());
    double total = 0;
    for (std::size_t j = 0; j < masses.size(); ++j) {
      if (masses[j] < kNegligibleMass && gradient_[j] < units_) masses[j] = 0;
      if (masses[j] == 0 && gradient_[j] > units_ * (1 + 1e-12)) masses[j] = revived;
      total += masses[j];
    }
    for (double& mass : masses) mass /= total;
  }

  // One step of the iterative convex minorant (Groeneboom and Wellner; the
  // EM-ICM of Wellner and Zhan 1997) on the cumulative masses F_j: each
  // observation's probability is F_last - F_(first - 1), so lnL's gradient
  // g and the diagonal w of its negative Hessian in F are sums over the
  // observations' two ends. The step goes to the isotonic regression of
  // F + g / w with weights w (pool adjacent violators), held in [0, 1], and
  // is halved until lnL rises. It sets masses to 0 and back at once, where
  // the self-consistency steps creep.
  std::vector<double> ConvexMinorantStep(const std::vector<double>& masses, double loglik) {
    const std::size_t free = masses.size() - 1;  // F of the last interval is 1
    if (free == 0) return masses;
    Prefix(masses);
    std::vector<double> gradient(free, 0.0), weight(free, 0.0);
    for (const Cover& cover : covers_) {
      const double held = Held(cover);
      const double share = cover.count / held;
      const double curvature = share / held;
      if (cover.last < free) gradient[cover.last] += share, weight[cover.last] += curvature;
      if (cover.first > 0) gradient[cover.first - 1] -= share, weight[cover.first - 1] += curvature;
    }
    // Pool adjacent violators over (target, weight) blocks.
    struct Block {
      double value, weight;
      std::size_t size;
    };
    std::vector<Block> blocks;
    for (std::size_t k = 0; k < free; ++k) {
      const double w = weight[k] > 0 ? weight[k] : 1e-300;
      Block block{prefix_[k + 1] + gradient[k] / w, w, 1};
      while (!blocks.empty() && blocks.back().value >= block.value) {
        const Block& last = blocks.back();
        block = {
            (last.value * last.weight + block.value * block.weight) / (last.weight + block.weight),
            last.weight + block.weight, last.size + block.size};
        blocks.pop_back();
      }
      blocks.push_back(block);
    }
    std::vector<double> target;
    target.reserve(free);
    for (const Block& block : blocks)
      target.insert(target.end(), block.size, std::clamp(block.value, 0.0, 1.0));
    std::vector<double> trial(masses.size());
    for (double step = 1; step > 1e-6; step /= 2) {
      double previous = 0;
      for (std::size_t k = 0; k < free; ++k) {
        const double cumulative = prefix_[k + 1] + step * (target[k] - prefix_[k + 1]);
        trial[k] = std::max(0.0, cumulative - previous);
        previous = std::max(previous, cumulative);
      }
      trial[free] = std::max(0.0, 1 - previous);
      const double trial_loglik = LogLik(trial);
      Prefix(masses);
      if (trial_loglik > loglik) return trial;
    }
    return masses;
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
  // The gradient is a sum over the units, each term about 1: it is known to
  // some 1e-14 of the units at best, so the gap is asked of that scale.
  const double gap_tolerance = kTurnbullLogLikTolerance * std::max(1.0, em.Units());
  int steps = 0;
  for (;;) {
    if (steps >= kMostSteps) return Refusal{kSearchBudgetSpent};
    masses = em.ConvexMinorantStep(masses, loglik);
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
    em.Reduce(next);
    next_loglik = em.LogLik(next);
    const double rise = next_loglik - loglik;
    masses = std::move(next);
    loglik = next_loglik;
    if (std::fabs(rise) < kTurnbullLogLikTolerance && em.Gap(masses) < gap_tolerance) break;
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

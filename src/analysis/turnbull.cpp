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

// Units known to have survived to their entry: the intervals from `first`
// on are those wholly after it, which hold their mass of being observed.
struct EntryCover {
  std::size_t first;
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

// The entries that bear on the estimate, as covers of the innermost
// intervals: an interval (s, e] wholly after the entry t has s >= t, an
// exact failure [s, s] has s > t. An entry before every interval says
// nothing (its unit surely survived to it) and is left out. Refused when an
// entry has no interval after it: no unit observed after it could be its.
Result<std::vector<EntryCover>> EntryCoversOf(const Sample& sample,
                                              const std::vector<std::pair<Edge, Edge>>& innermost) {
  std::vector<EntryCover> covers;
  for (const EntryUnits& units : sample.entries) {
    const Edge after{units.time, Side::kOpenStart};
    const auto first = std::lower_bound(innermost.begin(), innermost.end(), after,
                                        [](const std::pair<Edge, Edge>& interval,
                                           const Edge& edge) { return interval.first < edge; });
    if (first == innermost.end()) {
      return Refusal{
          "O intrare intarziata este dupa orice observatie: nicio unitate urmarita nu "
          "poate fi a ei."};
    }
    if (first == innermost.begin()) continue;
    covers.push_back(
        {static_cast<std::size_t>(first - innermost.begin()), static_cast<double>(units.count)});
  }
  return covers;
}

// The likelihood's sums over a set of masses, and one self-consistency step.
// With delayed entries each unit's likelihood is conditional on its survival
// to its entry (Turnbull 1976): lnL = sum of count x ln P(observation) - sum
// of count x ln P(after the entry). Without them every entry term is absent
// and each expression below is the plain one to the bit (a sum of 0 added).
class SelfConsistency {
 public:
  SelfConsistency(std::vector<Cover> covers, std::vector<EntryCover> entries, std::size_t intervals)
      : covers_(std::move(covers)),
        entries_(std::move(entries)),
        prefix_(intervals + 1),
        weights_(intervals + 1) {
    for (const Cover& cover : covers_) units_ += cover.count;
    for (const EntryCover& entry : entries_) entered_ += entry.count;
  }

  double Units() const { return units_; }

  double LogLik(const std::vector<double>& masses) {
    Prefix(masses);
    double loglik = 0;
    for (const Cover& cover : covers_) loglik += cover.count * std::log(Held(cover));
    for (const EntryCover& entry : entries_) {
      // No mass after an entry is no likelihood at all (its units' terms
      // would be 0 / 0): such masses are not a candidate.
      const double beyond = Beyond(entry);
      if (!(beyond > 0)) return -kInfinity;
      loglik -= entry.count * std::log(beyond);
    }
    return loglik;
  }

  // Each mass times the share of the units whose observation it explains:
  // p_j <- sum over units holding j of p_j / P(unit's observation), over N.
  // A delayed unit also stands for 1 / P(after its entry) - 1 units that
  // failed before that entry unseen (Turnbull's ghosts), spread over the
  // intervals before it: with G their sum of 1 / P(after), the step is
  // p_j (g_j + G) / (N - entered + G), g the gradient of lnL.
  std::vector<double> Step(const std::vector<double>& masses) {
    Weigh(masses);
    std::vector<double> next(masses.size());
    const double level = Level() + ghosts_;
    for (std::size_t j = 0; j < masses.size(); ++j) {
      next[j] = masses[j] * (gradient_[j] + ghosts_) / level;
    }
    return next;
  }

  // How far lnL at `masses` lies from a stationary point: at one, no mass
  // can grow with lnL, g_j <= g . p = N - entered, with equality wherever
  // p_j > 0. Without entries lnL is concave in the masses, so this also
  // bounds the distance to the maximum: lnL* <= lnL + g (p* - p) <= lnL +
  // max g - N. 0 exactly at the maximum.
  double Gap(const std::vector<double>& masses) {
    Weigh(masses);
    return *std::max_element(gradient_.begin(), gradient_.end()) - Level();
  }

  // The steps take a mass towards 0 ever more slowly, and every other mass
  // with it. At the maximum a mass is 0 where its gradient is below N, so a
  // mass nearly 0 with such a gradient is set to 0; one at 0 whose gradient
  // is above N (lnL rises with it) gets a share again. The fixed point is
  // the same, reached in tens of steps instead of many thousands. With
  // delayed units N is N - entered (g . p), and no mass is set to 0 where
  // that would leave none after an entry.
  void Reduce(std::vector<double>& masses) {
    Weigh(masses);
    std::vector<double> before;
    if (!entries_.empty()) before = masses;
    const double revived = kRevivedShare / static_cast<double>(masses.size());
    const double rising = Level() * (1 + 1e-12) + ghosts_ * 1e-12;
    double total = 0;
    for (std::size_t j = 0; j < masses.size(); ++j) {
      if (masses[j] < kNegligibleMass && gradient_[j] < Level()) masses[j] = 0;
      if (masses[j] == 0 && gradient_[j] > rising) masses[j] = revived;
      total += masses[j];
    }
    for (double& mass : masses) mass /= total;
    if (!entries_.empty()) {
      Prefix(masses);
      for (const EntryCover& entry : entries_) {
        if (!(Beyond(entry) > 0)) {
          masses = before;
          return;
        }
      }
    }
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
    // An entry's term -ln(1 - F_(first - 1)) rises with F there. Its
    // curvature has the other sign and is left out: any positive weights
    // make the step rise for a step short enough, which the halving finds.
    for (const EntryCover& entry : entries_) {
      gradient[entry.first - 1] += entry.count / Beyond(entry);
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
  // g . p: the units less the delayed ones (lnL does not change when the
  // masses are scaled, but for the units' count of ln(scale) each way).
  double Level() const { return units_ - entered_; }

  // The gradient of lnL: g_j = sum over units holding j of 1 / P(unit's
  // observation), less the sum over entries before j of 1 / P(after the
  // entry); and G, the sum over entries of 1 / P(after the entry).
  void Weigh(const std::vector<double>& masses) {
    Prefix(masses);
    std::fill(weights_.begin(), weights_.end(), 0.0);
    for (const Cover& cover : covers_) {
      const double weight = cover.count / Held(cover);
      weights_[cover.first] += weight;
      weights_[cover.last + 1] -= weight;
    }
    ghosts_ = 0;
    for (const EntryCover& entry : entries_) {
      const double weight = entry.count / Beyond(entry);
      weights_[entry.first] -= weight;
      ghosts_ += weight;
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
  double Beyond(const EntryCover& entry) const {
    return std::max(prefix_.back() - prefix_[entry.first], 0.0);
  }

  std::vector<Cover> covers_;
  std::vector<EntryCover> entries_;
  std::vector<double> prefix_;
  std::vector<double> weights_;
  std::vector<double> gradient_;
  double units_ = 0;
  double entered_ = 0;  // the delayed units whose entry bears on the estimate
  double ghosts_ = 0;   // G of the last Weigh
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

// Where the likelihood falls apart into independent parts: a place k
// (0 < k < m) where every unit observed wholly after it also entered after
// it. Moving the mass q after k onto the interval just before k, then, keeps
// or raises every other unit's and every earlier entry's term, while the
// later units' terms, q b / (q beta) each, keep their value: the likelihood
// is largest as q vanishes, F reaches 1 before k, and what comes after is a
// maximum of its own, of the units and entries past k, conditional on
// survival to k. An observation across k holds there only its part before
// k. The starts of the parts, the first 0; without entries there is none
// other (each interval is the first of some unit's).
std::vector<std::size_t> PartStarts(const std::vector<Cover>& covers,
                                    const std::vector<EntryCover>& entries, std::size_t intervals) {
  std::vector<double> units_from(intervals + 1, 0.0), entered_from(intervals + 1, 0.0);
  for (const Cover& cover : covers) units_from[cover.first] += cover.count;
  for (const EntryCover& entry : entries) entered_from[entry.first] += entry.count;
  std::vector<std::size_t> starts;
  double units_after = 0;
  double entered_after = 0;
  for (std::size_t k = intervals - 1; k > 0; --k) {
    units_after += units_from[k];
    entered_after += entered_from[k];
    if (units_after <= entered_after) starts.push_back(k);
  }
  starts.push_back(0);
  std::reverse(starts.begin(), starts.end());
  return starts;
}

// The largest lnL of one part, the masses that reach it and the steps taken
// (of at most `most_steps`).
struct PartMaximum {
  std::vector<double> masses;
  double loglik;
  int steps;
};

Result<PartMaximum> MaximizePart(std::vector<Cover> covers, std::vector<EntryCover> entries,
                                 std::size_t intervals, int most_steps) {
  SelfConsistency em(std::move(covers), std::move(entries), intervals);
  std::vector<double> masses(intervals, 1.0 / static_cast<double>(intervals));
  double loglik = em.LogLik(masses);
  // The gradient is a sum over the units, each term about 1: it is known to
  // some 1e-14 of the units at best, so the gap is asked of that scale.
  const double gap_tolerance = kTurnbullLogLikTolerance * std::max(1.0, em.Units());
  int steps = 0;
  for (;;) {
    if (steps >= most_steps) return Refusal{kSearchBudgetSpent};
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
  return PartMaximum{std::move(masses), loglik, steps};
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
  const std::size_t intervals = innermost.size();
  Result<std::vector<EntryCover>> entries = EntryCoversOf(sample, innermost);
  if (!entries) return entries.refusal();
  const std::vector<Cover> covers = CoversOf(observed, innermost);
  std::vector<std::size_t> starts = PartStarts(covers, *entries, intervals);
  starts.push_back(intervals);
  TurnbullEstimate estimate{{}, 0, 0, std::nullopt};
  std::vector<double> masses;
  for (std::size_t part = 0; part + 1 < starts.size(); ++part) {
    const std::size_t begin = starts[part];
    const std::size_t end = starts[part + 1];
    std::vector<Cover> part_covers;
    for (const Cover& cover : covers) {
      if (cover.first >= begin && cover.first < end) {
        part_covers.push_back(
            {cover.first - begin, std::min(cover.last, end - 1) - begin, cover.count});
      }
    }
    std::vector<EntryCover> part_entries;
    for (const EntryCover& entry : *entries) {
      if (entry.first > begin && entry.first < end) {
        part_entries.push_back({entry.first - begin, entry.count});
      }
    }
    Result<PartMaximum> maximum = MaximizePart(std::move(part_covers), std::move(part_entries),
                                               end - begin, kMostSteps - estimate.iterations);
    if (!maximum) return maximum.refusal();
    estimate.loglik += maximum->loglik;
    estimate.iterations += maximum->steps;
    if (part == 0) masses = std::move(maximum->masses);
  }
  if (starts.size() > 2) estimate.emptied_at = innermost[starts[1] - 1].second.time;
  masses.resize(intervals, 0.0);
  // The masses as shares of their sum, which the steps keep at 1 within
  // rounding: F reaches 1 exactly at the last interval of the first part.
  const double total = std::accumulate(masses.begin(), masses.end(), 0.0);
  double failed = 0;
  for (std::size_t j = 0; j < intervals; ++j) {
    failed += masses[j];
    estimate.intervals.push_back(
        {innermost[j].first.time, innermost[j].second.time, masses[j] / total, failed / total});
  }
  return estimate;
}

}  // namespace fiab::analysis

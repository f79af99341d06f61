#include "analysis/weibull3_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "base/parallel_blocks.h"

namespace fiab::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The series in (beta' - beta) x is used while |beta' - beta| * (largest
// |x|) stays below this: its first omitted term, 0.1^10 / 10! of the sum,
// is under 3e-17. A narrow radius, as the starts from the neighbouring
// locations are close, for fewer moments in each pass.
constexpr int kSeriesOrder = 9;
constexpr double kSeriesRadius = 0.1;

// Units taken together in a pass: their logarithms, then their powers,
// then the sums, each in a loop of its own, so that the calls of one loop
// overlap rather than wait on one another.
constexpr std::size_t kChunkUnits = 256;

// Sums over the units block by block, a chunk at a time: for the units
// [first, first + size) of a chunk, add(sums, first, size, y, e) with
// y = ln(t - gamma) - centre and e = exp(beta y), both 0 for the units at
// or before gamma (t - gamma = offset + distance <= 0).
template <typename Sums, typename Add>
Sums SumOverChunks(std::span<const double> offsets, std::size_t block_items, double distance,
                   double centre, double beta, const Add& add) {
  return ReduceBlocks(
      offsets.size(), Sums{},
      [&](std::size_t begin, std::size_t end) {
        Sums part;
        double y[kChunkUnits], e[kChunkUnits];
        for (std::size_t first = begin; first < end; first += kChunkUnits) {
          const std::size_t size = std::min(kChunkUnits, end - first);
          for (std::size_t k = 0; k < size; ++k) {
            const double z = offsets[first + k] + distance;
            y[k] = z > 0 ? std::log(z) - centre : 0;
          }
          for (std::size_t k = 0; k < size; ++k) {
            e[k] = offsets[first + k] + distance > 0 ? std::exp(beta * y[k]) : 0;
          }
          add(part, first, size, y, e);
        }
        return part;
      },
      [](Sums& total, const Sums& part) { total.Add(part); }, block_items);
}

}  // namespace

struct Weibull3Profile::Moments {
  double beta = 0, shift = 0;
  std::array<double, kSeriesOrder + 3> m{};
  // The same with each unit's term times e^-x = (largest t - gamma) / (t -
  // gamma), for lnL's slope in gamma.
  std::array<double, kSeriesOrder + 1> m_over_z{};
  double widest = 0;  // the largest |x|
  double failures = 0, failure_sum = 0, failure_square_sum = 0, failure_inverse = 0;
  void Add(const Moments& o) {
    for (std::size_t j = 0; j < m.size(); ++j) m[j] += o.m[j];
    for (std::size_t j = 0; j < m_over_z.size(); ++j) m_over_z[j] += o.m_over_z[j];
    failure_inverse += o.failure_inverse;
    widest = std::max(widest, o.widest);
    failures += o.failures;
    failure_sum += o.failure_sum;
    failure_square_sum += o.failure_square_sum;
  }
};

Weibull3Profile::Weibull3Profile(const Sample& sample, double first, std::size_t block_items)
    : block_items_(block_items) {
  const std::size_t timed = sample.timed.size();
  offset_.resize(timed + sample.entries.size());
  failed_.resize(offset_.size());
  // Block by block on the threads: the offsets, the largest, and whether
  // every count is 1.
  struct Shape {
    double largest = 0;
    bool single_units = true;
  };
  const Shape shape = ReduceBlocks(
      timed, Shape{},
      [&](std::size_t begin, std::size_t end) {
        Shape part;
        for (std::size_t i = begin; i < end; ++i) {
          const TimedUnits& units = sample.timed[i];
          offset_[i] = units.time - first;
          failed_[i] = units.observation == Observation::kFailure;
          part.single_units = part.single_units && units.count == 1;
          part.largest = std::max(part.largest, offset_[i]);
        }
        return part;
      },
      [](Shape& total, const Shape& part) {
        total.largest = std::max(total.largest, part.largest);
        total.single_units = total.single_units && part.single_units;
      });
  largest_offset_ = shape.largest;
  for (std::size_t i = 0; i < sample.entries.size(); ++i) {
    offset_[timed + i] = sample.entries[i].time - first;
  }
  if (shape.single_units && sample.entries.empty()) return;
  // An entry adds (entry/eta)^beta, a suspension's term with the opposite sign.
  weight_.resize(offset_.size());
  for (std::size_t i = 0; i < timed; ++i) weight_[i] = sample.timed[i].count;
  for (std::size_t i = 0; i < sample.entries.size(); ++i) {
    weight_[timed + i] = -static_cast<double>(sample.entries[i].count);
  }
}

namespace {

// moments[j] += sum of term x^j over the chunk; `term` is used up.
template <std::size_t Count>
void AddPowers(std::array<double, Count>& moments, double* term, const double* x,
               std::size_t size) {
  for (double& moment : moments) {
    double even = 0, odd = 0;
    std::size_t i = 0;
    for (; i + 1 < size; i += 2) {
      even += term[i];
      odd += term[i + 1];
      term[i] *= x[i];
      term[i + 1] *= x[i + 1];
    }
    if (i < size) {
      even += term[i];
      term[i] *= x[i];
    }
    moment += even + odd;
  }
}

}  // namespace

Weibull3Profile::Moments Weibull3Profile::TakeMoments(double distance, double beta) const {
  const double largest = largest_offset_ + distance, shift = std::log(largest);
  const auto add_chunk = [&](Moments& sums, std::size_t first, std::size_t size, const double* x,
                             double* term) {
    double term_over_z[kChunkUnits];
    for (std::size_t k = 0; k < size; ++k) {
      const std::size_t i = first + k;
      const double z = offset_[i] + distance;
      const double count = z > 0 ? (weight_.empty() ? 1.0 : weight_[i]) : 0;
      const double inverse_z = z > 0 ? 1 / z : 0;
      sums.widest = std::max(sums.widest, -x[k]);
      const double failed = failed_[i] ? count : 0;
      sums.failures += failed;
      sums.failure_sum += failed * x[k];
      sums.failure_square_sum += failed * x[k] * x[k];
      sums.failure_inverse += failed * inverse_z;
      term[k] *= count;
      term_over_z[k] = term[k] * largest * inverse_z;
    }
    AddPowers(sums.m, term, x, size);
    AddPowers(sums.m_over_z, term_over_z, x, size);
  };
  Moments moments = SumOverChunks<Moments>(offset_, block_items_, distance, shift, beta, add_chunk);
  moments.beta = beta;
  moments.shift = shift;
  return moments;
}

LocationEstimate Weibull3Profile::MaximizeAt(double distance, double beta_start) const {
  Moments moments = TakeMoments(distance, std::isfinite(beta_start) ? beta_start : 1);
  const double r = moments.failures, failure_sum = moments.failure_sum;
  if (!std::isfinite(beta_start)) {
    // Menon's estimate pi / (sqrt 6 * standard deviation of the failures' ln t).
    const double mean = failure_sum / r;
    const double variance = moments.failure_square_sum / r - mean * mean;
    beta_start = variance > 0 ? std::numbers::pi / std::sqrt(6 * variance) : 1;
  }
  // s_k(beta) = sum over j of (beta - beta0)^j / j! * m_(k+j), k = 0, 1, 2,
  // and the same of m_over_z; a new pass when beta leaves the series' radius.
  const auto sums_at = [&](double beta) {
    if (std::fabs(beta - moments.beta) * moments.widest > kSeriesRadius) {
      moments = TakeMoments(distance, beta);
    }
    const double delta = beta - moments.beta;
    std::array<double, 4> s{};
    double factor = 1;
    for (std::size_t j = 0; j <= kSeriesOrder; ++j) {
      for (std::size_t k = 0; k < 3; ++k) s[k] += factor * moments.m[j + k];
      s[3] += factor * moments.m_over_z[j];
      factor *= delta / static_cast<double>(j + 1);
    }
    return s;
  };
  // With eta^beta = sum of count (t - gamma)^beta / r, the profile of beta
  // is r ln beta + beta (sum over failures of x) - r ln s0 up to a
  // constant: concave, so one maximum.
  const auto profile = [&](const Point<1>& point) {
    const double beta = point[0];
    if (!(beta > 0)) return LocalTerms<1>{kNaN, {}, {}};
    const auto [s0, s1, s2, s_over_z] = sums_at(beta);
    const double m1 = s1 / s0, m2 = s2 / s0;
    return LocalTerms<1>{r * std::log(beta) + beta * failure_sum - r * std::log(s0),
                         {r * (1 / beta + failure_sum / r - m1)},
                         {{{-r * (1 / (beta * beta) + m2 - m1 * m1)}}}};
  };
  const Maximum<1> maximum = Maximize<1>(profile, {beta_start}, kEverywhere,
                                         {.absolute_tolerance = 0, .relative_tolerance = 1e-12});
  const double beta = maximum.point[0];
  const auto [s0, s1, s2, s_over_z] = sums_at(beta);
  // lnL = r ln beta + beta sum x - r ln(s0 / r) - sum ln(t - gamma) - r at
  // the closed-form eta, the failures' ln(t - gamma) being x + shift.
  const double shift = moments.shift;
  const double loglik =
      maximum.search.stop == SearchStop::kConverged
          ? r * std::log(beta) + (beta - 1) * failure_sum - r * std::log(s0 / r) - r * shift - r
          : kNaN;
  // d lnL / d gamma = beta sum of count w / z - (beta - 1) sum over failures
  // of count / z, with w = (z / eta)^beta = exp(beta x) r / s0 there.
  const double slope =
      beta * r * s_over_z / (s0 * std::exp(shift)) - (beta - 1) * moments.failure_inverse;
  return {beta, std::exp(std::log(s0 / r) / beta + shift), loglik, slope, maximum.search.stop};
}

namespace {

// With y = ln(z / eta), w = (z / eta)^beta: every unit adds -count w, a
// failure count (ln beta - beta mu + (beta - 1) ln z) as well; dz/dgamma =
// -1, dw/dz = beta w / z.
struct TermSums {
  double failures = 0, failure_y = 0, failure_inverse = 0, failure_inverse_square = 0;
  double w = 0, wy = 0, wyy = 0, w_z = 0, wy_z = 0, w_zz = 0;
  void Add(const TermSums& o) {
    failures += o.failures;
    failure_y += o.failure_y;
    failure_inverse += o.failure_inverse;
    failure_inverse_square += o.failure_inverse_square;
    w += o.w;
    wy += o.wy;
    wyy += o.wyy;
    w_z += o.w_z;
    wy_z += o.wy_z;
    w_zz += o.w_zz;
  }
};

}  // namespace

LocalTerms<3> Weibull3Profile::TermsAt(double distance, double beta, double eta) const {
  const double mu = std::log(eta);
  const auto add_chunk = [&](TermSums& sums, std::size_t first, std::size_t size, const double* y,
                             const double* e) {
    for (std::size_t k = 0; k < size; ++k) {
      const std::size_t i = first + k;
      const double z = offset_[i] + distance;
      if (!(z > 0)) continue;
      const double count = weight_.empty() ? 1.0 : weight_[i];
      const double w = count * e[k], w_z = w / z;
      sums.w += w;
      sums.wy += w * y[k];
      sums.wyy += w * y[k] * y[k];
      sums.w_z += w_z;
      sums.wy_z += w_z * y[k];
      sums.w_zz += w_z / z;
      if (!failed_[i]) continue;
      sums.failures += count;
      sums.failure_y += count * y[k];
      sums.failure_inverse += count / z;
      sums.failure_inverse_square += count / (z * z);
    }
  };
  const TermSums s = SumOverChunks<TermSums>(offset_, block_items_, distance, mu, beta, add_chunk);
  const double r = s.failures;
  LocalTerms<3> terms;
  const double failure_y = s.failure_y, failure_log = failure_y + r * mu;
  terms.value = r * (std::log(beta) - beta * mu) + (beta - 1) * failure_log - s.w;
  terms.gradient = {r / beta + failure_y - s.wy, beta * (s.w - r),
                    beta * s.w_z - (beta - 1) * s.failure_inverse};
  const double beta_gamma = s.w_z + beta * s.wy_z - s.failure_inverse;
  const double mu_gamma = -beta * beta * s.w_z;
  terms.hessian = {{{-r / (beta * beta) - s.wyy, s.w - r + beta * s.wy, beta_gamma},
                    {s.w - r + beta * s.wy, -beta * beta * s.w, mu_gamma},
                    {beta_gamma, mu_gamma,
                     -beta * (beta - 1) * s.w_zz - (beta - 1) * s.failure_inverse_square}}};
  return terms;
}

}  // namespace fiab::analysis

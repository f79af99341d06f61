#pragma once

#include <cstddef>

#include "analysis/maximize.h"
#include "analysis/sample.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {

// How the gamma likelihood takes the derivatives in kappa = ln k of its
// censored units' terms: by central differences of Boost.Math's incomplete
// gamma function at five shapes (fourth order, step 1e-3), what a maximum
// and its information are computed with, or at three (second order, step
// 1e-5: two incomplete gamma functions fewer a unit), for the steps of a
// search that only have to go uphill and for the likelihood-ratio bounds,
// whose ends are set by lnL and a gradient where the differences' error
// enters to second order only.
enum class ShapeDifferences { kFivePoint, kThreePoint };

// The gamma log-likelihood over (kappa, tau) = (ln k, ln theta): exact
// failures through their sums, censored units term by term; the
// derivatives in k of the incomplete gamma function by differences (as
// above), every other derivative in closed form. The timed units are summed
// `block_items` at a time on the machine's threads.
class GammaLikelihood {
 public:
  GammaLikelihood(const Sample& sample, ShapeDifferences differences,
                  std::size_t block_items = kBlockItems);

  LocalTerms<2> operator()(const Point<2>& point) const;

 private:
  template <typename Shapes>
  LocalTerms<2> Terms(const Point<2>& point) const;

  const Sample& sample_;
  ShapeDifferences differences_;
  std::size_t block_items_;
  double failures_ = 0, log_sum_ = 0, time_sum_ = 0;
};

}  // namespace fiab::analysis

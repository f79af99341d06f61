#pragma once

#include <cstddef>
#include <vector>

#include "analysis/maximize.h"
#include "analysis/sample.h"
#include "base/parallel_blocks.h"

namespace fiab::analysis {

// Log-likelihoods of populations of two Weibull parts, with their analytic
// gradients and Hessians, in unbounded coordinates: q = logit p, and each
// part's ln beta, ln eta. Densities for exact failures (in the input's time
// unit), survival for suspensions, F(end) - F(start) for intervals.

// A sample with the ln t of each timed group, taken once for every point a
// search evaluates. It refers to the sample, which must outlive it. Its
// sums are taken in blocks of `block_rows` timed rows: smaller blocks put
// a sample of a few blocks on more of the machine's threads.
struct PartsSample {
  explicit PartsSample(const Sample& sample, std::size_t block_rows = kBlockItems);
  const Sample& sample;
  std::size_t block_rows;
  std::vector<double> log_times;  // of sample.timed, in its order
};

// p F1 + (1 - p) F2 at (q, ln beta1, ln eta1, ln beta2, ln eta2).
LocalTerms<5> MixtureTerms(const PartsSample& sample, const Point<5>& point);
LocalTerms<5> MixtureTerms(const Sample& sample, const Point<5>& point);
// 1 - R1 R2 at (ln beta1, ln eta1, ln beta2, ln eta2).
LocalTerms<4> CompetingRiskTerms(const PartsSample& sample, const Point<4>& point);
LocalTerms<4> CompetingRiskTerms(const Sample& sample, const Point<4>& point);
// p F at (q, ln beta, ln eta): a fraction 1 - p never fails.
LocalTerms<3> DefectiveTerms(const PartsSample& sample, const Point<3>& point);
LocalTerms<3> DefectiveTerms(const Sample& sample, const Point<3>& point);

}  // namespace fiab::analysis

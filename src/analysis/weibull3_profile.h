#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/maximize.h"
#include "analysis/sample.h"
#include "base/parallel_blocks.h"
#include "base/uninitialized_vector.h"

namespace fiab::analysis {

// The two-parameter Weibull estimate of t - gamma at one location.
struct LocationEstimate {
  double beta;
  double eta;
  double loglik;    // not finite where the maximiser found no maximum
  double d_gamma;   // the slope of lnL, and so of the profile, in gamma there
  SearchStop stop;  // how the maximiser ended
};

// The Weibull likelihood of t - gamma for the locations gamma = first -
// distance below the first failure, the sample's failures, right censoring
// and entries prepared once (as t - first, which keeps the digits of the
// times near the first failure). Units and entries at or before gamma
// survived there with probability 1 and add nothing. Every pass is block by
// block on the threads and takes the logarithms of t - gamma afresh, so no
// location needs a copy of the sample. Not for concurrent use.
class Weibull3Profile {
 public:
  // `block_items` units to a block of a pass: smaller for a thinned copy
  // of a large sample, whose passes would otherwise be one block on one
  // thread.
  Weibull3Profile(const Sample& sample, double first, std::size_t block_items = kBlockItems);

  // The maximum over (beta, eta) at `distance`, by the profile in beta of
  // the two-parameter fit (eta in closed form), from `beta_start` (a
  // neighbouring location's beta) or, when that is not finite, from
  // Menon's estimate; with the profile's slope in gamma. One pass keeps the moments sum of count
  // x^j exp(beta x), x = ln(t - gamma) - (its largest), so that the betas near it need no further
  // pass: from a neighbour's beta the estimate takes one pass, or two.
  LocationEstimate MaximizeAt(double distance, double beta_start) const;

  // lnL at (beta, mu = ln eta, gamma = first - distance) with its gradient
  // and Hessian in (beta, mu, gamma), in one pass.
  LocalTerms<3> TermsAt(double distance, double beta, double eta) const;

 private:
  struct Moments;
  Moments TakeMoments(double distance, double beta) const;

  UninitializedVector<double> offset_;  // t - first, the timed units then the entries
  std::vector<double> weight_;          // counts, entries negative; empty when all are 1
  std::vector<std::uint8_t> failed_;    // 1 for a failure
  double largest_offset_ = 0;
  std::size_t block_items_;
};

}  // namespace fiab::analysis

#pragma once

#include <vector>

#include "analysis/lifetime_distribution.h"
#include "analysis/maximize.h"
#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::analysis {

// A three-parameter Weibull maximum likelihood estimate.
struct Weibull3Mle {
  Weibull3Parameters weibull3;
  double loglik;  // densities in the input's time unit
  // The inverse observed information of (beta, eta, gamma), row by row;
  // empty where the information is not positive definite.
  std::vector<double> covariance;
  MaximumSearch search;  // of the profile over gamma
};

// Maximum likelihood with failures, right censoring and delayed entry (the
// likelihood conditional on survival to each entry; an entry at or before
// gamma survives with probability 1). The profile likelihood over gamma,
// below the first failure: at each gamma the two-parameter Weibull
// estimate of t - gamma (FitWeibullMle), whose maximum in gamma is sought
// by MaximizeOverLocation (for a sample of kScreenedFrom timed rows or
// more, previewed on its ScreeningSample). A gamma below 0 is allowed, as
// in the common engineering practice: the law then holds the fraction
// F(0) > 0 as failed before the test began. The largest interior local maximum is the
// estimate, also where the likelihood grows without bound as gamma nears
// the first failure (beta < 1 there). Refused: intervals
// (kWeibull3Intervals); and no interior maximum, with the fit the search
// reached at the end it rose towards (the first failure, or gamma falling
// without bound, where the law tends to the smallest extreme value law).
Result<Weibull3Mle> FitWeibull3Mle(const Sample& sample);

}  // namespace fiab::analysis

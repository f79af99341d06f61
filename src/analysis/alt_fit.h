#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "analysis/maximize.h"
#include "analysis/stress_model.h"
#include "base/result.h"

namespace fiab::analysis {

// A life law's own fit at one stress: ln t = mu + sigma Z.
struct OwnStressFit {
  double mu;
  double sigma;  // 1 for the exponential
  double loglik;
};

// What the data say at one stress.
struct StressSummary {
  double stress;
  double units;
  double failures;
  std::optional<OwnStressFit> own;  // with two or more failure times (exponential: one)
};

// The likelihood-ratio test of a common shape (separate scales) against a
// shape of its own at each stress that has an own fit.
struct CommonShapeTest {
  double statistic;  // 2 (sum of own lnL - lnL with a common shape), >= 0
  int degrees;       // stresses with own fits - 1
  double p;          // the chi-square upper tail
};

// An accelerated life model by maximum likelihood: ln t = a + b x(S) +
// offset(S) + sigma Z at every stress, sigma common.
struct AltFit {
  StressModel model;
  AltLife life;
  double a, b, sigma;
  double loglik;  // densities in the input's time unit
  // The inverse observed information in (a, b, s = ln sigma); the row and
  // column of s are 0 for the exponential, whose sigma is 1.
  std::array<Point<3>, 3> covariance;
  double units;
  MaximumSearch search;
  std::vector<StressSummary> stresses;  // in the groups' order
  std::optional<CommonShapeTest> common_shape;
};

// Fits `model` with `life` to the groups (each stress once). Refused with
// fewer than two stresses, fewer than two stresses with failures, or where
// the likelihood has no interior maximum.
Result<AltFit> FitAlt(std::span<const StressGroup> groups, StressModel model, AltLife life);

}  // namespace fiab::analysis

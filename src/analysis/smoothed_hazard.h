#pragma once

#include <span>

#include "analysis/product_limit.h"

namespace fiab::analysis {

// The hazard rate z(t) smoothed from Nelson-Aalen's increments dH at the
// failure times (Ramlau-Hansen's estimator): the sum of K((t - t_i) / b) dH_i
// / b with Epanechnikov's kernel K(u) = 3/4 (1 - u^2) on |u| <= 1. Within b
// of 0 or of the last failure time the kernel is cut there and scaled back
// to an area of 1, so the estimate does not sink towards the ends only
// because no failures can lie beyond them. For 0 <= t <= the last failure.
double SmoothedHazard(std::span<const NelsonAalenRow> nelson_aalen, double bandwidth, double t);

// A bandwidth for SmoothedHazard: Silverman's rule for Epanechnikov's kernel
// over the failure times, 2.34 min(sd, IQR / 1.349) d^(-1/5), d the failures;
// a tenth of the largest time when the times have no spread.
double DefaultHazardBandwidth(std::span<const KaplanMeierRow> kaplan_meier);

}  // namespace fiab::analysis

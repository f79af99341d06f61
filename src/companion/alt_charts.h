#pragma once

#include <span>
#include <vector>

#include "analysis/alt_fit.h"
#include "base/result.h"
#include "io/chart_model.h"

namespace fiab::companion {

// The life-stress chart: the model's L(S) with its Fisher band against S
// on the model's axes (1/S for Arrhenius and Eyring, ln S for the power
// law, S for the exponential model; L on a log axis), each stress's own
// fit as a point, over the tested stresses and `use_stresses`; the legend
// gives the model's estimates and L at each use stress with its bounds.
Result<io::Chart> LifeStressChart(const analysis::AltFit& fit, std::span<const double> use_stresses,
                                  double confidence);

// Each stress's line from the model on the life's own paper (Weibull,
// lognormal or exponential), with that stress's plot points (Benard's
// ranks) in its colour and one legend line a stress; the time axis holds
// the points and each stress's L, so that a stress without failures shows
// its line too. The legend ends with the model's estimates.
Result<io::Chart> StressPaperChart(const analysis::AltFit& fit,
                                   std::span<const analysis::StressGroup> groups);

}  // namespace fiab::companion

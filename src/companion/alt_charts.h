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
// fit as a point, over the tested stresses and `use_stresses`.
Result<io::Chart> LifeStressChart(const analysis::AltFit& fit, std::span<const double> use_stresses,
                                  double confidence);

// Each stress's line from the model on Weibull paper, one colour and one
// legend line a stress, over the plot points of every stress.
Result<io::Chart> StressPaperChart(const analysis::AltFit& fit,
                                   std::span<const analysis::StressGroup> groups);

}  // namespace fiab::companion

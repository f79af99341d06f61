#pragma once

#include <span>

#include "io/chart_axes.h"

namespace fiab::io {

// The lines engineers read on probability papers' F axes, in rising
// percents, each with when it is labelled.

// Weibull and Gumbel papers (ln(-ln(1 - F))): 63.2 % is where t = eta.
std::span<const PercentLine> WeibullPercentLines();
// Normal, lognormal and loglogistic papers: symmetric about 50 %.
std::span<const PercentLine> SymmetricPercentLines();
// Exponential paper (-ln(1 - F)), from 0: 63.2 % is where t = theta.
std::span<const PercentLine> ExponentialPercentLines();

}  // namespace fiab::io

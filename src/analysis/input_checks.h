#pragma once

#include <span>
#include <string_view>

#include "analysis/plot_points.h"
#include "analysis/sample.h"
#include "base/result.h"

namespace fiab::analysis {

// The checks every entry point of the analysis makes of what it is given,
// each done, or refused with one line that names the value and says what is
// wrong with it ("timpul grupului 3 de unitati este -5, dar trebuie sa fie
// un numar finit mai mare ca 0."). A value that is not a number or is
// infinite is named as such in words.
Status CheckPositiveFinite(std::string_view name, double value);
Status CheckNonNegativeFinite(std::string_view name, double value);
// Strictly between 0 and 1.
Status CheckOpenUnitInterval(std::string_view name, double value);

// The two-sided confidence level, in (0, 1).
Status CheckConfidence(double confidence);
// Every group of units: exact times finite and > 0, intervals with finite
// 0 <= start < end, counts of at least 1.
Status CheckSample(const Sample& sample);
// Every point at a finite t > 0 with F in (0, 1).
Status CheckPlotPoints(std::span<const PlotPoint> points);

}  // namespace fiab::analysis

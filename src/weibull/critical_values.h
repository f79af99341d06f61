#pragma once

#include <array>

namespace fiab {

// Kolmogorov-Smirnov critical values. Rows are the number of failures n = 1..35
// (row 1 is never consulted); columns the risks 0.20, 0.15, 0.10, 0.05, 0.01.
using CriticalValueRow = std::array<double, 5>;
extern const std::array<CriticalValueRow, 35> CriticalValueTable;

// For n above 35 the critical value is coefficient / sqrt(n); one coefficient
// per column, in the columns' order.
extern const CriticalValueRow LargeSampleCoefficients;

// The critical value at risk `risk` (at most 0.225; it picks the nearest
// column) for n >= 1 failures.
double CriticalValue(double risk, int n);

}  // namespace fiab

#pragma once

#include <optional>
#include <vector>

#include "analysis/repairable_systems.h"

namespace fiab::analysis {

// A test statistic and its two-sided p-value against "no trend" (the
// failures of every system form one homogeneous Poisson process).
struct TrendTest {
  double statistic;
  double p;
};

struct TrendTests {
  // Nothing when no failure can be tested (each system stopped at its only
  // failure): a system ended by its last failure leaves that one out, since
  // its time was not random.
  std::optional<TrendTest> laplace;
  std::optional<TrendTest> mil_hdbk_189;
};

// Laplace's test: U = (sum of t_ij - sum of m_i T_i / 2) / sqrt(sum of m_i
// T_i^2 / 12), standard normal without a trend, m_i the failures tested of
// system i and T_i its end (its last failure when it ended there). The
// MIL-HDBK-189 test: 2 sum of ln(T_i / t_ij), chi-square with 2 sum m_i
// degrees of freedom without a trend; small when the failures come faster
// with time, large when slower.
TrendTests TestForTrend(const std::vector<RepairableSystem>& systems);

}  // namespace fiab::analysis

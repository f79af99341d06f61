#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/normal_bounds.h"
#include "analysis/sample.h"

namespace fiab::analysis {

// Kaplan-Meier's R at one distinct failure time, with Greenwood's variance
// turned into bounds on log(-log R), so they stay within (0, 1). No bounds
// where R is 0 (every unit at risk failed): its variance has no value there.
struct KaplanMeierRow {
  double t;
  std::uint64_t at_risk;   // units entered before t whose time is t or later
  std::uint64_t failures;  // units failed at t
  double R;
  std::optional<Bounds> bounds;
};

// Nelson-Aalen's cumulative hazard at one distinct failure time, with
// Aalen's variance (the sum of d / n^2) turned into bounds on log H.
struct NelsonAalenRow {
  double t;
  double H;
  Bounds bounds;
};

struct ProductLimitEstimate {
  std::vector<KaplanMeierRow> kaplan_meier;
  std::vector<NelsonAalenRow> nelson_aalen;
  // The failure time at which every unit at risk failed while later units
  // entered and failed: R is 0 from there on, and the later rows say
  // nothing of survival past it (no unit was watched across the gap).
  std::optional<double> emptied_at;
};

// The product-limit walk at one distinct failure time: the units at risk
// there, those failed, and Kaplan-Meier's R and Nelson-Aalen's H after it.
struct ProductLimitStep {
  double t;
  std::uint64_t at_risk;
  std::uint64_t failures;
  double R;
  double H;
};

// The steps of exact failures and suspensions in time order (failures before
// suspensions at equal times), the units of `entries_in_order` (sorted by
// time) joining the risk sets only after their entry: a unit that entered at
// e is at risk at t when e < t <= its time. Each entry belongs to a unit of
// a later time. The one walk behind the estimates below and the plot points.
std::vector<ProductLimitStep> ProductLimitSteps(std::span<const TimedUnits> in_time_order,
                                                std::span<const EntryUnits> entries_in_order);

// The entries of a sample sorted by time, as the walk takes them.
std::vector<EntryUnits> EntriesInOrder(std::span<const EntryUnits> entries);

// Both estimates of exact failures and suspensions already in time order
// (failures before suspensions at equal times: a unit suspended at a
// failure time was still at risk then), bounds at the two-sided level
// `confidence` in (0, 1). One row of each per distinct failure time, with
// the delayed units of `entries_in_order` as ProductLimitSteps counts them.
ProductLimitEstimate EstimateProductLimit(std::span<const TimedUnits> in_time_order,
                                          double confidence,
                                          std::span<const EntryUnits> entries_in_order = {});

}  // namespace fiab::analysis

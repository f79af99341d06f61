#pragma once

#include <cassert>
#include <cstddef>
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

// The walk over exact failures and suspensions in time order (failures
// before suspensions at equal times): visit(step) at each distinct failure
// time, the units of `entries_in_order` (sorted by time) joining the risk
// sets only after their entry: a unit that entered at e is at risk at t
// when e < t <= its time. Each entry belongs to a unit of a later time. The
// one walk behind the estimates below and the plot points; it keeps no
// list of its own, so a sample of many failure times costs no more memory.
template <typename Visit>
void WalkProductLimit(std::span<const TimedUnits> in_time_order,
                      std::span<const EntryUnits> entries_in_order, Visit&& visit) {
  // The units not yet entered are left out of the risk set until their entry.
  std::uint64_t at_risk = 0;
  for (const TimedUnits& units : in_time_order) at_risk += units.count;
  for (const EntryUnits& units : entries_in_order) at_risk -= units.count;
  std::size_t next_entry = 0;
  double survival = 1;
  double hazard = 0;
  for (std::size_t i = 0; i < in_time_order.size();) {
    const double time = in_time_order[i].time;
    for (; next_entry < entries_in_order.size() && entries_in_order[next_entry].time < time;
         ++next_entry) {
      at_risk += entries_in_order[next_entry].count;
    }
    std::uint64_t failed = 0;
    std::uint64_t removed = 0;
    for (; i < in_time_order.size() && in_time_order[i].time == time; ++i) {
      if (in_time_order[i].observation == Observation::kFailure) failed += in_time_order[i].count;
      removed += in_time_order[i].count;
    }
    if (failed > 0) {
      assert(failed <= at_risk && "a failed unit entered before its time");
      const auto n = static_cast<double>(at_risk);
      const auto d = static_cast<double>(failed);
      survival = failed < at_risk ? survival * (1 - d / n) : 0;
      hazard += d / n;
      visit(ProductLimitStep{time, at_risk, failed, survival, hazard});
    }
    at_risk -= removed;
  }
}

// The entries of a sample sorted by time, as the walk takes them.
std::vector<EntryUnits> EntriesInOrder(std::span<const EntryUnits> entries);

// Both estimates of exact failures and suspensions already in time order
// (failures before suspensions at equal times: a unit suspended at a
// failure time was still at risk then), bounds at the two-sided level
// `confidence` in (0, 1). One row of each per distinct failure time, with
// the delayed units of `entries_in_order` as WalkProductLimit counts them.
ProductLimitEstimate EstimateProductLimit(std::span<const TimedUnits> in_time_order,
                                          double confidence,
                                          std::span<const EntryUnits> entries_in_order = {});

}  // namespace fiab::analysis

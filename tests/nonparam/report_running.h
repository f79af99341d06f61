#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "data/test_lot.h"
#include "nonparam/curve_set.h"
#include "platform/headless/headless_host.h"
#include "support/scripted_machine.h"

namespace fiab::testing {

// How a scripted report run ended.
enum class RunEnd { kFinished, kScriptRanOut };

template <typename Report>
RunEnd RunReport(Report report, ScriptedMachine& machine, const TestLot& lot, CurveSet& curves) {
  try {
    report(machine.console(), lot, curves);
    return RunEnd::kFinished;
  } catch (const ScriptEnded&) {
    return RunEnd::kScriptRanOut;
  }
}

// The screen's rows 1..count.
inline std::vector<std::string> TopRows(const ScriptedMachine& machine, int count) {
  const std::vector<std::string> screen = machine.Screen();
  return {screen.begin(), screen.begin() + count};
}

inline std::string Row(const ScriptedMachine& machine, int row) {
  return machine.Screen().at(static_cast<std::size_t>(row - 1));
}

// True when `sequence` occurs in `events` without other events between.
inline bool HasRun(const std::vector<std::string>& events,
                   const std::vector<std::string>& sequence) {
  for (std::size_t start = 0; start + sequence.size() <= events.size(); ++start) {
    if (std::equal(sequence.begin(), sequence.end(),
                   events.begin() + static_cast<std::ptrdiff_t>(start))) {
      return true;
    }
  }
  return false;
}

// What a report should leave in rows 1..F.size() of the curve set (R is
// 1 - F), its maxima and its point count.
struct ExpectedCurves {
  std::vector<double> F, f, z;
  double max_F, max_R, max_f, max_z;
  int point_count;
};

// One rounding per operation: the values are compared within a few units in
// the last place.
inline void ExpectCurves(const CurveSet& curves, const ExpectedCurves& expected) {
  for (std::size_t slot = 0; slot < expected.F.size(); ++slot) {
    const int i = static_cast<int>(slot) + 1;
    EXPECT_DOUBLE_EQ(curves.F[i], expected.F[slot]) << i;
    EXPECT_DOUBLE_EQ(curves.R[i], 1.0 - expected.F[slot]) << i;
    EXPECT_DOUBLE_EQ(curves.f[i], expected.f[slot]) << i;
    EXPECT_DOUBLE_EQ(curves.z[i], expected.z[slot]) << i;
  }
  EXPECT_DOUBLE_EQ(curves.MaxF, expected.max_F);
  EXPECT_DOUBLE_EQ(curves.MaxR, expected.max_R);
  EXPECT_DOUBLE_EQ(curves.Maxf, expected.max_f);
  EXPECT_DOUBLE_EQ(curves.Maxz, expected.max_z);
  EXPECT_EQ(curves.PointCount, expected.point_count);
}

// A curve set holding junk from an earlier computation.
inline CurveSet UsedCurveSet() {
  CurveSet curves;
  curves.MaxF = curves.MaxR = curves.Maxf = curves.Maxz = 9.0;
  curves.PointCount = 7;
  for (int i = 1; i <= 200; ++i) {
    curves.F[i] = curves.R[i] = curves.f[i] = curves.z[i] = 7.0;
    curves.IntervalEnds[i] = 7;
  }
  return curves;
}

}  // namespace fiab::testing

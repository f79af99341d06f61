#pragma once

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

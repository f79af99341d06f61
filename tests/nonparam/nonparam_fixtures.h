#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/test_lot.h"

namespace fiab::testing {

// A non-parametric lot of failure times.
inline TestLot FailureTimeLot(std::int16_t components, std::initializer_list<int> times) {
  TestLot lot;
  lot.ComponentCount = components;
  lot.IsPointwise = true;
  int i = 0;
  for (int time : times) lot.FailureTimes[++i] = static_cast<std::int16_t>(time);
  lot.FailureCount = static_cast<std::int16_t>(i);
  return lot;
}

// One grouping interval: its failures and its width.
struct Interval {
  int failures;
  int width;
};

inline TestLot GroupedLot(std::int16_t components, std::initializer_list<Interval> intervals) {
  TestLot lot;
  lot.ComponentCount = components;
  int i = 0;
  for (const Interval& interval : intervals) {
    ++i;
    lot.IntervalFailures[i] = static_cast<std::int16_t>(interval.failures);
    lot.IntervalWidths[i] = static_cast<std::int16_t>(interval.width);
  }
  lot.IntervalCount = static_cast<std::int16_t>(i);
  return lot;
}

// A table row as the column rules place it: the first text from column 1,
// F at 16, R at 29, f at 39 and z at 53 (the last two with their sign blank).
inline std::string TableRow(const std::string& first, const std::string& F, const std::string& R,
                            const std::string& f, const std::string& z) {
  std::string row = first;
  const std::pair<std::size_t, const std::string*> fields[] = {
      {16, &F}, {29, &R}, {39, &f}, {53, &z}};
  for (const auto& [column, text] : fields) {
    row.resize(column - 1, ' ');
    row += *text;
  }
  return row;
}

inline const std::string kRule(63, '-');
inline const std::string kPrompt = " Cuantila timpului de functionare cu probabilitatea R=";

// The prompt row: what was typed from column 55, " este:" at column 60 and
// the answer after it.
inline std::string QuantileRow(const std::string& typed, const std::string& answer) {
  std::string row = kPrompt + typed;
  row.resize(59, ' ');
  return row + " este:" + answer;
}

}  // namespace fiab::testing

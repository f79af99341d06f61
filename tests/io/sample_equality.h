/*
 * Lets gtest compare and print sample rows. The functions stand in the rows' own namespace, where
 * argument-dependent lookup finds them from a test in another namespace.
 */
#pragma once

#include <ostream>

#include "analysis/sample.h"

// Comparison and printing of sample rows for the tests' expectations.
namespace fiab::analysis {

inline bool operator==(const TimedUnits& a, const TimedUnits& b) {
  return a.time == b.time && a.observation == b.observation && a.count == b.count;
}
inline bool operator==(const IntervalUnits& a, const IntervalUnits& b) {
  return a.start == b.start && a.end == b.end && a.count == b.count && a.open_start == b.open_start;
}
inline bool operator==(const EntryUnits& a, const EntryUnits& b) {
  return a.time == b.time && a.count == b.count;
}
inline void PrintTo(const TimedUnits& u, std::ostream* os) {
  *os << u.count << (u.observation == Observation::kFailure ? "F@" : "S@") << u.time;
}
// An open start is marked by a minus before the number: a start of 5 prints as "1@(-5,10]".
inline void PrintTo(const IntervalUnits& u, std::ostream* os) {
  *os << u.count << "@(" << (u.open_start ? "-" : "") << u.start << "," << u.end << "]";
}
inline void PrintTo(const EntryUnits& u, std::ostream* os) {
  *os << u.count << " entered@" << u.time;
}

}  // namespace fiab::analysis

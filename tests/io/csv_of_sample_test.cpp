/*
 * Checks the CSV text written for a sample: the order of its rows, the merging of equal ones and
 * the form chosen when there are intervals. The last test reads the text back to show that no unit
 * is lost.
 */
#include "io/csv_of_sample.h"

#include <gtest/gtest.h>

#include "io/csv_sample.h"
#include "io/sample_equality.h"

namespace fiab::io {
namespace {

using analysis::Observation;
using analysis::Sample;

constexpr Observation F = Observation::kFailure;
constexpr Observation S = Observation::kSuspension;

// Rows go by time, then failures before suspensions: the failures at 10 add up to 1 + 3 = 4, the
// suspensions at 20 to 1 + 4 = 5.
TEST(CsvOfSample, SortsFailuresBeforeSuspensionsAndMergesEqualRows) {
  const Sample sample{{{20, S, 1}, {10, F, 1}, {20, F, 2}, {10, F, 3}, {20, S, 4}}, {}};
  EXPECT_EQ(CsvOfSample(sample), "time,state,count\n10,F,4\n20,F,2\n20,S,5\n");
}

TEST(CsvOfSample, IntervalsWithTheirSuspensionsAsOpenEnds) {
  const Sample sample{{{30, S, 2}}, {{0, 10.5, 1}, {10.5, 30, 3}}};
  EXPECT_EQ(CsvOfSample(sample), "start,end,count\n0,10.5,1\n10.5,30,3\n30,,2\n");
}

TEST(CsvOfSample, ReadsBackAsTheSameUnitsEvenWhereCountsCannotBeMerged) {
  // Two counts whose sum passes 32 bits stay two rows.
  const Sample sample{{{0.1, F, 4'000'000'000u}, {0.1, F, 500'000'000u}, {1e-7, S, 1}}, {}};
  const std::string csv = CsvOfSample(sample);
  EXPECT_EQ(csv, "time,state,count\n1e-07,S,1\n0.1,F,4000000000\n0.1,F,500000000\n");
  const Result<Sample> read = ReadCsvSample(csv, "again.csv");
  ASSERT_TRUE(read.has_value());
  // The order is that of the written text, by time, not that of the sample it came from.
  EXPECT_EQ(read->timed,
            (analysis::TimedList{{1e-7, S, 1}, {0.1, F, 4'000'000'000u}, {0.1, F, 500'000'000u}}));
}

}  // namespace
}  // namespace fiab::io

/*
 * Reads test lots as samples with SampleOfLot and checks the rows, the wording of the test end and
 * the refusals. Units that did not fail become one suspended row at the end of the test: the end
 * passed in, or else the last failure or the last interval's end. Failure-time lots and grouped
 * lots have their own tests, and a parameterized suite holds the lots that must be refused. Row
 * comparisons rely on the operators in sample_equality.h.
 */
#include "io/lot_sample.h"

#include <gtest/gtest.h>

#include "io/sample_equality.h"
#include "support/lot_builders.h"

namespace fiab::io {
namespace {

using analysis::Observation;
using analysis::Sample;
using testing::FailureTimeLot;
using testing::GroupedLot;

constexpr Observation F = Observation::kFailure;
constexpr Observation S = Observation::kSuspension;

// On a refusal the reason is reported and an empty LotSample returned, so the test goes on to its
// own expectations without dereferencing the result.
LotSample Read(const Result<LotSample>& result) {
  EXPECT_TRUE(result.has_value()) << result.reason();
  return !result ? LotSample{} : *result;
}

// The failures keep the order of the lot, so the last failure is the largest time, 30, and not the
// last one recorded, 20. The survivors are 5 - 3 = 2.
TEST(FailureTimeLotSample, SuspendsTheSurvivorsAtTheLastFailureByDefault) {
  const LotSample read = Read(SampleOfLot(FailureTimeLot(5, {30, 10, 20}), std::nullopt, "L"));
  EXPECT_EQ(read.sample.timed,
            (analysis::TimedList{{30, F, 1}, {10, F, 1}, {20, F, 1}, {30, S, 2}}));
  EXPECT_TRUE(read.sample.intervals.empty());
  EXPECT_EQ(DescribeTestEnd(read), "sfarsitul testului 30 (ultima defectare)");
}

// The given end may be fractional, although the lot's own times are whole numbers.
TEST(FailureTimeLotSample, SuspendsTheSurvivorsAtTheGivenTestEnd) {
  const LotSample read = Read(SampleOfLot(FailureTimeLot(4, {10, 20}), 45.5, "L"));
  EXPECT_EQ(read.sample.timed.back(), (analysis::TimedUnits{45.5, S, 2}));
  EXPECT_EQ(DescribeTestEnd(read), "sfarsitul testului 45.5 (--test-end)");
}

// With no survivors there is no suspended row at all, not one with a count of 0. Equal failure
// times stay separate rows of one unit.
TEST(FailureTimeLotSample, WholeLotFailedHasNoSuspension) {
  const LotSample read = Read(SampleOfLot(FailureTimeLot(2, {5, 5}), std::nullopt, "L"));
  EXPECT_EQ(read.sample.timed, (analysis::TimedList{{5, F, 1}, {5, F, 1}}));
}

TEST(GroupedLotSample, GivesIntervalsBetweenRunningEndsAndSurvivorsAtTheLastEnd) {
  // Widths 100, 100, 200 with 2, 0, 5 failures of 10: the empty interval
  // adds no units, and its width still moves the ends.
  const LotSample& read =
      Read(SampleOfLot(GroupedLot(10, {{2, 100}, {0, 100}, {5, 200}}), std::nullopt, "L"));
  EXPECT_EQ(read.sample.intervals, (analysis::IntervalList{{0, 100, 2}, {200, 400, 5}}));
  EXPECT_EQ(read.sample.timed, (analysis::TimedList{{400, S, 3}}));
  EXPECT_EQ(DescribeTestEnd(read), "sfarsitul testului 400 (sfarsitul ultimului interval)");
}

// The second end is 30000 + 30000 = 60000, past the 32767 that a signed 16-bit sum could hold.
TEST(GroupedLotSample, EndsPastSixteenBitsAreWidened) {
  const LotSample& read =
      Read(SampleOfLot(GroupedLot(3, {{1, 30000}, {1, 30000}}), std::nullopt, "L"));
  EXPECT_EQ(read.sample.intervals.back(), (analysis::IntervalUnits{30000, 60000, 1}));
}

struct BadLot {
  const char* name;
  TestLot lot;
  std::optional<double> test_end;
  std::string message;
};

// gtest finds this overload by argument-dependent lookup and shows the case name in place of the
// raw bytes of the struct.
void PrintTo(const BadLot& c, std::ostream* os) { *os << c.name; }

class LotSampleRefuses : public ::testing::TestWithParam<BadLot> {};

// The assertion ends the test if the lot was accepted, since only a refused result has a reason to
// compare.
TEST_P(LotSampleRefuses, WithTheReason) {
  const Result<LotSample> result = SampleOfLot(GetParam().lot, GetParam().test_end, "LOTX");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.reason(), GetParam().message);
}

// Positions in the messages count from 1 in the lot's own order, so the -2 in {5, -2} is failure
// 2. A test end of 5.5 lies after the first failure but before the last, 6, and is refused.
// Without failures there is no time to fall back on, so a missing test end is refused too. A width
// of 0 is refused here with a failure in it.
INSTANTIATE_TEST_SUITE_P(
    BadLots, LotSampleRefuses,
    ::testing::Values(BadLot{"time_zero", FailureTimeLot(3, {0, 5}), std::nullopt,
                             "LOTX: timpul defectarii 1 este 0, nu mai mare decat 0"},
                      BadLot{"negative_time", FailureTimeLot(3, {5, -2}), std::nullopt,
                             "LOTX: timpul defectarii 2 este -2, nu mai mare decat 0"},
                      BadLot{"more_failures_than_units", FailureTimeLot(1, {5, 6}), std::nullopt,
                             "LOTX: lotul are 1 componente si 2 defectari"},
                      BadLot{"test_end_before_last_failure", FailureTimeLot(3, {5, 6}), 5.5,
                             "LOTX: --test-end este inainte de ultima defectare"},
                      BadLot{
                          "no_failure_no_test_end", FailureTimeLot(3, {}), std::nullopt,
                          "LOTX: lotul nu are defectari; sfarsitul testului se da cu --test-end"},
                      BadLot{"grouped_more_failures_than_units", GroupedLot(2, {{2, 10}, {1, 10}}),
                             std::nullopt, "LOTX: lotul are 2 componente si 3 defectari"},
                      BadLot{"grouped_negative_width", GroupedLot(5, {{1, -10}}), std::nullopt,
                             "LOTX: intervalul 1 are latimea -10 si 1 defectari"},
                      BadLot{"grouped_failures_in_no_width", GroupedLot(5, {{1, 10}, {1, 0}}),
                             std::nullopt, "LOTX: intervalul 2 are latimea 0 si 1 defectari"},
                      BadLot{"grouped_negative_failures", GroupedLot(5, {{-1, 10}}), std::nullopt,
                             "LOTX: intervalul 1 are latimea 10 si -1 defectari"},
                      BadLot{"grouped_test_end_before_last_interval", GroupedLot(5, {{1, 10}}), 9.0,
                             "LOTX: --test-end este inainte de ultimul interval"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::io

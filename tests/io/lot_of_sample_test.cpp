/*
 * Turns samples into test lots with LotOfSample and compares them with lots from the shared
 * builders. Accepted samples pass through Convert, which unwraps the result; samples that a lot
 * cannot hold run through a parameterized suite that compares the whole refusal text. One test
 * first goes the other way, from lot to sample with SampleOfLot, to show that the conversion
 * restores the lot it came from.
 */
#include "io/lot_of_sample.h"

#include <gtest/gtest.h>

#include "io/lot_sample.h"
#include "support/lot_builders.h"

namespace fiab::io {
namespace {

using analysis::Observation;
using analysis::Sample;

constexpr Observation F = Observation::kFailure;
constexpr Observation S = Observation::kSuspension;

// A refusal is recorded as a test failure with its reason, and an empty lot is returned, so the
// refused result is not dereferenced and the caller's comparison still runs.
TestLot Convert(const Sample& sample, Estimation estimation = Estimation::kNonParametric) {
  const Result<TestLot> result = LotOfSample(sample, estimation, "d.csv");
  EXPECT_TRUE(result.has_value()) << result.reason();
  return !result ? TestLot{} : *result;
}

// N adds the counts of both kinds of row: 1 + 2 + 4 + 1 = 8. The count of 2 at time 10 becomes two
// entries, and a suspension tied with the last failure, at 30, is accepted.
TEST(SampleToLot, FailureTimesAreSortedAndSuspensionsCountedInN) {
  const TestLot lot = Convert({{{30, F, 1}, {10, F, 2}, {30, S, 4}, {50, S, 1}}, {}});
  EXPECT_EQ(lot, testing::FailureTimeLot(8, {10, 10, 30}));
}

TEST(SampleToLot, EstimationSetsTheParametricFlag) {
  const TestLot lot = Convert({{{10, F, 1}}, {}}, Estimation::kParametric);
  EXPECT_EQ(lot, testing::FailureTimeLot(1, {10}, testing::TimesEstimation::kParametric));
}

// The two rows for (10, 20] merge into 1 + 2 = 3 failures, and the gap from 20 to 30 becomes a
// width of 10 with none. N is 2 + 3 + 0 + 1 failed plus 3 suspended, 9.
TEST(SampleToLot, IntervalsBecomeWidthsWithGapsFilledAndRepeatsMerged) {
  const TestLot lot = Convert({{{40, S, 3}}, {{10, 20, 1}, {0, 10, 2}, {30, 40, 1}, {10, 20, 2}}});
  EXPECT_EQ(lot, testing::GroupedLot(9, {{2, 10}, {3, 10}, {0, 10}, {1, 10}}));
}

// The sample has no row for the empty second interval, so the way back must recover it from the
// gap between 100 and 200.
TEST(SampleToLot, ALotReadBackGivesTheSameSample) {
  const TestLot lot = testing::GroupedLot(10, {{2, 100}, {0, 100}, {5, 200}});
  const Result<LotSample> read = SampleOfLot(lot, std::nullopt, "L");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(Convert(read->sample), lot);
}

struct Refusal {
  const char* name;
  Sample sample;
  Estimation estimation;
  std::string message;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class SampleToLotRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(SampleToLotRefuses, SayingWhatTheRecordCannotHold) {
  const Result<TestLot> result = LotOfSample(GetParam().sample, GetParam().estimation, "d.csv");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.reason(), GetParam().message);
}

constexpr Estimation N = Estimation::kNonParametric;

// Several rows sit just past a limit: 150 + 51 = 201 failures, 1 + 32767 = 32768 units. In the
// last one the two equal intervals merge to 40000; the unit total is then too large as well, and
// the interval's refusal is the one expected.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SampleToLotRefuses,
    ::testing::Values(
        Refusal{"fractional_time",
                {{{10.5, F, 1}}, {}},
                N,
                "d.csv: un lot nu poate tine timpul 10.5 (numai timpi intregi intre 1 si 32767)"},
        Refusal{"time_above_16_bits",
                {{{32768, F, 1}}, {}},
                N,
                "d.csv: un lot nu poate tine timpul 32768 (numai timpi intregi intre 1 si 32767)"},
        Refusal{"time_below_one",
                {{{0.5, F, 1}}, {}},
                N,
                "d.csv: un lot nu poate tine timpul 0.5 (numai timpi intregi intre 1 si 32767)"},
        Refusal{"over_200_failures",
                {{{10, F, 150}, {20, F, 51}}, {}},
                N,
                "d.csv: un lot nu poate tine mai mult de 200 de defectari"},
        Refusal{
            "suspension_before_last_failure",
            {{{10, F, 1}, {5, S, 1}, {20, F, 1}}, {}},
            N,
            "d.csv: un lot nu poate tine unitati suspendate inainte de ultima defectare (la 5)"},
        Refusal{"too_many_units",
                {{{10, F, 1}, {20, S, 32767}}, {}},
                N,
                "d.csv: un lot nu poate tine mai mult de 32767 de componente"},
        Refusal{"fractional_interval_end",
                {{}, {{0, 10.5, 1}}},
                N,
                "d.csv: un lot nu poate tine intervalul (0, 10.5] (numai capete intregi intre 0 si "
                "32767)"},
        Refusal{"overlapping_intervals",
                {{}, {{0, 10, 1}, {5, 15, 1}}},
                N,
                "d.csv: un lot nu poate tine intervale care se suprapun (la 5)"},
        Refusal{"suspension_inside_intervals",
                {{{5, S, 1}}, {{0, 10, 1}}},
                N,
                "d.csv: un lot nu poate tine unitati suspendate inainte de sfarsitul ultimului "
                "interval (la 5)"},
        Refusal{"failure_times_and_intervals",
                {{{5, F, 1}}, {{0, 10, 1}}},
                N,
                "d.csv: un lot nu poate tine si timpi de defectare si intervale"},
        Refusal{"parametric_intervals",
                {{}, {{0, 10, 1}}},
                Estimation::kParametric,
                "d.csv: un lot nu poate tine intervale cu estimare parametrica (p cere timpi de "
                "defectare)"},
        Refusal{"over_200_intervals_with_gaps",
                {{},
                 [] {
                   analysis::IntervalList v;
                   // Gives (1, 2], (3, 4], up to (201, 202]. These 101 intervals alone would fit;
                   // the 101 gaps, counting the one from 0 to 1, bring the total to 202.
                   for (int i = 0; i < 101; ++i) v.push_back({2.0 * i + 1, 2.0 * i + 2, 1});
                   return v;
                 }()},
                N,
                "d.csv: un lot nu poate tine mai mult de 200 de intervale"},
        Refusal{"interval_count_over_16_bits",
                {{}, {{0, 10, 20000}, {0, 10, 20000}}},
                N,
                "d.csv: un lot nu poate tine mai mult de 32767 de defectari intr-un interval"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiab::io
